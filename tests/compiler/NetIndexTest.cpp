// The indexed lookups answer exactly what the tables' own linear lookups answer: the first
// match in table order within the range, wildcards (empty text, negative number) included.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/CKeyIndex.h"
#include "compiler/CNetIndex.h"
#include "compiler/CWVCompCtrl.h"

using wvcomp::CKeyIndex;
using wvcomp::CNetIndex;

namespace {

// Small alphabets so that keys repeat and empty texts occur.
const std::vector<std::string> kTexts = {"", "A", "B", "J1", "*UNC*", "W1"};
// -1 is the wildcard number, and together with the empty text in kTexts it makes wildcard queries
// common.
const std::vector<int> kNumbers = {-1, 0, 1, 2, 7};

// The colour's number as the table's order gives it: the first with exactly this text, 1-based;
// 0 when none.
int LinearColorNumber(const wvcomp::CCompileTables& t, std::string_view text) {
    // This is the plain reference scan. Unlike the index, it would match a row with an empty
    // colour for empty text, which is why the check further down expects 0 for empty text.
    for (int i = 0; i < t.Colors.Count(); ++i) {
        if (t.Colors[i].colorText == text) return i + 1;
    }
    return 0;
}

struct Random {
    // The fixed seed makes every run build the same tables and ask the same queries, so a failing
    // query repeats.
    std::mt19937 gen{12345};
    const std::string& Text() { return kTexts[gen() % kTexts.size()]; }
    int Number() { return kNumbers[gen() % kNumbers.size()]; }
    // n must be positive, and the result lies in [0, n).
    int Below(int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); }
};

TEST(NetIndex, AnswersAsTheLinearLookupsDo) {
    wvcomp::CWVCompCtrl ctrl;
    wvcomp::CCompileTables& t = ctrl.Tables();
    Random r;
    for (int i = 0; i < 120; ++i) {
        t.AddEndpoint(r.Text(), r.Text(), r.Text());
        t.AddSplice(r.Number(), r.Text());
        t.AddDevice(r.Text(), r.Number(), r.Text(), r.Text(), r.Number());
        t.AddGroup(r.Text(), r.Text(), r.Text(), r.Text(), r.Text());
        t.AddAssignment(0, r.Below(3), r.Text(), r.Text());
        t.AddSwitch(r.Text(), r.Text(), r.Text(), static_cast<int16_t>(r.Number()));
        t.AddBlock(r.Text(), r.Number(), r.Number(), r.Number(), r.Number(), r.Text());
        t.AddCircuit(r.Text(), r.Text(), r.Text(), 0);
    }
    // The index is built once, after all rows are in, and no rows are added afterwards.
    CNetIndex ix(t);
    for (int q = 0; q < 3000; ++q) {
        const int n = 120;
        const int start = r.Below(n);
        // end lies in [start, 120] and ex in [0, 120], so empty ranges and values at the table's
        // end are both drawn.
        const int end = start + r.Below(n - start + 1);
        const int ex = r.Below(n + 1);
        const std::string a = r.Text(), b = r.Text(), c = r.Text(), d = r.Text(), e = r.Text();
        const int x = r.Number(), y = r.Number();
        // The index takes the keys first and the range last, the tables the other way round; every
        // pair must return the same row.
        ASSERT_EQ(ix.FindPinEntry(a, b, c, start, end, ex),
                  t.FindPinEntry(start, end, ex, a, b, c));
        ASSERT_EQ(ix.FindPinByCircuit(a, b, c, start, end, ex),
                  t.FindPinByCircuit(start, end, ex, a, b, c));
        ASSERT_EQ(ix.FindSpliceEntry(x, a, start, end, ex),
                  t.FindSpliceEntry(start, end, ex, x, a));
        ASSERT_EQ(ix.FindComponentEntry(a, x, b, c, y, start, end, ex),
                  t.FindComponentEntry(start, end, ex, a, x, b, c, y));
        ASSERT_EQ(ix.FindGroupEntry(a, b, c, x, d, e, start, end, ex),
                  t.FindGroupEntry(start, end, ex, a, b, c, x, d, e));
        ASSERT_EQ(ix.FindFixturePoint(x, a, b, start, end, ex),
                  t.FindFixturePoint(start, end, ex, x, a, b));
        ASSERT_EQ(ix.FindSwitchEntry(a, x, b, c, start, end, ex),
                  t.FindSwitchEntry(start, end, ex, a, x, b, c));
        // Connector lookups take no ex argument, and x and y each fill two key positions.
        ASSERT_EQ(ix.FindConnectorEntry(a, x, y, b, x, y, start, end),
                  t.FindConnectorEntry(start, end, a, x, y, b, x, y));
        ASSERT_EQ(ix.FindWireEntry(a, x, b, c, start, end, ex),
                  t.FindWireEntry(start, end, ex, a, x, b, c));
        // Empty text asks for no colour, and the index answers 0 where the linear scan could match
        // a row with an empty colour.
        ASSERT_EQ(ix.ColorNumber(a), a.empty() ? 0 : LinearColorNumber(t, a));
    }
}

TEST(KeyIndex, KeysDoNotRunIntoEachOther) {
    // "AB" + "C" and "A" + "BC" are different records.
    const std::vector<std::vector<std::string>> rows = {{"AB", "C"}, {"A", "BC"}};
    CKeyIndex ix;
    // The index holds two rows of two keys each, and the callback writes key k of row i.
    ix.Reset(2, 2, [&](int i, int k, std::string& out) { out = rows[i][k]; });
    EXPECT_EQ(ix.First(CKeyIndex::Query().Text("A").Text("BC"), -1), 1);
    EXPECT_EQ(ix.First(CKeyIndex::Query().Text("AB").Text("C"), -1), 0);
    // With 1 as the second argument, row 1 (the only row whose second key is BC) is not returned,
    // so the answer is -1.
    EXPECT_EQ(ix.First(CKeyIndex::Query().Any().Text("BC"), 1), -1);
    // Two Any() keys match every row.
    EXPECT_EQ(ix.Matches(CKeyIndex::Query().Any().Any()).size(), 2u);
}

}  // namespace
