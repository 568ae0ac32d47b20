// The digest that tells a file's bytes from changed ones: the same bytes in any pieces give one
// digest, and a change of any one byte, a byte more or a byte less gives another.
#include <gtest/gtest.h>

#include <QByteArray>
#include <set>

#include "platform/ContentDigest.h"

namespace {

QByteArray DigestOf(const QByteArray& bytes, qsizetype piece) {
    ContentDigest digest;
    for (qsizetype at = 0; at < bytes.size(); at += piece) digest.AddData(bytes.mid(at, piece));
    return digest.Result();
}

QByteArray Sample(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(i * 37 + 11);
    return bytes;
}

}  // namespace

TEST(ContentDigest, TheSameBytesInAnyPiecesGiveOneDigest) {
    const QByteArray bytes = Sample(1000);
    const QByteArray whole = DigestOf(bytes, bytes.size());
    EXPECT_EQ(whole.size(), 16);
    for (qsizetype piece : {1, 3, 7, 8, 15, 16, 17, 64, 999}) {
        EXPECT_EQ(DigestOf(bytes, piece), whole) << "pieces of " << piece;
    }
}

TEST(ContentDigest, AnyOneByteChangedAddedOrTakenAwayGivesAnotherDigest) {
    for (qsizetype size : {0, 1, 7, 8, 15, 16, 17, 33, 100}) {
        const QByteArray bytes = Sample(size);
        std::set<QByteArray> seen{DigestOf(bytes, 5)};
        for (qsizetype at = 0; at < size; ++at) {
            for (char flip : {char(1), char(0x80)}) {
                QByteArray changed = bytes;
                changed[at] = char(changed[at] ^ flip);
                EXPECT_TRUE(seen.insert(DigestOf(changed, 5)).second)
                    << "size " << size << ", byte " << at << " flipped by " << int(flip);
            }
        }
        // A zero byte more or less is a change, as padding would hide it.
        EXPECT_TRUE(seen.insert(DigestOf(bytes + QByteArray(1, '\0'), 5)).second) << size;
        if (size > 0) {
            EXPECT_TRUE(seen.insert(DigestOf(bytes.chopped(1), 5)).second) << size;
        }
    }
}
