#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Decodes the Windows-1252 texts of one document read and hands out one shared QString for
// texts whose bytes repeat: a document repeats the same connector, pin, wire and colour names
// in every netlist, and each would otherwise cost an allocation and a block of its own. Only
// short texts are kept, up to a bounded number; the rest are decoded each time. The bytes
// given must outlive the decoder (they are the file's).
class DocumentTextDecoder {
public:
    DocumentTextDecoder();

    QString Decode(const char* bytes, qsizetype length);

    // Texts longer than this are not kept.
    static constexpr qsizetype kMaxKeptLength = 32;

private:
    struct Entry {
        const char* bytes = nullptr;
        qsizetype length = 0;
        QString text;
    };

    void Grow();

    std::vector<Entry> entries_;  // open addressing; size a power of two
    qsizetype used_ = 0;
};
