#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/HashSlots.h"

// Decodes the Windows-1252 texts of one document read and hands out one shared QString for
// texts whose bytes repeat: a document repeats the same connector, pin, wire and colour names
// in every netlist, and each would otherwise cost an allocation and a block of its own. Only
// short texts are kept, up to a bounded number; the rest are decoded each time.
//
// A table cell holds a reference to its text's block, and counting each one up costs an atomic
// operation per cell. The decoder therefore takes references for a kept text in batches and
// hands them out one by one; it gives the ones left back when it goes.
class DocumentTextDecoder {
public:
    DocumentTextDecoder() = default;
    ~DocumentTextDecoder();
    DocumentTextDecoder(const DocumentTextDecoder&) = delete;
    DocumentTextDecoder& operator=(const DocumentTextDecoder&) = delete;

    QString Decode(const char* bytes, qsizetype length);

    // The number of the kept text of these bytes (kept now if new), or 0 for a text that is not
    // kept (empty, longer than kMaxKeptLength, or past the bounded number).
    std::uint32_t Find(const char* bytes, qsizetype length);
    // Kept text `number` (from Find).
    QString Take(std::uint32_t number);

    // Whether two short runs of bytes are equal: a loop the compiler keeps in line, for the
    // texts of a few characters that a document mostly holds.
    static bool SameBytes(const char* a, const char* b, qsizetype length) {
        for (qsizetype i = 0; i < length; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    // Texts longer than this are not kept.
    static constexpr qsizetype kMaxKeptLength = 32;

private:
    struct Kept {
        std::array<char, kMaxKeptLength> bytes;
        std::uint8_t length;
    };
    struct Text {
        QString text;
        int banked = 0;  // references taken for the text's block and not handed out yet
    };

    HashSlots slots_;
    std::vector<Kept> kept_;  // by number - 1
    std::vector<Text> texts_;
};
