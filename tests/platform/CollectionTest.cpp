/*
 * Exercises Collection<T>, an ordered container whose items may carry a string key that is matched
 * without regard to case. Positions are 1-based: Item, Remove, Insert and Take take an index from
 * 1 to Count(), and an index outside that range gives a null pointer or false. Add refuses a key
 * already present in any case, so a key names at most one item. Take hands the item back, which
 * lets move-only types such as std::unique_ptr leave the container. RemoveFromLast destroys the
 * items from the end to the front.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Collection.h"

namespace {

// Collects the items in iteration order, which is the order of their positions.
QStringList Items(const Collection<QString>& c) {
    QStringList out;
    for (const QString& s : c) out.append(s);
    return out;
}

TEST(Collection, KeysIgnoreCaseAndOrderIsKept) {
    Collection<QString> c;
    EXPECT_TRUE(c.Add("main", "MAIN"));
    EXPECT_TRUE(c.Add("v1", "Variant1"));
    // An item may go in without a key. It can still be reached by position but not by key.
    EXPECT_TRUE(c.Add("nokey"));
    // The refused Add leaves the count at 3.
    EXPECT_FALSE(c.Add("again", "main"));  // existing key in another case
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(Items(c), QStringList({"main", "v1", "nokey"}));
    ASSERT_NE(c.Item("variant1"), nullptr);
    EXPECT_EQ(*c.Item("VARIANT1"), "v1");
    EXPECT_EQ(*c.Item(1), "main");
    // Positions start at 1, so with three items both 0 and 4 are out of range.
    EXPECT_EQ(c.Item(0), nullptr);
    EXPECT_EQ(c.Item(4), nullptr);
    EXPECT_EQ(c.Item("none"), nullptr);
    // Key returns the key as it was given, with its case kept.
    EXPECT_EQ(c.Key(2), "Variant1");
    EXPECT_EQ(c.IndexOf("Main"), 1);
}

TEST(Collection, RemoveAndInsertRenumber) {
    Collection<QString> c;
    // Items A to D are stored under the lowercase keys a to d.
    for (const char* k : {"a", "b", "c", "d"}) c.Add(QString(k).toUpper(), k);
    EXPECT_TRUE(c.Remove("B"));
    EXPECT_FALSE(c.Remove("b"));
    // After B is gone, position 1 is A, leaving C and D at 1 and 2. Remove(3) then fails.
    EXPECT_TRUE(c.Remove(1));
    EXPECT_FALSE(c.Remove(3));
    EXPECT_EQ(Items(c), QStringList({"C", "D"}));
    EXPECT_EQ(c.IndexOf("d"), 2);
    // Inserting at 1 puts A before C and moves C to 2. Position 5 is past Count() + 1 for three
    // items, so that insert fails.
    EXPECT_TRUE(c.Insert(1, "A", "a"));
    EXPECT_FALSE(c.Insert(5, "X", "x"));
    EXPECT_EQ(c.IndexOf("c"), 2);
    EXPECT_EQ(*c.Item("D"), "D");
    // Rename: take out and add again at the end under the new key.
    QString moved = c.Take(c.IndexOf("a"));
    EXPECT_TRUE(c.Add(moved, "z"));
    EXPECT_EQ(Items(c), QStringList({"C", "D", "A"}));
    EXPECT_FALSE(c.Contains("a"));
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    // Clear frees every key, so "a" can be used again.
    EXPECT_TRUE(c.Add("again", "a"));
}

TEST(Collection, HoldsOwnedObjects) {
    Collection<std::unique_ptr<int>> c;
    c.Add(std::make_unique<int>(1), "one");
    c.Add(std::make_unique<int>(2), "two");
    int sum = 0;
    for (auto& p : c) sum += *p;
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(**c.Item("TWO"), 2);
    // Take hands back ownership of the move-only item at position 1.
    std::unique_ptr<int> taken = c.Take(1);
    EXPECT_EQ(*taken, 1);
    EXPECT_EQ(c.Count(), 1);
}

// Each Noted appends its name when it is destroyed, so ends records the order of destruction.
TEST(Collection, RemoveFromLastEmptiesFromTheEnd) {
    // Each item notes its own end; the list shows the order they went in.
    struct Noted {
        Noted(QStringList* e, const char* n) : ends(e), name(QString::fromLatin1(n)) {}
        ~Noted() { ends->append(name); }
        QStringList* ends;
        QString name;
    };
    QStringList ends;
    Collection<std::unique_ptr<Noted>> c;
    c.Add(std::make_unique<Noted>(&ends, "a"), "a");
    // Even the item without a key is destroyed, in its place between c and a.
    c.Add(std::make_unique<Noted>(&ends, "b"));
    c.Add(std::make_unique<Noted>(&ends, "c"), "c");
    c.RemoveFromLast();
    EXPECT_EQ(ends, QStringList({"c", "b", "a"}));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Contains("a"));
    c.RemoveFromLast();  // nothing left: nothing happens
    EXPECT_TRUE(c.IsEmpty());
}

}  // namespace
