// Texts of a document read: decoded as Windows-1252, repeats sharing one block.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <vector>

#include "document/DocumentRecordCursor.h"
#include "document/DocumentTextDecoder.h"
#include "platform/Cp1252.h"

namespace {

QString Decode(DocumentTextDecoder& texts, const QByteArray& bytes) {
    return texts.Decode(bytes.constData(), bytes.size());
}

TEST(DocumentTextDecoder, DecodesAsTheCodePageAndSharesRepeats) {
    // Enough distinct texts to make the table grow several times, each met twice from
    // different bytes; short ones share, long ones are decoded each time.
    QList<QByteArray> first, second;
    for (int i = 0; i < 5000; ++i) {
        QByteArray text = "W" + QByteArray::number(i);
        if (i % 7 == 0) text += "\x80\x9f\xff";  // euro, Y diaeresis, y diaeresis
        if (i % 500 == 0) text += QByteArray(40, char('a' + i % 26));  // too long to keep
        first.append(text);
        second.append(QByteArray(text.constData(), text.size()));  // bytes of their own
    }
    DocumentTextDecoder texts;
    QList<QString> decoded;
    for (const QByteArray& text : first) decoded.append(Decode(texts, text));
    for (int i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].toStdString());
        const QString again = Decode(texts, second[i]);
        EXPECT_EQ(again, Cp1252::Decode(second[i]));
        EXPECT_EQ(again.constData() == decoded[i].constData(),
                  first[i].size() <= DocumentTextDecoder::kMaxKeptLength);
    }
    EXPECT_EQ(Decode(texts, "\x80"), QString(QChar(0x20AC)));
    EXPECT_TRUE(Decode(texts, QByteArray()).isEmpty());
    EXPECT_NE(Decode(texts, "W1"), Decode(texts, "W10"));
}

TEST(DocumentTextDecoder, GivesBackTheReferencesItDidNotHandOut) {
    // The decoder takes references for a text in batches; once it is gone, the copies it handed
    // out are the text's only holders, however many it handed out.
    std::vector<QString> copies;
    {
        DocumentTextDecoder texts;
        for (int i = 0; i < 3000; ++i) copies.push_back(Decode(texts, "J1"));
    }
    const QString last = copies.back();
    EXPECT_FALSE(last.isDetached());
    copies.clear();
    EXPECT_TRUE(last.isDetached());
    EXPECT_EQ(last, QStringLiteral("J1"));
}

TEST(DocumentTextDecoder, ABlockReadAfterOneOfItsKindGetsItsOwnTexts) {
    // Blocks of one kind (a number and two texts per record) through one decoder: a record is
    // first compared with the one at its place in the block of that kind before it, so each
    // case differs from that record in its own way. Every text keeps sharing its one block.
    const QList<QList<QByteArray>> blocks = {
        {"W1", "W2", "W3", "W4"},
        {
            "W1",   // the same as in the block before
            "X2",   // as long, other bytes
            "W33",  // longer
            "",     // empty
            "W5",   // a record the block before did not have
        },
        {"W1", "W2"},                      // fewer records
        {"\x80", "W2", "W3", "W4", "W5"},  // more records than the block before
    };
    QByteArray bytes;
    QList<qsizetype> starts;
    for (const QList<QByteArray>& texts : blocks) {
        starts.append(bytes.size());
        for (const QByteArray& text : texts) {
            const QByteArray field = QByteArray(1, char(text.size())) + '\0' + text;
            bytes += QByteArray(4, '\0') + field + field;
        }
    }
    DocumentTextDecoder texts;
    QHash<QByteArray, QString> shared;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        DocumentRecordCursor r(bytes, starts[b], "itt", &texts, int(blocks[b].size()));
        for (const QByteArray& text : blocks[b]) {
            SCOPED_TRACE(text.toStdString());
            r.Next();
            for (int field : {1, 2}) {
                const QString read = r.Text(field);
                EXPECT_EQ(read, Cp1252::Decode(text));
                if (text.isEmpty()) continue;
                if (!shared.contains(text)) shared.insert(text, read);
                EXPECT_EQ(read.constData(), shared.value(text).constData());
            }
        }
    }
}

}  // namespace
