// The netlists a test compile chooses, and what it reads of the document.
#include <gtest/gtest.h>

#include <QStringList>

#include "CompileWindowFixture.h"
#include "PromptScript.h"
#include "compile/CompileSource.h"
#include "model/CCodeTable.h"

namespace {

class CompileSourceTest : public CompileWindowTest {
protected:
    void SetUp() override { SetUpFor(TestEnv::NewTempDir() + QStringLiteral("/none.so")); }

    static QStringList Names(const std::vector<std::shared_ptr<CNetList>>& netlists) {
        QStringList names;
        for (const auto& n : netlists) names << n->NetlistName();
        return names;
    }
    static QStringList Names(const NetlistCollection& netlists) {
        QStringList names;
        for (const auto& n : netlists) names << n->NetlistName();
        return names;
    }
};

// The fixture has already made MAIN, so each name added here comes after it in document order.
TEST_F(CompileSourceTest, ChoosesItsNetlistsAndLeavesTheDocumentsAlone) {
    for (const char* name : {"Alpha", "Beta", "MANUAL NETLISTS", "Gamma"}) {
        AddNetlistData(QString::fromUtf8(name));
    }
    const QStringList all{"MAIN", "Alpha", "Beta", "MANUAL NETLISTS", "Gamma"};

    // Not narrowed: every netlist.
    CompileSource source = CompileSource::Test(State());
    // The source made by CompileSource::Test starts with every netlist of the document, in
    // document order.
    EXPECT_EQ(Names(source.Netlists()), all);

    // Without names only MAIN and the manual netlist stay.
    source.ChooseNetlists({});
    // MAIN and MANUAL NETLISTS survive any choice, even an empty one, while the document itself
    // keeps all five.
    EXPECT_EQ(Names(source.Netlists()), (QStringList{"MAIN", "MANUAL NETLISTS"}));
    EXPECT_EQ(Names(State().Netlists()), all);

    // Names compare exactly; the kept ones stay in document order.
    Collection<QString> names;
    // "beta" differs from "Beta" only in case, and that is enough to drop Beta, because the
    // comparison is exact.
    for (const char* name : {"Gamma", "beta", "Alpha"}) names.Add(QString::fromUtf8(name));
    source.ChooseNetlists(names);
    EXPECT_EQ(Names(source.Netlists()), (QStringList{"MAIN", "Alpha", "MANUAL NETLISTS", "Gamma"}));
    EXPECT_EQ(source.NetlistCount(), 4);
    // Indexes count from 1 here: Alpha is the second of the four kept, and 5 is one past the last,
    // which gives null.
    EXPECT_EQ(source.Netlist(2)->NetlistName(), "Alpha");
    EXPECT_EQ(source.Netlist(5), nullptr);
    EXPECT_EQ(Names(State().Netlists()), all);
    for (const QString& name : all) {
        // The document's collection is looked up by the upper-case name, yet each netlist it holds
        // keeps the case it was added with.
        ASSERT_TRUE(State().Netlists().Item(name.toUpper())) << name.toStdString();
        EXPECT_EQ((*State().Netlists().Item(name.toUpper()))->NetlistName(), name);
    }
}

TEST_F(CompileSourceTest, ClosingTheCompileWindowEndsTheTestCompile) {
    std::shared_ptr<CNetList> manual = AddNetlistData(QStringLiteral("MANUAL NETLISTS"));
    // Marked manual so that the code-table row BLOCK1 below counts as manual code.
    manual->netlistType = NetlistType::Manual;
    Row(*manual->CodeTable, {"BLOCK1", "BEEP", ""});
    AddNetlistData(QStringLiteral("Other"));
    CompileSource source = CompileSource::Test(State());
    source.ChooseNetlists({});
    EXPECT_TRUE(IsManualCode(QStringLiteral("BLOCK1"), source.DocumentNetlists()));
    {
        // No control can be made here: the window says so and closes on OK.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Compilation Failed!"));
        // The source moves into the window, which reports the test kind it was made with.
        frmCompiler w(std::move(source), libraries, Context());
        EXPECT_EQ(w.Kind(), CompileKind::Test);
        w.show();
        w.cmdOK_Click();
    }
    // Three netlists stay in the document: MAIN, the manual one and Other. Closing the window
    // removed none of them, and BLOCK1 is still manual code there.
    EXPECT_EQ(State().Netlists().Count(), 3);
    EXPECT_TRUE(IsManualCode(QStringLiteral("BLOCK1")));
}

}  // namespace
