#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Variant.h"

// A cell keeps a text by the header of Qt's block; these fail on a Qt whose block layout the cell
// does not know before any table is filled.

namespace {

struct TextCase {
    const char* what;
    std::function<QString()> make;  // a text of its own each time
};

bool HasBlock(QString& text) { return text.data_ptr().d_ptr() != nullptr; }

QString CutAtTheFront() {
    QString cut = QString(64, u'x') + QStringLiteral("tail");
    cut.remove(0, 60);
    return cut;
}

// Every length class a cell meets: none, empty, short, around the steps a block grows by,
// long; texts with a block of their own, cut at the front, and static characters.
std::vector<TextCase> Texts() {
    static const char16_t raw[] = u"raw characters";
    std::vector<TextCase> out;
    out.push_back(TextCase{"null", [] { return QString(); }});
    out.push_back(TextCase{"empty", [] { return QString::fromUtf8(""); }});
    for (int n :
         {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 255, 256, 4095, 4096, 65537, 1 << 20}) {
        out.push_back(TextCase{"block", [n] {
                                   QString text(n, QChar(u'a' + n % 26));
                                   text[n - 1] = QChar(0x20AC);  // beyond Latin-1, at the end
                                   return text;
                               }});
    }
    out.push_back(TextCase{"cut at the front", CutAtTheFront});
    out.push_back(TextCase{
        "raw", [] { return QString::fromRawData(reinterpret_cast<const QChar*>(raw), 14); }});
    out.push_back(TextCase{"literal", [] { return QStringLiteral("literal text"); }});
    return out;
}

TEST(VariantTextBlock, TheCutTextReallyHasRoomAtItsFront) {
    QString cut = CutAtTheFront();
    EXPECT_GT(cut.data_ptr().freeSpaceAtBegin(), 0);
}

TEST(VariantTextBlock, AdoptsCopiesComparesAndGivesBackEveryLengthClass) {
    const std::vector<TextCase> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QString text = texts[i].make();
        const QString same = texts[i].make();
        SCOPED_TRACE(std::string(texts[i].what) + ", " + std::to_string(text.size()) + " chars");
        const bool block = HasBlock(text);
        const bool frontRoom = block && text.data_ptr().freeSpaceAtBegin() != 0;
        {
            Variant cell(text);
            ASSERT_TRUE(cell.IsString());
            EXPECT_EQ(cell.StringView(), text);
            EXPECT_EQ(cell.ToString(), text);
            // A whole block is kept itself, not copied.
            if (block && !frontRoom) {
                EXPECT_EQ(cell.StringView().data(), text.constData());
                EXPECT_FALSE(text.isDetached());
            }
            Variant copy = cell;
            EXPECT_TRUE(copy == cell);
            Variant moved = std::move(copy);
            EXPECT_EQ(moved.StringView(), text);
            Variant fromMove{QString(text)};
            EXPECT_TRUE(fromMove == moved);
            if (i + 1 < texts.size()) {
                const QString next = texts[i + 1].make();
                const Variant other(next);
                EXPECT_EQ(Variant::Compare(cell, other) == 0, next == text);
            }
            Variant cells[3] = {cell, moved, fromMove};
            Variant::ReleaseTexts(cells, 3);
            // A counted text is given up; static characters stay where they are.
            for (const Variant& given : cells) {
                EXPECT_EQ(given.StringView().isEmpty(), block || text.isEmpty());
            }
            EXPECT_EQ(cell.StringView(), text);
            {
                const Variant::DeferredRelease deferred;
                Variant more[2] = {cell, Variant(text)};
                Variant::ReleaseTexts(more, 2);
            }
            EXPECT_EQ(cell.ToString(), text);
        }
        // Every reference went back: the text's block is its own again.
        if (block) {
            EXPECT_TRUE(text.isDetached());
        }
        EXPECT_EQ(text, same);
    }
}

}  // namespace
