// The test compile's netlist collection swap.
#include <gtest/gtest.h>

#include <QStringList>

#include "CompileWindowFixture.h"
#include "PromptScript.h"
#include "compile/TestCompileScratch.h"
#include "compile/modNetlistSwap.h"
#include "model/CCodeTable.h"

namespace {

class NetlistSwap : public CompileWindowTest {
protected:
    // The fixture is set up with a library path in a fresh temporary folder.
    void SetUp() override { SetUpFor(TestEnv::NewTempDir() + QStringLiteral("/none.so")); }

    // Names in the collection's iteration order, so the tests compare order as well as content.
    static QStringList Names(const NetlistCollection& netlists) {
        QStringList names;
        for (const auto& n : netlists) names << n->NetlistName();
        return names;
    }
};

TEST_F(NetlistSwap, SelectsAndRestores) {
    // With MAIN added by the fixture, the document holds five netlists in this order.
    for (const char* name : {"Alpha", "Beta", "MANUAL NETLISTS", "Gamma"}) {
        AddNetlistData(QString::fromUtf8(name));
    }
    const QStringList all{"MAIN", "Alpha", "Beta", "MANUAL NETLISTS", "Gamma"};

    // Nothing saved: nothing to restore.
    RestoreNetlists();
    EXPECT_EQ(Names(State().Netlists()), all);

    // Without names only MAIN and the manual netlist stay.
    SelectTestCompileNetlists();
    EXPECT_EQ(Names(State().Netlists()), (QStringList{"MAIN", "MANUAL NETLISTS"}));
    EXPECT_EQ(Names(TestCompileScratch::Current().SavedNetlists), all);
    RestoreNetlists();
    EXPECT_EQ(Names(State().Netlists()), all);
    EXPECT_TRUE(TestCompileScratch::Current().SavedNetlists.IsEmpty());

    // Names compare exactly; the kept ones stay in document order, without keys.
    for (const char* name : {"Gamma", "beta", "Alpha"}) {
        TestCompileScratch::Current().NetlistNames.Add(QString::fromUtf8(name));
    }
    SelectTestCompileNetlists();
    EXPECT_EQ(Names(State().Netlists()),
              (QStringList{"MAIN", "Alpha", "MANUAL NETLISTS", "Gamma"}));
    EXPECT_FALSE(State().Netlists().Contains(QStringLiteral("ALPHA")));
    RestoreNetlists();
    EXPECT_EQ(Names(State().Netlists()), all);
    // After restoring, each netlist is again found under its upper-case key.
    for (const QString& name : all) {
        ASSERT_TRUE(State().Netlists().Item(name.toUpper())) << name.toStdString();
        EXPECT_EQ((*State().Netlists().Item(name.toUpper()))->NetlistName(), name);
    }
}

TEST_F(NetlistSwap, ClosingTheCompileWindowEndsTheTestCompile) {
    // netlistType 1 with code BLOCK1 makes this the manual netlist whose code the saved collection
    // is checked against.
    std::shared_ptr<CNetList> manual = AddNetlistData(QStringLiteral("MANUAL NETLISTS"));
    manual->netlistType = 1;
    Row(*manual->CodeTable, {"BLOCK1", "BEEP", ""});
    AddNetlistData(QStringLiteral("Other"));
    SelectTestCompileNetlists();
    EXPECT_TRUE(
        IsManualCode(QStringLiteral("BLOCK1"), TestCompileScratch::Current().SavedNetlists));
    {
        // No control can be made here: the window says so and closes on OK.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Compilation Failed!"));
        frmCompiler w(1);
        w.show();
        // OK on this window reports the failure, and closing it puts back all three netlists, so
        // BLOCK1 is again manual code in the live document.
        w.cmdOK_Click();
    }
    EXPECT_EQ(State().Netlists().Count(), 3);
    EXPECT_TRUE(IsManualCode(QStringLiteral("BLOCK1")));
}

}  // namespace
