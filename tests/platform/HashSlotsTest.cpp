// The look-up slots of the hash tables: nothing held before the first key, every key found
// however the table grew or was sized, and keys of one hash told apart by their own test.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/HashSlots.h"

namespace {

// Keys kept as the callers keep them: a list of their own, the slots holding their numbers.
class Keys {
public:
    explicit Keys(std::uint32_t (*hash)(const QString&)) : hash_(hash) {}

    void Add(const QString& key) {
        keys_.push_back(key);
        slots_.Insert(hash_(key), std::uint32_t(keys_.size()));
    }
    std::uint32_t Find(const QString& key) const {
        return slots_.Find(hash_(key), [&](std::uint32_t n) { return keys_[n - 1] == key; });
    }
    void Clear() {
        keys_.clear();
        slots_.Clear();
    }
    HashSlots& Slots() { return slots_; }

private:
    std::uint32_t (*hash_)(const QString&);
    std::vector<QString> keys_;
    HashSlots slots_;
};

std::uint32_t RealHash(const QString& key) {
    return HashSlots::Hash(key.constData(), std::size_t(key.size()) * sizeof(QChar));
}
// Every key on one slot: each look-up walks the run of those before it.
std::uint32_t OneHash(const QString&) { return 7; }

QString Key(int n) { return QStringLiteral("J%1/%2").arg(n / 64).arg(n % 64); }

}  // namespace

TEST(HashSlotsTest, ATableWithoutKeysHoldsNoSlotsAndFindsNothing) {
    Keys keys(RealHash);
    EXPECT_EQ(keys.Slots().Capacity(), 0u);
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 0u);
    EXPECT_EQ(keys.Find(QString()), 0u);
    keys.Add(QStringLiteral("J1/1"));
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 1u);
    EXPECT_GT(keys.Slots().Capacity(), 0u);
    keys.Clear();
    EXPECT_EQ(keys.Slots().Capacity(), 0u);
    EXPECT_EQ(keys.Slots().Count(), 0u);
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 0u);
}

TEST(HashSlotsTest, ReserveSizesTheTableByTheKeysToCome) {
    const struct {
        std::size_t keys;
        std::size_t held;
    } cases[] = {{0, 0}, {1, 16}, {8, 16}, {9, 32}, {1000, 2048}, {2048, 4096}};
    for (const auto& c : cases) {
        HashSlots table;
        table.Reserve(c.keys);
        EXPECT_EQ(table.Capacity(), c.held) << c.keys;
        // Up to that many keys go in without the table growing.
        for (std::size_t n = 1; n <= c.keys; ++n) {
            table.Insert(std::uint32_t(n * 2654435761u), std::uint32_t(n));
        }
        EXPECT_EQ(table.Capacity(), c.held) << c.keys;
    }
    // A table never shrinks by a smaller reserve.
    HashSlots table;
    table.Reserve(1000);
    table.Reserve(3);
    EXPECT_EQ(table.Capacity(), 2048u);
}

// Keys added before and after a reserve, past it, after a clear, and all on one slot: each is
// found under its own number and nothing else is.
TEST(HashSlotsTest, EveryKeyIsFoundHoweverTheTableGrew) {
    const struct {
        const char* name;
        std::uint32_t (*hash)(const QString&);
        std::size_t reserveAfter;  // keys added before the reserve
        std::size_t reserve;
        int count;
    } cases[] = {
        {"grown from nothing", RealHash, 0, 0, 3000},
        {"reserved first", RealHash, 0, 3000, 3000},
        {"reserved midway, then passed", RealHash, 100, 500, 3000},
        {"one slot for all", OneHash, 10, 50, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys(c.hash);
        for (int round = 0; round < 2; ++round) {  // again after a clear
            for (int n = 1; n <= c.count; ++n) {
                if (std::size_t(n - 1) == c.reserveAfter && c.reserve > 0) {
                    keys.Slots().Reserve(c.reserve);
                }
                keys.Add(Key(n));
            }
            EXPECT_EQ(keys.Slots().Count(), std::size_t(c.count));
            for (int n = 1; n <= c.count; ++n) ASSERT_EQ(keys.Find(Key(n)), std::uint32_t(n)) << n;
            EXPECT_EQ(keys.Find(Key(c.count + 1)), 0u);
            EXPECT_EQ(keys.Find(QStringLiteral("J1")), 0u);
            keys.Clear();
            EXPECT_EQ(keys.Find(Key(1)), 0u);
        }
    }
}
