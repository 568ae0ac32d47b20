// The customer edition's test compile end to end: preparation, the chosen netlists, and the
// compile window's run against the real compiler library.
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "CompileWindowFixture.h"
#include "HarnessRows.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "ShownTestCompileChecks.h"
#include "StageRecorder.h"
#include "compile/CompileSource.h"
#include "compile/modTestCompile.h"
#include "compile/windows/modTestCompileCommand.h"
#include "document/modSupportLoaders.h"
#include "model/CAssemblyOrderList.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetlistInfoList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"

namespace {

// Loads the real compiler library from the build's binary folder, plus the system sequence list
// that preparation reads.
class TestCompileRun : public CompileWindowTest {
protected:
    void SetUp() override {
        SetUpFor(QStringLiteral(VORN_BIN_DIR "/libWVComp.so"));
        ASSERT_TRUE(LoadSystemSequenceList());
    }

    // Each netlist gets its own first point number (1 for MAIN, then 11, 21, 31).
    static void Harness(CNetList& netlist, const char* connector, const char* wire, int first) {
        HarnessRows::TwoPins(netlist, connector, wire, first);
    }

    // The document's netlists after the run, used to check what the window handed back.
    static QStringList NetlistNames() {
        QStringList names;
        for (const auto& netlist : State().Netlists()) names << netlist->NetlistName();
        return names;
    }
};

TEST_F(TestCompileRun, PreparedDocumentCompilesAndGetsItsNetlistsBack) {
    // MAIN's sequence tests MAIN, runs macro block 2 over "ANY" and ends. F1 selects NET1 and
    // NET2, and NET3 is placed but never selected.
    Harness(*main, "J1", "W1", 1);
    int point = 11;
    for (const char* name : {"NET1", "NET2", "NET3"}) {
        std::shared_ptr<CNetList> n = AddNetlistData(QString::fromLatin1(name));
        Harness(*n, "J2", "W2", point);
        point += 10;
    }
    Row(*main->SequenceTable, {"1", "TEST", "MAIN"});
    Row(*main->SequenceTable, {"2", "MBEGIN", "2"});
    Row(*main->SequenceTable, {"3", "TEST", "ANY"});
    Row(*main->SequenceTable, {"4", "MEND", ""});
    Row(*main->SequenceTable, {"5", "END", ""});
    Document& document = State();
    document.FeatureCodes().Add("F1,NET1,NET2");
    document.AssemblyOrder().Add("NET2", true);
    document.AssemblyOrder().Add("NET1", true);
    document.AssemblyOrder().Add("NET3", true);
    for (const char* name : {"NET1", "NET2", "NET3"}) {
        document.NetlistInfos().Add(name, "P", "S", 2, true);
    }

    CompileSource source = CompileSource::Test(State());
    ASSERT_EQ(CheckCustomerData(State()), MissingCustomerData::None);
    ASSERT_TRUE(PrepareTestCompile(source));
    QStringList sequence;
    const RecordArray& prepared = source.MainTable<CSequenceTable>()->gridarray;
    for (int r = 1; r <= prepared.RowCount(); ++r) {
        sequence << prepared.At(r, CSequenceTable::colParameter).ToString();
    }
    // Preparation replaced the block with one TEST row per selected netlist, in assembly order
    // (NET2 before NET1). The MBEGIN and MEND rows are gone, and END's empty parameter closes the
    // list.
    EXPECT_EQ(sequence, QStringList({"MAIN", "NET2", "NET1", ""}));
    source.ChooseNetlists(source.NetlistNames());
    QStringList chosen;
    for (const auto& netlist : source.Netlists()) chosen << netlist->NetlistName();
    // NET3 is not chosen, and the chosen order MAIN, NET1, NET2 differs from the sequence order.
    EXPECT_EQ(chosen, QStringList({"MAIN", "NET1", "NET2"}));
    auto w = Run(std::move(source));
    EXPECT_TRUE(w->ProgramWritten()) << w->StatusText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/harness a.bin")));
    // OK closes the window, and afterwards the document again holds all four netlists, including
    // NET3, which stayed out of the compile.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(NetlistNames(), QStringList({"MAIN", "NET1", "NET2", "NET3"}));
    EXPECT_TRUE(State().Netlists().Item(QStringLiteral("NET3")) != nullptr);
}

// A preparation that fails ends the command at its critical box, before any compile window;
// the netlists it was handed stay for the next.
TEST_F(TestCompileRun, FailedPreparationShowsItsBoxThroughTheCommand) {
    Harness(*main, "J1", "W1", 1);
    std::shared_ptr<CNetList> n = AddNetlistData(QStringLiteral("NET1"));
    Harness(*n, "J2", "W2", 11);
    // MBEGIN has no MEND, which is the case the expected critical box reports.
    Row(*main->SequenceTable, {"1", "MBEGIN", "2"});
    Row(*main->SequenceTable, {"2", "TEST", "ANY"});
    Document& document = State();
    document.FeatureCodes().Add("F1,NET1");
    document.AssemblyOrder().Add("NET1", true);
    document.NetlistInfos().Add("NET1", "P", "S", 2, true);

    PromptScript prompts;
    prompts.ExpectMessage(
        MsgResult::OK,
        QStringLiteral("All 'MBEGIN' sequence commands donnot have a matching 'MEND' command."),
        MsgIcon::Critical);
    QStringList texts;
    StageRecorder stages(texts);
    Collection<QString> names;
    names.Add(QStringLiteral("NET1"));
    // The stages still end with "Finished", but "Compiling Data" never appears and no program file
    // is written. missing stays None because the customer data was complete.
    const TestCompileOutcome outcome =
        RunTestCompile(document, nullptr, stages, names, libraries, Context());
    EXPECT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_FALSE(texts.contains(QStringLiteral("Compiling Data")))
        << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.last(), QStringLiteral("Finished"));
    EXPECT_EQ(outcome.missing, MissingCustomerData::None);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/harness a.bin")));
}

}  // namespace
