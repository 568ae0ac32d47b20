/*
 * Checks the document parameter list: its 47 entries in order with their defaults and data types,
 * case-blind name lookup, numeric reading of values, the message for an unknown name, creation by
 * GetParam, reset on open, replacement by Add, and the conversions done by CParameter::SetValue.
 * Each test works on the fixture's State().ParamList(). Messages are queued as refusals and reach
 * a PromptScript only when the test calls Refusals().Show().
 */
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CParamList.h"

namespace {

class ParamListTest : public ModelTest {};

// One expected entry: the name, the parameter kind, the start value (which must equal both Default
// and Value), and the data type code.
struct Expected {
    const char* name;
    int32_t ptype;
    Variant start;
    int32_t dataType;
};

// Builds the list from 22 settings, 8 document texts, 16 custom entries (CustomTitle1,
// CustomComment1 and so on up to 8) and Notes, giving 22+8+16+1 = 47.
QList<Expected> ExpectedDocumentParams() {
    QList<Expected> list = {
        {"AutoStartTestPoint", 1, Variant(QStringLiteral("0-000")), 0},
        {"Group", 1, Variant(false), 1},
        {"CompLogMask", 1, Variant(int16_t(0)), 2},
        {"CompWarnings", 1, Variant(int16_t(0)), 2},
        {"CompWarningsAllowed", 1, Variant(int16_t(1)), 2},
        {"DwellTime", 1, Variant(0.1), 3},
        {"GridLocation", 1, Variant(int16_t(0)), 2},
        {"GridLocationAllowed", 1, Variant(int16_t(1)), 2},
        {"LampPin", 1, Variant(int16_t(0)), 2},
        {"LampPinAllowed", 1, Variant(int16_t(1)), 2},
        {"ManualNet", 1, Variant(int16_t(0)), 2},
        {"ManualNetAllowed", 1, Variant(int16_t(1)), 2},
        {"SeqBuild", 1, Variant(int16_t(0)), 2},
        {"SeqBuildAllowed", 1, Variant(int16_t(1)), 2},
        {"Switches", 1, Variant(int16_t(0)), 2},
        {"SwitchesAllowed", 1, Variant(int16_t(1)), 2},
        {"SwitchType", 1, Variant(int16_t(1)), 2},
        {"TestCurrent", 1, Variant(2.0), 3},
        {"TestVoltage", 1, Variant(5.0), 3},
        {"Threshold", 1, Variant(2.0), 3},
        {"UpperCase", 1, Variant(int16_t(0)), 2},
        {"UpperCaseAllowed", 1, Variant(int16_t(1)), 2},
    };
    for (const char* name : {"PartNumber", "Revision", "Author", "Manager", "Company",
                             "CompanyLocation", "Customer", "CustomerLocation"}) {
        list.append({name, 1, Variant(QString()), 0});
    }
    // Static because each Expected keeps only a const char* into these arrays, which must still
    // exist after the function returns; clearing it keeps it at 16 names.
    static QList<QByteArray> custom;
    custom.clear();
    for (int i = 1; i <= 8; ++i) {
        custom.append("CustomTitle" + QByteArray::number(i));
        custom.append("CustomComment" + QByteArray::number(i));
    }
    for (const QByteArray& name : custom) list.append({name.constData(), 1, Variant(QString()), 0});
    list.append({"Notes", 1, Variant(QString()), 0});
    return list;
}

TEST_F(ParamListTest, AllParametersInOrderWithTheirDefaults) {
    CParamList& params = State().ParamList();
    const QList<Expected> expected = ExpectedDocumentParams();
    ASSERT_EQ(expected.size(), 47);
    ASSERT_EQ(params.m_list.Count(), 47);
    for (int i = 0; i < expected.size(); ++i) {
        // m_list counts from 1, so expected[i] is compared with Item(i + 1).
        const CParameter& p = **params.m_list.Item(i + 1);
        const Expected& e = expected[i];
        EXPECT_EQ(p.Name, QString::fromLatin1(e.name)) << i;
        EXPECT_EQ(p.PType, e.ptype) << e.name;
        EXPECT_EQ(p.Default, e.start) << e.name;
        EXPECT_EQ(p.dataType, e.dataType) << e.name;
        EXPECT_EQ(p.Value, e.start) << e.name;
    }
}

TEST_F(ParamListTest, NamesMatchWithoutRegardToCase) {
    CParamList& params = State().ParamList();
    // "switches", "SWITCHES" and "Switches" all name the same entry.
    params.SetVal(QStringLiteral("switches"), Variant(int16_t(1)));
    EXPECT_EQ(params.Val(QStringLiteral("SWITCHES")), Variant(int16_t(1)));
    EXPECT_EQ(params.Val(QStringLiteral("Switches")), Variant(int16_t(1)));
}

TEST_F(ParamListTest, NumericComparisonReadsTextAsNumber) {
    CParamList& params = State().ParamList();
    params.SetVal(QStringLiteral("UpperCase"), Variant(QStringLiteral("1")));
    // Text is read as a number, and spaces around it are ignored, so "1" and " 1 " both equal 1.
    EXPECT_TRUE(params.ValEquals(QStringLiteral("UpperCase"), 1));
    params.SetVal(QStringLiteral("UpperCase"), Variant(QStringLiteral(" 1 ")));
    EXPECT_TRUE(params.ValEquals(QStringLiteral("UpperCase"), 1));
    params.SetVal(QStringLiteral("Group"), Variant(true));
    // A boolean true compares equal to -1.
    EXPECT_TRUE(params.ValEquals(QStringLiteral("Group"), -1));
    params.SetVal(QStringLiteral("Notes"), Variant(QStringLiteral("one")));
    EXPECT_FALSE(params.ValEquals(QStringLiteral("Notes"), 1));
    // Text that is not a number has no numeric value, so ValNumber is empty and ValEquals is
    // false.
    EXPECT_FALSE(params.ValNumber(QStringLiteral("Notes")).has_value());
    params.SetVal(QStringLiteral("Notes"), Variant());
    EXPECT_TRUE(params.ValEquals(QStringLiteral("Notes"), 0));  // Empty counts as 0
}

TEST_F(ParamListTest, MissingNameShowsItsMessageOncePerCall) {
    CParamList& params = State().ParamList();
    PromptScript prompts;
    // Each call with an unknown name queues its own message, for Val and SetVal alike; the first
    // box also carries this title.
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Param Nothing Not Found"), MsgIcon::None,
                          QStringLiteral("VORN-QEX"));
    EXPECT_TRUE(params.Val(QStringLiteral("Nothing")).IsEmpty());
    params.Refusals().Show();  // as the caller shows them
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Param Nothing Not Found"));
    params.SetVal(QStringLiteral("Nothing"), Variant(int16_t(3)));
    params.Refusals().Show();                                        // as the caller shows them
    // IsParam with false queues no message, and the failed SetVal added no entry, so the count
    // stays 47.
    EXPECT_FALSE(params.IsParam(QStringLiteral("Nothing"), false));  // no message
    EXPECT_EQ(params.m_list.Count(), 47);
}

TEST_F(ParamListTest, GetParamMakesAParameterOfKindZero) {
    CParamList& params = State().ParamList();
    // An unknown name makes a new entry of kind 0 with an empty value; asking again in another
    // case returns the same object.
    CParameter& p = params.GetParam(QStringLiteral("Extra"));
    EXPECT_EQ(p.PType, 0);
    EXPECT_TRUE(p.Value.IsEmpty());
    EXPECT_EQ(&params.GetParam(QStringLiteral("EXTRA")), &p);
}

TEST_F(ParamListTest, OpeningResetsDocumentParametersInPlace) {
    CParamList& params = State().ParamList();
    params.SetVal(QStringLiteral("DwellTime"), Variant(QStringLiteral("0.5")));
    // Opening puts DwellTime back to its default 0.1 without adding entries or moving it from
    // position 6.
    params.LoadFilePropertyParameters();
    EXPECT_EQ(params.Val(QStringLiteral("DwellTime")), Variant(0.1));
    EXPECT_EQ(params.m_list.Count(), 47);
    EXPECT_EQ((*params.m_list.Item(6))->Name, "DwellTime");
}

TEST_F(ParamListTest, AddReplacesAnEntryAtTheEnd) {
    CParamList& params = State().ParamList();
    auto p = std::make_shared<CParameter>();
    p->Name = QStringLiteral("group");
    p->Value = Variant(QStringLiteral("x"));
    // "group" matches "Group", so the old entry is removed and the new one is appended. The count
    // stays 47, and Item(47) holds the new entry under its lowercase name.
    params.Add(p);
    EXPECT_EQ(params.m_list.Count(), 47);
    EXPECT_EQ((*params.m_list.Item(47))->Name, "group");
    EXPECT_EQ(params.Val(QStringLiteral("Group")), Variant(QStringLiteral("x")));
}

TEST_F(ParamListTest, SetValueConverts) {
    CParameter p;
    // Kind 1 stores a boolean, from "True" or from 0.
    EXPECT_TRUE(p.SetValue(1, Variant(QStringLiteral("True"))));
    EXPECT_EQ(p.Value, Variant(true));
    EXPECT_TRUE(p.SetValue(1, Variant(int16_t(0))));
    EXPECT_EQ(p.Value, Variant(false));
    // Kind 2 stores an int32, so "2.5" becomes 2; kind 3 stores a single-precision float and
    // records data type 3.
    EXPECT_TRUE(p.SetValue(2, Variant(QStringLiteral("2.5"))));
    EXPECT_EQ(p.Value, Variant(int32_t(2)));
    EXPECT_TRUE(p.SetValue(3, Variant(QStringLiteral("0.5"))));
    EXPECT_EQ(p.Value, Variant(0.5f));
    EXPECT_EQ(p.dataType, 3);
    // The unknown kind 9 stores an empty string and resets the data type to 0.
    EXPECT_TRUE(p.SetValue(9, Variant(int16_t(4))));
    EXPECT_EQ(p.Value, Variant(QString()));
    EXPECT_EQ(p.dataType, 0);
    // Text that does not read as a number fails under kind 2.
    EXPECT_FALSE(p.SetValue(2, Variant(QStringLiteral("abc"))));
}

}  // namespace
