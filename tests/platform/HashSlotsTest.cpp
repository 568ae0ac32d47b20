// The look-up slots of the hash tables: nothing held before the first key, every key found
// however the table grew or was sized, and keys of one hash told apart by their own test.
#include <gtest/gtest.h>

#include <QString>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "platform/HashSlots.h"

// What a table holds is seen as the program's heap sees it: every allocation of this test
// program carries its size in front, and while a count runs on this thread the bytes asked for
// and given back are summed.
namespace {

constexpr std::size_t kSizeField = alignof(std::max_align_t);
thread_local bool tCounting = false;
thread_local std::ptrdiff_t tHeld = 0;

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + kSizeField);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    if (tCounting) tHeld += std::ptrdiff_t(size);
    return static_cast<char*>(block) + kSizeField;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - kSizeField;
    if (tCounting) tHeld -= std::ptrdiff_t(*static_cast<std::size_t*>(block));
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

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

// The heap bytes `run` leaves held: asked for less given back (negative when it gives back).
template <class Run>
std::ptrdiff_t HeldBy(Run&& run) {
    tHeld = 0;
    tCounting = true;
    run();
    tCounting = false;
    return tHeld;
}

// A slot's bytes.
constexpr std::ptrdiff_t kSlot = 8;

}  // namespace

TEST(HashSlotsTest, ATableWithoutKeysHoldsNoSlotsAndFindsNothing) {
    std::optional<HashSlots> table;
    EXPECT_EQ(HeldBy([&] { table.emplace(); }), 0);
    EXPECT_EQ(table->Find(7, [](std::uint32_t) { return true; }), 0u);
    EXPECT_EQ(HeldBy([&] { table->Insert(7, 1); }), 16 * kSlot);
    EXPECT_EQ(table->Find(7, [](std::uint32_t) { return true; }), 1u);
    EXPECT_EQ(HeldBy([&] { table->Clear(); }), -16 * kSlot);
    EXPECT_EQ(table->Find(7, [](std::uint32_t) { return true; }), 0u);

    Keys keys(RealHash);
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 0u);
    EXPECT_EQ(keys.Find(QString()), 0u);
    keys.Add(QStringLiteral("J1/1"));
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 1u);
    keys.Clear();
    EXPECT_EQ(keys.Find(QStringLiteral("J1/1")), 0u);
}

TEST(HashSlotsTest, ReserveSizesTheTableByTheKeysToCome) {
    const struct {
        std::size_t keys;
        std::ptrdiff_t held;  // slots
    } cases[] = {{0, 0}, {1, 16}, {8, 16}, {9, 32}, {1000, 2048}, {2048, 4096}};
    for (const auto& c : cases) {
        HashSlots table;
        EXPECT_EQ(HeldBy([&] { table.Reserve(c.keys); }), c.held * kSlot) << c.keys;
        // Up to that many keys go in without the table growing.
        EXPECT_EQ(HeldBy([&] {
                      for (std::size_t n = 1; n <= c.keys; ++n) {
                          table.Insert(std::uint32_t(n * 2654435761u), std::uint32_t(n));
                      }
                  }),
                  0)
            << c.keys;
        for (std::size_t n = 1; n <= c.keys; ++n) {
            ASSERT_EQ(table.Find(std::uint32_t(n * 2654435761u),
                                 [n](std::uint32_t number) { return number == n; }),
                      std::uint32_t(n));
        }
    }
    // A table never shrinks by a smaller reserve.
    HashSlots table;
    table.Reserve(1000);
    EXPECT_EQ(HeldBy([&] { table.Reserve(3); }), 0);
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
            for (int n = 1; n <= c.count; ++n) ASSERT_EQ(keys.Find(Key(n)), std::uint32_t(n)) << n;
            EXPECT_EQ(keys.Find(Key(c.count + 1)), 0u);
            EXPECT_EQ(keys.Find(QStringLiteral("J1")), 0u);
            keys.Clear();
            EXPECT_EQ(keys.Find(Key(1)), 0u);
        }
    }
}
