// A PID import is all or nothing: a failed one leaves the document as it was, and a damaged
// file says what it lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <optional>

#include "DocumentTestAccess.h"
#include "PidImportFixture.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "model/DocumentAnnouncer.h"
#include "platform/NativeName.h"

using pidtest::CrLf;
using pidtest::Rows;
using pidtest::SetRows;

// --- all or nothing ---

namespace {

// Everything an import may change, as text: each netlist with its type, its tables' rows (all
// columns) and its fixture's link to MAIN, MAIN's directory, the current netlist, the tabs,
// every parameter, the modified mark and ChangedSinceCompile.
QStringList DocumentPicture() {
    Document& document = State();
    QStringList picture;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        picture << QStringLiteral("netlist %1 index %2 type %3")
                       .arg(netlist->NetlistName())
                       .arg(netlist->netlistIndex())
                       .arg(int(netlist->netlistType));
        for (int16_t index = 1; index <= 15; ++index) {
            const CTable* table = netlist->GetTable(index);
            if (!table || index == 13) continue;  // 13: the instruction list, no document data
            picture << QStringLiteral("  table %1: %2 rows")
                           .arg(index)
                           .arg(table->gridarray.RowCount());
            for (const QString& row : Rows(*table, 0, table->gridColumns - 1))
                picture << "    " + row;
        }
        picture
            << QStringLiteral("  fixture linked to MAIN: %1").arg(netlist->FixtureTable->gridMain);
        for (int row = 1; row <= netlist->gridarray.RowCount(); ++row) {
            picture << QStringLiteral("  directory %1|%2")
                           .arg(netlist->gridarray.At(row, 0).ToString(),
                                netlist->gridarray.At(row, 1).ToString());
        }
    }
    picture << "current " +
                   (document.CurrentNetlist() ? document.CurrentNetlist()->NetlistName() : "none");
    picture << "tabs " + HeadlessMainWindow::Installed().Tabs.join(u',');
    for (const std::shared_ptr<CParameter>& parameter : document.ParamList().m_list) {
        picture << QStringLiteral("parameter %1 = %2")
                       .arg(parameter->Name, parameter->Value.ToString());
    }
    picture << QStringLiteral("modified %1, changed since compile %2")
                   .arg(document.DocumentModified())
                   .arg(bool(document.ChangedSinceCompile()));
    return picture;
}

// The boxes of a script, and the document as it was when the first of them showed: what the
// windows behind it show.
class PictureAtTheBox : public PromptScript {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        if (!atTheBox) atTheBox = DocumentPicture();
        return PromptScript::ShowMessage(request);
    }
    std::optional<QStringList> atTheBox;
};

}  // namespace

// An import that stops part way takes nothing of the file: every table, netlist, tab,
// parameter and the document's marks are as they were, whatever had been read before the stop.
TEST_F(PidImportTest, AFailedImportLeavesTheDocumentAsItWas) {
    QStringList manyPins = {"[pins]"};
    for (int i = 1; i <= 5001; ++i) manyPins << QStringLiteral("J1 %1 W1").arg(i);
    struct Case {
        const char* what;
        QStringList lines;
        QString box;          // the failure box, or "" for a stop at the unknown section
        bool modifiedBefore;  // the document's modified mark before the import
    };
    const std::vector<Case> cases = {
        // MAIN's wires, a new tab and its pins are read before a splice number that is no number.
        {"a new tab, then a bad number",
         {"[wires]", "NEW 0 RED BLU 0", "[netlist]", "NEWTAB", "[pins]", "J9 1 NEW", "[splices]",
          "x W1"},
         "Failure reading PID file at [splices]",
         false},
        // The same section twice: the first one's rows are what comes back, not the second's.
        {"a section read twice, then a stop",
         {"[wires]", "A 0 RED BLU 0", "[wires]", "B 0 RED BLU 0", "[splices]", "1 W1", ""},
         "Failure reading PID file at [splices]",
         true},
        // Parameters, a connector's lamp, a fixture linked to MAIN and MAIN's shared tables.
        {"parameters, shared tables and a fixture link",
         {"[properties]", "PartNumber NEW", "Group True", "[header]", "C:\\x.pid", "[color]",
          "PINK 9", "[testparameter]", "1 1 1 1 1", "[connectors]", "J1 10 1 0 0 A1 -1 1-5",
          "[netlist]", "TAB1", "[fixture]", "main", "[switches]", "J1 S1 C1", "[sequence]",
          "x END"},
         "Failure reading PID file at [sequence]",
         false},
        // The manual netlist takes its type and code rows before a line naming no netlist.
        {"the manual netlist's type and codes",
         {"[netlist]", "MANUAL NETLISTS", "[nets]", "BLOCKA NET 1 2", "- NET 1"},
         "Failure reading PID file at [nets]",
         false},
        {"more rows than a table holds", manyPins, "Failure reading PID file at [pins]", false},
        {"the user stops at an unknown section",
         {"[wires]", "NEW 0 RED BLU 0", "[netlist]", "NEWTAB", "[bogus]", "x"},
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentTestAccess::OpenEmpty();
        NewDocument({"TAB1"});
        SetRows(*Main().WireTable, {{"W1", "RED", "BLU"}, {"W2", "GRN", "(none)"}});
        SetRows(*Main().PinTable, {{"J1", "1", "W1", "NONE"}});
        SetRows(*Main().SpliceTable, {{1, "W2"}});
        SetRows(*Main().MessageTable, {{1, "Hello"}});
        SetRows(*Main().ConnectorTable, {{"J1", 10, 0, 0, 0, ""}});
        SetRows(*GetNetlist("TAB1")->FixtureTable, {{"0-001", "J1", "1"}});
        QString tab = QStringLiteral("TAB1");
        ASSERT_TRUE(SelectNetlist(tab));
        State().ParamList().SetVal("PartNumber", Variant("OLD"));
        State().RestoreMarks(c.modifiedBefore, false);
        const QStringList before = DocumentPicture();

        PictureAtTheBox prompts;
        if (!c.box.isEmpty())
            prompts.ExpectMessage(MsgResult::OK, c.box, MsgIcon::Critical, kAbort);
        ScriptedImportDecisions stop;  // the user stops at a section the program does not know
        EXPECT_FALSE(ReadPidFile(pidtest::WriteFile("in.pid", CrLf(c.lines)), stop));
        EXPECT_EQ(stop.Asked(), c.box.isEmpty() ? QStringList{"section [bogus]"} : QStringList());
        EXPECT_EQ(DocumentPicture(), before);
        // A failure is told with the document already back: nothing of the file behind its box.
        if (!c.box.isEmpty()) {
            EXPECT_EQ(prompts.atTheBox, before);
        }
        EXPECT_TRUE(OpenState());
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
}

// An import into no document that fails leaves no document behind.
TEST_F(PidImportTest, AFailedImportIntoNoDocumentLeavesNone) {
    ASSERT_FALSE(State().MainNetlist());
    PromptScript prompts;
    ExpectFailure(prompts, "[splices]");
    EXPECT_FALSE(Import({"[wires]", "W1 0 RED BLU 0", "[netlist]", "TAB1", "[splices]", "x"}));
    EXPECT_FALSE(State().MainNetlist());
    EXPECT_FALSE(State().CurrentNetlist());
    EXPECT_FALSE(State().HasNetlists());
    EXPECT_EQ(Window().Tabs, QStringList{"MAIN"});
}

// A library of the program folder that the import needs and cannot load fails the import in
// words, as an open says it: the PID file is not at fault, and the document is as it was.
TEST_F(PidImportTest, ALibraryThatCannotBeLoadedIsTold) {
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    const auto restore = qScopeGuard([&] { qputenv("VORN_PROGRAM_DIR", saved); });
    const QString program = TestEnv::NewTempDir();
    qputenv("VORN_PROGRAM_DIR", QFile::encodeName(program));
    const QString folder = ShownName(program);
    struct Case {
        const char* name;
        QByteArray bytes;  // a folder at the name when empty
        QStringList says;  // what the failure's box holds
    };
    const Case cases[] = {
        {"VORN.DEV",
         QByteArray("DIODE") + QByteArray(21, ',') + "X\r\n",
         {"Failure reading PID file at Closing\nThe PID file is sound, but line 1 of the "
          "component library VORN.DEV in the program folder " +
          folder +
          " cannot be read. Put back the VORN.DEV that came with the program, then import the "
          "PID file again."}},
        {"VORN.MAC",
         {},
         {"Failure reading PID file at Closing\nThe PID file is sound, but VORN.MAC in the "
          "program folder " +
              folder + " could not be read: ",
          ". Import it again once the macro library can be read."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"VORN.SQI", "VORN.DEV", "VORN.MAC"}) {
            const QString path = program + "/" + name;
            QFile::remove(path);
            QDir(path).removeRecursively();
            if (QLatin1String(name) != QLatin1String(c.name)) {
                ASSERT_TRUE(QFile::copy(TestEnv::ProgramDir() + "/" + name, path));
            } else if (c.bytes.isEmpty()) {
                ASSERT_TRUE(QDir().mkdir(path));
            } else {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                            file.write(c.bytes) == c.bytes.size());
            }
        }
        DocumentTestAccess::OpenEmpty();
        NewDocument({"TAB1"});
        SetRows(*Main().WireTable, {{"W1", "RED", "BLU"}});
        const QStringList before = DocumentPicture();

        PromptScript prompts;
        if (c.bytes.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, c.name, MsgIcon::Exclamation,
                                  "Support File Not Available");
        }
        prompts.ExpectMessage(MsgResult::OK, c.says.front(), MsgIcon::Critical, kAbort);
        EXPECT_FALSE(Import({"[wires]", "W2 0 GRN BLU 0"}));
        ASSERT_FALSE(prompts.Boxes().empty());
        EXPECT_TRUE(prompts.Boxes().back().text.endsWith(c.says.back()));
        EXPECT_EQ(DocumentPicture(), before);
    }
}

// --- files that are not whole ---

// The import asks no question itself: what it cannot decide goes to the caller's decisions,
// whose answer it follows, and no box is shown.
TEST_F(PidImportTest, TheCallersDecisionsSteerTheImportWithoutABox) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool answer;
        bool read;
        QString asked;
        QStringList wires;
    };
    const QByteArray unknown = "[pinz]\r\nJ1 1 W1\r\n[wires]\r\nW1 0 RED BLU 0\r\n";
    const QByteArray cut = "[wires]\r\nW1 0 RED BLU 0\r\nW2 0 R";
    const Case cases[] = {
        {"an unknown section, gone past", unknown, true, true, "section [pinz]", {"W1|RED|BLU"}},
        {"an unknown section, stopped at",
         unknown,
         false,
         false,
         "section [pinz]",
         {"OLD|RED|BLU"}},
        {"a cut file, its rows taken", cut, true, true, "cut 3 [wires] 1", {"W1|RED|BLU"}},
        {"a cut file, refused", cut, false, false, "cut 3 [wires] 1", {"OLD|RED|BLU"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument();
        SetRows(*Main().WireTable, {{"OLD", "RED", "BLU"}});
        PromptScript prompts;  // fails on any box
        ScriptedImportDecisions decisions(c.answer);
        EXPECT_EQ(ReadPidFile(pidtest::WriteFile("in.pid", c.bytes), decisions), c.read);
        EXPECT_EQ(decisions.Asked(), QStringList{c.asked});
        EXPECT_EQ(Rows(*Main().WireTable, 0, 2), c.wires);
    }
}

// Pins the file gives a number beyond their connector's pin count are told as the Pins window
// tells a typed one, each with its section and line; the rows are imported.
TEST_F(PidImportTest, PinsBeyondTheirConnectorsPinCountAreTold) {
    NewDocument({"TAB1"});
    PromptScript prompts;
    prompts.ExpectMessage(
        MsgResult::OK,
        "This Pin Exceeds the Maximum Number of Pins defined for this Connector !\n"
        "[pins] line 3: pin 99 of J1, which has 16 pins.\n"
        "[endpoint] line 11: pin 3 of J2, which has 2 pins.\n"
        "The rows were imported: correct the pin in the Pins window, or the connector's pin "
        "count in the Connectors window, before you compile.",
        MsgIcon::None, "VORN Error - 20");
    ASSERT_TRUE(Import({"[pins]", "J1 16 W1", "J1 99 W2", "J1 A1 W3", "J7 50 W4", "[connectors]",
                        "J1 16 0 0 0 - -1 -1", "[netlist]", "TAB1", "[endpoint]", "J2 3 W5",
                        "[connectors]", "J2 2 0 0 0 - -1 -1"}));
    EXPECT_EQ(Main().PinTable->gridarray.RowCount(), 4);
    EXPECT_EQ(GetNetlist("TAB1")->PinTable->gridarray.RowCount(), 1);
}
