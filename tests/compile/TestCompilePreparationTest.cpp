// The test compile's preparation: netlist selection, stages, the sort.
#include <algorithm>
#include <random>

#include "DocumentTestAccess.h"
#include "ShownTestCompileChecks.h"
#include "TestCompileFixture.h"
#include "compile/modTestCompile.h"
#include "model/CAssemblyOrderList.h"

namespace {

using Preparation = TestCompileTest;

// Copies the names in order into a QStringList, so that whole lists can be compared with
// EXPECT_EQ.
QStringList Names(const Collection<QString>& names) {
    QStringList list;
    for (const QString& name : names) list << name;
    return list;
}

// The netlist names of the infos the preparation put into the source's ordered list, in that
// list's order.
QStringList Ordered(const CompileSource& source) {
    QStringList list;
    for (const auto& info : source.OrderedNetlistInfos()) list << info->m_sNetlistName;
    return list;
}

// Each text becomes one feature code entry, written as "code,name,name".
void Codes(const QStringList& texts) {
    for (const QString& text : texts) State().FeatureCodes().Add(text);
}

void Order(const QStringList& names) {
    for (const QString& name : names) State().AssemblyOrder().Add(name, true);
}

// Every info gets the part "P-" plus its name and the station "S1", so a test can tell which
// document entry was copied.
void Infos(const QStringList& names, int macro = 0) {
    for (const QString& name : names) {
        State().NetlistInfos().Add(name, "P-" + name, "S1", int16_t(macro), true);
    }
}

// The selected names follow the feature code texts: F1 gives NET2 and NET1, and F2 adds only NET3,
// since NET1 is not repeated. The ordered infos follow the assembly order instead: NET3, NET1,
// NET2.
TEST_F(Preparation, FeatureCodesSelectNetlistsInAssemblyOrder) {
    Document();
    Codes({"F1,NET2,NET1", "F2,NET1,NET3"});
    Order({"NET3", "NET1", "NET2"});
    Infos({"NET1", "NET2", "NET3"});
    CompileSource source = TestSource();
    ASSERT_TRUE(SelectFeatureCodeNetlists(source));
    EXPECT_EQ(Names(FeatureCodeNetlistNames(State())), QStringList({"NET2", "NET1", "NET3"}));
    EXPECT_EQ(Ordered(source), QStringList({"NET3", "NET1", "NET2"}));
    // Items are counted from 1. The first ordered entry is NET3, and so is the document's third
    // info.
    const auto& copy = source.OrderedNetlistInfos().Item(1);
    EXPECT_EQ(copy->m_sPartID, "P-NET3");
    EXPECT_NE(copy, State().NetlistInfos().Item(3));  // a copy, not the document's entry
}

TEST_F(Preparation, FeatureCodeTextsSplitAtEveryComma) {
    struct Case {
        const char* what;
        QStringList codes;
        QStringList selected;
    };
    // The text before the first comma is the code and is never selected. Only "names compared with
    // regard to case" shows duplicate removal: "A" from F2 is dropped, while "a" stays.
    const Case cases[] = {
        {"a trailing comma adds nothing", {"F1,A,"}, {"A"}},
        {"an empty name between two commas", {"F1,A,,B"}, {"A", "", "B"}},
        {"a text without a comma is a name", {"A"}, {"A"}},
        {"names compared with regard to case", {"F1,a,A", "F2,A"}, {"a", "A"}},
        {"blanks kept", {"F1, A"}, {" A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a fresh empty document, so the feature codes of earlier cases do not add
        // up.
        DocumentTestAccess::OpenEmpty();
        Document();
        Codes(c.codes);
        CompileSource source = TestSource();
        ASSERT_TRUE(SelectFeatureCodeNetlists(source));
        EXPECT_EQ(Names(FeatureCodeNetlistNames(State())), c.selected);
    }
}

// Names without an assembly place or without netlist info are left out.
TEST_F(Preparation, UnplacedOrUndescribedNamesAreLeftOut) {
    Document();
    // NEW has an info but no assembly place, BARE has a place but no info, and only NET1 has both.
    Codes({"F1,NET1,NEW,BARE"});
    Order({"BARE", "NET1"});
    Infos({"NET1", "NEW"});
    CompileSource source = TestSource();
    ASSERT_TRUE(SelectFeatureCodeNetlists(source));
    EXPECT_EQ(Ordered(source), QStringList({"NET1"}));
}

TEST_F(Preparation, CodeWithoutNetlistsEndsAfterGettingNetlists) {
    Document();
    Codes({"F1,"});
    // The MBEGIN with no MEND would fail a later stage. The single recorded stage shows that
    // preparation returned false before reaching it.
    Sequence({{"MBEGIN", "2"}});  // never looked at
    CompileSource source = TestSource();
    EXPECT_FALSE(PrepareTestCompile(source));
    EXPECT_EQ(stages, QStringList({"Getting Netlists"}));
}

// No macro block: the sequence compiles as it is, with MAIN, the manual netlist and the
// netlists earlier test compiles named.
TEST_F(Preparation, SequenceWithoutBlocksIsKept) {
    Document({"NET1", "NET2", "MANUAL NETLISTS", "OLD"});
    Codes({"F1,NET1"});
    Order({"NET1"});
    // NET1 is selected with macro 2, yet it is not among the chosen netlists below, because no
    // macro block brings it in.
    Infos({"NET1"}, 2);
    Sequence({{"TEST", "NET1"}, {"END", ""}});
    Collection<QString> earlier;
    earlier.Add("OLD");
    CompileSource source = TestSource(earlier);
    EXPECT_EQ(CheckCustomerData(State()), MissingCustomerData::None);
    EXPECT_TRUE(PrepareTestCompile(source));
    EXPECT_EQ(stages, QStringList({"Getting Netlists", "Creating Combined Netlists",
                                   "Looking for Macros"}));
    EXPECT_EQ(SequenceLines(source), QStringList({"TEST NET1", "END"}));
    // ChooseNetlists is given the source's own names, the same step the run test takes before
    // compiling.
    source.ChooseNetlists(source.NetlistNames());
    QStringList kept;
    for (const auto& netlist : source.Netlists()) kept << netlist->NetlistName();
    EXPECT_EQ(kept, QStringList({"MAIN", "MANUAL NETLISTS", "OLD"}));
}

// The fixed seed 7 repeats the same inputs on every run. n of 0 and 1 make hi -1 and 0, so an
// empty or one-element range must come back untouched.
TEST_F(Preparation, ShellSortMatchesStdSort) {
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 5, 13, 14, 15, 40, 41, 200}) {
        std::vector<int16_t> numbers(static_cast<std::size_t>(n));
        std::uniform_int_distribution<int> draw(-50, 50);
        for (int16_t& v : numbers) v = int16_t(draw(random));
        std::vector<Variant> values(numbers.begin(), numbers.end());
        // Both bounds are inclusive, so 0 and n - 1 cover the whole vector.
        ShellSortVariants(values, 0, n - 1);
        std::sort(numbers.begin(), numbers.end());
        std::vector<int16_t> sorted;
        for (const Variant& v : values) sorted.push_back(v.ToInteger());
        EXPECT_EQ(sorted, numbers) << n;
    }
    // Only lo..hi moves.
    std::vector<Variant> part{Variant(int16_t(9)), Variant(int16_t(3)), Variant(int16_t(2)),
                              Variant(int16_t(1))};
    // Only {3, 2} is sorted to {2, 3}. The 9 and the 1 outside the range keep their places, even
    // though they are out of order.
    ShellSortVariants(part, 1, 2);
    EXPECT_EQ(part[0].ToInteger(), 9);
    EXPECT_EQ(part[1].ToInteger(), 2);
    EXPECT_EQ(part[2].ToInteger(), 3);
    EXPECT_EQ(part[3].ToInteger(), 1);
}

}  // namespace
