#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/modCustomerData.h"

namespace {

class CustomerListsTest : public ModelTest {};

TEST_F(CustomerListsTest, NewListIsEmpty) {
    CNetlistInfoList infos;
    EXPECT_EQ(infos.Count(), 0);
    EXPECT_EQ(infos.begin(), infos.end());
    CAssemblyOrderList order;
    EXPECT_EQ(order.Count(), 0);
    EXPECT_EQ(order.Item(1), nullptr);
}

TEST_F(CustomerListsTest, EntriesAreAddressedByPosition) {
    CNetlistInfoList infos;
    auto a = infos.Add(QStringLiteral("N1"), QStringLiteral("P"), QStringLiteral("S"), 3, true);
    auto b = infos.Add(QStringLiteral("N1"), QStringLiteral("P"), QStringLiteral("S"), 3, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.Item(1), a);
    EXPECT_EQ(infos.Item(2), b);
    EXPECT_EQ(infos.Item(2)->m_nMacroID, 3);
    EXPECT_TRUE(infos.Item(2)->m_bComplete);
    EXPECT_EQ(infos.Item(3), nullptr);
    EXPECT_FALSE(infos.Remove(0));

    // A key may be given; a second entry under it is refused.
    EXPECT_NE(infos.Add(QStringLiteral("N2"), "", "", 0, false, QStringLiteral("k")), nullptr);
    EXPECT_EQ(infos.Add(QStringLiteral("N3"), "", "", 0, false, QStringLiteral("K")), nullptr);
    EXPECT_EQ(infos.Item(QStringLiteral("k"))->m_sNetlistName, "N2");

    QStringList walked;
    for (const auto& entry : infos) walked << entry->m_sNetlistName;
    EXPECT_EQ(walked, QStringList({"N1", "N1", "N2"}));

    // Removing the last position repeatedly leaves the others where they are.
    EXPECT_TRUE(infos.Remove(infos.Count()));
    EXPECT_EQ(infos.Item(1), a);
    EXPECT_EQ(infos.Item(2), b);
    infos.Clear();
    EXPECT_EQ(infos.Count(), 0);
    EXPECT_EQ(a->m_sNetlistName, "N1");  // the caller still holds the entry
}

TEST_F(CustomerListsTest, AssemblyOrder) {
    CAssemblyOrderList order;
    order.Add(QStringLiteral("A"), true);
    order.Add(QStringLiteral("B"), false);
    EXPECT_EQ(order.Item(1)->m_sNetlist, "A");
    EXPECT_TRUE(order.Item(1)->m_bOrdered);
    EXPECT_FALSE(order.Item(2)->m_bOrdered);
    EXPECT_TRUE(order.Remove(1));
    EXPECT_EQ(order.Item(1)->m_sNetlist, "B");
}

TEST_F(CustomerListsTest, ClearCustomerData) {
    State().NetlistInfos().Add(QStringLiteral("A"), "", "", 0, false);
    State().FeatureCodes().Add(QStringLiteral("FC1,A,B"));
    ClearCustomerData(State());
    EXPECT_EQ(State().NetlistInfos().Count(), 0);
    EXPECT_EQ(State().AssemblyOrder().Count(), 0);  // made when missing
    EXPECT_EQ(State().FeatureCodes().Count(), 0);
}

// A feature code's netlists follow a rename or a delete of the netlist A; its code, a name
// only like A's, and the empty name stay.
TEST_F(CustomerListsTest, FeatureCodesFollowARenamedOrDeletedNetlist) {
    struct Case {
        const char* text;
        const char* renamed;  // A called B
        const char* deleted;  // A gone
    };
    const Case cases[] = {
        {"F1,A", "F1,B", "F1,"},  // a code left without netlists keeps its comma
        {"F1,X,A,Y,A", "F1,X,B,Y,B", "F1,X,Y"},
        {"A,X", "A,X", "A,X"},                       // the code is no netlist
        {"A", "A", "A"},                             // a code alone
        {"F1,,A,", "F1,,B,", "F1,,"},                // empty names stay
        {"F1,a,AB, A", "F1,a,AB, A", "F1,a,AB, A"},  // names match exactly
        {"F1,", "F1,", "F1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool rename : {true, false}) {
            Collection<QString>& codes = State().FeatureCodes();
            codes.RemoveFromLast();
            codes.Add(QString::fromLatin1(c.text));
            if (rename) {
                RenameCustomerNetlist(State(), QStringLiteral("A"), QStringLiteral("B"));
            } else {
                RemoveCustomerNetlist(State(), QStringLiteral("A"));
            }
            EXPECT_EQ(*codes.Item(1), rename ? c.renamed : c.deleted);
        }
    }
}

// The window's writes of a whole list: one that changes no value changes nothing (keys and a
// stored 1 stay as they were read) and answers false.
TEST_F(CustomerListsTest, SetListsChangeOnlyWhatDiffers) {
    Collection<QString>& codes = State().FeatureCodes();
    codes.Add(QStringLiteral("F1,A"), QStringLiteral("k"));
    EXPECT_FALSE(SetFeatureCodes(State(), {"F1,A"}));
    EXPECT_EQ(codes.Key(1), "k");
    EXPECT_TRUE(SetFeatureCodes(State(), {"F1,A", "F2,"}));
    EXPECT_EQ(codes.Count(), 2);
    EXPECT_EQ(*codes.Item(2), "F2,");
    EXPECT_TRUE(SetFeatureCodes(State(), {}));
    EXPECT_EQ(codes.Count(), 0);

    CAssemblyOrderList& order = State().AssemblyOrder();
    order.Add(QStringLiteral("A"), StoredBool::FromStored(1));
    order.Add(QStringLiteral("B"), false);
    EXPECT_FALSE(SetAssemblyOrder(State(), {"A"}, {"B"}));
    EXPECT_EQ(order.Item(1)->m_bOrdered.Stored(), 1);
    EXPECT_TRUE(SetAssemblyOrder(State(), {"A", "B"}, {}));  // a flag
    EXPECT_TRUE(order.Item(2)->m_bOrdered);
    EXPECT_TRUE(SetAssemblyOrder(State(), {"B", "A"}, {}));  // the order
    EXPECT_EQ(order.Item(1)->m_sNetlist, "B");
    EXPECT_TRUE(SetAssemblyOrder(State(), {"B"}, {}));  // a name less
    EXPECT_EQ(order.Count(), 1);
}

// The status sums the weights of the lists that miss something: feature codes 5, an unordered
// assembly entry 2, an incomplete netlist info 1; empty order and info lists count as complete.
TEST_F(CustomerListsTest, CustomerDataStatus) {
    struct Case {
        bool codes;
        QList<bool> ordered;
        QList<bool> complete;
        int status;
    };
    const Case cases[] = {
        {false, {}, {}, 5},                      // no customer data at all
        {true, {}, {}, 0},                       // only feature codes: complete
        {true, {true, true}, {true, false}, 1},  // one info incomplete, also the last
        {true, {true, false, true}, {true}, 2},  // one entry unordered among ordered ones
        {true, {false}, {false}, 3},
        {false, {true}, {false, true}, 6},
        {false, {false, false}, {true}, 7},
        {false, {true, false}, {false}, 8},  // every list misses something
    };
    for (const Case& c : cases) {
        ClearCustomerData(State());
        if (c.codes) State().FeatureCodes().Add(QStringLiteral("F1,MAIN"));
        for (bool ordered : c.ordered) State().AssemblyOrder().Add(QStringLiteral("MAIN"), ordered);
        for (bool complete : c.complete) {
            State().NetlistInfos().Add(QStringLiteral("MAIN"), "P", "S", 1, complete);
        }
        EXPECT_EQ(GetCustomerDataStatus(State()), c.status) << "case with status " << c.status;
    }
    ClearCustomerData(State());
    EXPECT_EQ(GetCustomerDataStatus(State()), 5);
}

}  // namespace
