/*
 * Tests the netlist lookup functions: which table kinds count as netlist tables, finding a netlist
 * by name or by index, selecting the current netlist, filtering keys typed into a netlist name,
 * and refusing a name that is already in use. Each test builds a document with the fixture's
 * NewDocument, which returns MAIN and adds the named netlists after it. The tests then check
 * State() and the change reports recorded by Window().
 */
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"

namespace {

class NetlistLookupTest : public ModelTest {};

TEST_F(NetlistLookupTest, IsNetlistTable) {
    // The range -1..16 reaches one step past each end. Only kinds 1, 2, 3, 5, 6, 7, 8, 12 and 14
    // are expected to be true, and the same number given as text must give the same answer.
    for (int i = -1; i <= 16; ++i) {
        const bool expected = i == 1 || i == 2 || i == 3 || i == 5 || i == 6 || i == 7 || i == 8 ||
                              i == 12 || i == 14;
        EXPECT_EQ(IsNetlistTable(i), expected) << i;
        EXPECT_EQ(IsNetlistTable(Variant(QString::number(i))), expected) << i;
    }
    CSwitchesTable switches;
    EXPECT_TRUE(IsNetlistTable(&switches));
    // A table's name given as text is refused; only a kind number written as text is read.
    EXPECT_FALSE(IsNetlistTable(Variant(QStringLiteral("Switches"))));
    // A null table pointer gives false instead of failing.
    EXPECT_FALSE(IsNetlistTable(static_cast<const CTable*>(nullptr)));
}

TEST_F(NetlistLookupTest, GetNetlistAndByIndex) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    // Name lookup trims spaces and ignores case, so "  main " finds MAIN and "TAB2" finds the
    // netlist stored as "Tab2".
    EXPECT_EQ(GetNetlist(State(), QStringLiteral("  main ")), main);
    EXPECT_EQ(GetNetlist(State(), QStringLiteral("TAB2"))->NetlistName(), "Tab2");
    EXPECT_EQ(GetNetlist(State(), QStringLiteral("nothing")), nullptr);
    // Index 0 is MAIN and 1 is the first added netlist; an index past the end gives nullptr.
    EXPECT_EQ(GetNetlistByIndex(State(), 0), main);
    EXPECT_EQ(GetNetlistByIndex(State(), 1)->NetlistName(), "Tab2");
    EXPECT_EQ(GetNetlistByIndex(State(), 7), nullptr);
}

TEST_F(NetlistLookupTest, SelectNetlist) {
    NewDocument({QStringLiteral("Tab2"), QStringLiteral("Tab3")});
    // The count is taken first so that only the reports from this test are measured.
    const int reports = Window().AnnouncedCount(DocumentChange::CurrentNetlist);
    QString name = QStringLiteral(" tab2 ");
    ASSERT_TRUE(SelectNetlist(State(), name).Ok());
    // SelectNetlist rewrites the caller's name trimmed and in upper case, but the netlist keeps
    // its own spelling "Tab2".
    EXPECT_EQ(name, "TAB2");
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "Tab2");
    // The tab, the menu item and the table commands follow the one report.
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::CurrentNetlist), reports + 1);

    name = QStringLiteral("nothing");
    // A failed selection returns an error and leaves both the current netlist and the report count
    // as they were.
    const Expected<void> missing = SelectNetlist(State(), name);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().Message(), QStringLiteral("Netlist Not Found!"));
    EXPECT_EQ(State().CurrentNetlist()->NetlistName(), "Tab2");
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::CurrentNetlist), reports + 1);
}

TEST_F(NetlistLookupTest, NameKeyFilter) {
    struct Case {
        char16_t key;
        const char* text;
        bool upper;
        char16_t expected;
    };
    // Each case gives the key, the text already in the field, the UpperCase setting and the key
    // expected back, where 0 means refused. With 20 characters already typed a letter is refused,
    // while 19 still accepts one; key 8 passes even at 20.
    const Case cases[] = {
        {u'a', "", false, u'a'},
        {u'a', "", true, u'A'},
        {u' ', "", false, 0},
        {u'!', "", false, 0},
        {u'"', "", false, 0},
        {u'\'', "", false, 0},
        {u'x', "12345678901234567890", false, 0},
        {u'x', "1234567890123456789", false, u'x'},
        {8, "12345678901234567890", false, 8},
    };
    for (const Case& c : cases) {
        // The filter reads UpperCase from the parameter list, so it is set again for each case;
        // with 1, 'a' comes back as 'A'.
        State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(int16_t(c.upper ? 1 : 0)));
        PromptScript prompts;
        const KeyDecision result =
            NetlistNameKeyPress(State(), int16_t(c.key), QString::fromLatin1(c.text));
        EXPECT_EQ(result.key, int16_t(c.expected)) << int(c.key);
        EXPECT_EQ(result.Refused(), c.expected == 0) << int(c.key);
        EXPECT_EQ(prompts.BeepCount(), 0);  // the dialog beeps
    }
}

TEST_F(NetlistLookupTest, AddNetlistRefusesAnExistingName) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    QString name = QStringLiteral(" tab2 ");
    // AddNetlist trims the caller's name but keeps its case, and refuses it because Tab2 already
    // exists under another case.
    EXPECT_FALSE(AddNetlist(State(), name));
    EXPECT_EQ(name, "tab2");
    EXPECT_EQ(main->gridarray.RowCount(), 1);  // no stray directory row
    // The document still holds only MAIN and Tab2.
    EXPECT_EQ(State().Netlists().Count(), 2);
    // A name of only spaces gets no netlist data.
    EXPECT_EQ(AddNetlistData(State(), QStringLiteral("  ")), nullptr);
}

}  // namespace
