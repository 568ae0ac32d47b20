#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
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

    // Whether two short runs of bytes are equal, compared a word at a time (the last words may
    // overlap): inline, for the texts of a few characters that a document mostly holds.
    static bool SameBytes(const char* a, const char* b, qsizetype length) {
        if (length >= 8) {
            qsizetype i = 0;
            for (; i + 8 < length; i += 8) {
                if (Load<std::uint64_t>(a + i) != Load<std::uint64_t>(b + i)) return false;
            }
            return Load<std::uint64_t>(a + length - 8) == Load<std::uint64_t>(b + length - 8);
        }
        if (length >= 4) {
            return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
                   Load<std::uint32_t>(a + length - 4) == Load<std::uint32_t>(b + length - 4);
        }
        for (qsizetype i = 0; i < length; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    // Texts longer than this are not kept.
    static constexpr qsizetype kMaxKeptLength = 32;

    // Where a text field of a block's record lay in the file and the kept text it gave (0: none).
    struct FieldText {
        std::uint32_t at = 0;
        std::uint32_t number = 0;
    };
    // The texts of the last block read of each record kind (`kinds`, a layout's field list), by
    // record and field (record * kinds.size() + field): the netlists of a document mostly hold
    // the same rows, so a record is compared with the one at its place in the block before
    // instead of being looked up. A cursor hands in what its block gave when it is done.
    std::vector<FieldText>& LastBlockTexts(std::string_view kinds) { return lastBlock_[kinds]; }

private:
    template <class Word>
    static Word Load(const char* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    // A kept text with its bytes and its banked references, in one cache line: a look-up that
    // finds it reads nothing else.
    struct alignas(64) Entry {
        QString text;
        int banked = 0;  // references taken for the text's block and not handed out yet
        std::uint8_t length = 0;
        std::array<char, kMaxKeptLength> bytes{};
    };

    HashSlots slots_;
    std::vector<Entry> entries_;  // by number - 1
    std::unordered_map<std::string_view, std::vector<FieldText>> lastBlock_;
};
