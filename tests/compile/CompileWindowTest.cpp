// The compile window end to end against the real compiler library, and its layout.
#include <sys/resource.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include "CompileWindowFixture.h"
#include "FileRefusals.h"
#include "FixedSystemClock.h"
#include "PromptScript.h"
#include "ScopedFixedClock.h"
#include "ScopedScreen.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "WizardDouble.h"
#include "compile/CompileDiagnosis.h"
#include "compile/CompilerControl.h"
#include "compile/windows/IWizard.h"
#include "document/modSupportLoaders.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/NativeName.h"
#include "platform/widgets/Twips.h"

namespace {

class CompileWindow : public CompileWindowTest {
protected:
    void SetUp() override {
        // The real compiler library built beside the tests. The system sequence list must load
        // before any test compiles.
        SetUpFor(QStringLiteral(VORN_BIN_DIR "/libWVComp.so"));
        ASSERT_TRUE(LoadSystemSequenceList());
    }

    // A harness of one connector with two pins on one wire, tested once.
    void SmallHarness() {
        // Second column of the Connectors row is the pin quantity. The Fixture rows give J1's two
        // pins the test points 1-001 and 1-002, and the Sequence runs TEST MAIN, then END.
        Row(*main->ConnectorTable, {"J1", "2", "0"});
        Row(*main->FixtureTable, {"1-001", "J1", "1"});
        Row(*main->FixtureTable, {"1-002", "J1", "2"});
        Row(*main->WireTable, {"W1", "RED", ""});
        Row(*main->PinTable, {"J1", "1", "W1"});
        Row(*main->PinTable, {"J1", "2", "W1"});
        Row(*main->SequenceTable, {"1", "TEST", "MAIN"});
        Row(*main->SequenceTable, {"2", "END", ""});
    }

    // The program and the listing are written in the document's folder, and are named after the
    // document.
    QString File(const char* name) const { return dir + u'/' + QLatin1String(name); }
};

TEST_F(CompileWindow, CompilesTheDocumentBesideIt) {
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 20, 30));
    ScopedFixedClock clock(now);
    SmallHarness();
    // Cleared first, so the check below shows that the compile itself marks the document modified.
    SetModified(false);
    auto w = Run();
    const QString text = w->StatusText();
    EXPECT_TRUE(text.contains(QStringLiteral("Compiling: MAIN\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nWarnings: Turned Off\nErrors: 0")))
        << text.toStdString();
    // The program and the listing take the document's name, "harness a". Bimg.dgn is written
    // beside them.
    for (const char* name : {"harness a.bin", "harness a.dgn", "Bimg.dgn"}) {
        EXPECT_TRUE(QFileInfo::exists(File(name))) << name;
    }
    // The compiler's progress and listings stay in its diagnostic file.
    QFile listing(File("harness a.dgn"));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    const QString dgn = QString::fromLatin1(listing.readAll());
    for (const char* kind : {"STATUS - ", "DEBUG - "}) {
        EXPECT_TRUE(dgn.contains(QLatin1String(kind))) << kind;
        EXPECT_FALSE(text.contains(QLatin1String(kind))) << kind;
    }
    // A successful compile marks the document modified, clears its changed-since-compile flag and
    // records the clock's date as the compile date.
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(State().ChangedSinceCompile());
    EXPECT_EQ(State().LastCompileDate(), Variant::FromDateTime(now).ToDate());
    EXPECT_NE(w->findChild<CompilerControl*>(QStringLiteral("WVComp")), nullptr);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // The control went with the window.
    EXPECT_EQ(w->findChild<CompilerControl*>(QStringLiteral("WVComp")), nullptr);

    // A sequence naming a netlist that is not there: the old program is gone, none is made.
    Row(*main->SequenceTable, {"3", "TEST", "GHOST"});
    w = Run();
    EXPECT_TRUE(w->StatusText().startsWith(QStringLiteral("Compilation aborted.")));
    EXPECT_FALSE(QFileInfo::exists(File("harness a.bin")));
}

// One compile reads one clock, the system's, and no variable of the environment: the program's
// header carries the minute the document records as its compile date.
TEST_F(CompileWindow, TheProgramAndTheDocumentTellOneCompileTime) {
    const FixedSystemClock clock("2026-12-12 10:20:30");
    // A different time is put in the environment while the system clock is fixed. It is only unset
    // after Run returns, so the whole compile sees it.
    qputenv("WVCOMP_TEST_CLOCK", "1999-01-02 03:04:05");
    SmallHarness();
    auto w = Run();
    qunsetenv("WVCOMP_TEST_CLOCK");
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 20, 30));
    EXPECT_EQ(State().LastCompileDate(), Variant::FromDateTime(now).ToDate());
    QFile program(File("harness a.bin"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly)) << w->StatusText().toStdString();
    // The header holds at least 26 bytes, and the two words checked sit at offsets 22 and 24.
    const QByteArray header = program.read(26);
    ASSERT_EQ(header.size(), 26);
    // Words are stored high byte first: the bytes 0x02 and 0x8A give 650.
    const auto word = [&header](int at) {
        return quint16(quint8(header[at]) << 8 | quint8(header[at + 1]));
    };
    // (day * 16 + month) * 128 + years since 1980, then minute * 32 + hour.
    EXPECT_EQ(word(22), (12 * 16 + 12) * 128 + (2026 - 1980));
    // Minute 20 and hour 10 give 20 * 32 + 10 = 650.
    EXPECT_EQ(word(24), 20 * 32 + 10);
}

// The run changes the document in one batch: a key the user types into a table while it runs
// (here as the window paints its first line) reaches the table only once the run is over.
TEST_F(CompileWindow, InputWaitsUntilTheRunIsOver) {
    SmallHarness();
    QLineEdit cell;  // a wire's colour being typed
    cell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    auto w = std::make_unique<frmCompiler>(CompileSource::Program(State()), libraries, Context());
    std::optional<QString> statusAtEdit;
    // The handler records the status text at the moment the key reaches the cell, then writes the
    // typed text into the Wire table's base-colour column.
    QObject::connect(&cell, &QLineEdit::textEdited, [&](const QString& text) {
        statusAtEdit = w->StatusText();
        main->WireTable->gridarray.Set(1, CWireTable::colBaseColor, Variant(text));
    });
    auto* status = w->findChild<QPlainTextEdit*>(QStringLiteral("txtCompilerStatus"));
    ASSERT_NE(status, nullptr);
    bool typed = false;
    // On the first change of the status box, a G key press is posted to the cell. A posted event
    // is delivered only when the event loop runs. If the run let events through part-way, the edit
    // would land before the totals were written.
    QObject::connect(status, &QPlainTextEdit::textChanged, [&] {
        if (typed) return;
        typed = true;
        QCoreApplication::postEvent(
            &cell, new QKeyEvent(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("G")));
    });
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CompileRunOver(*w); }, 20000));
    ASSERT_TRUE(typed);
    EXPECT_TRUE(w->StatusText().endsWith(QStringLiteral("Errors: 0")));
    // The posted key may still be waiting once the run is over, so the test waits for it to
    // arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusAtEdit.has_value(); }));
    // The totals are the run's last words.
    EXPECT_TRUE(statusAtEdit->endsWith(QStringLiteral("Errors: 0")))
        << "the key reached the table while the run was going on";
    EXPECT_EQ(main->WireTable->gridarray.At(1, CWireTable::colBaseColor).ToString(), "G");
}

TEST_F(CompileWindow, DiagnosticsNameTheComponentSideOfTheLibrary) {
    SmallHarness();
    // The component's two sides have long names. The diagnostics below must quote them.
    State().ComponentLibrary().Add(
        CComponent{"DIODE", "Anode Circuit", "Cathode Circuit", "Diode (DIOM)"});
    // The wire without a pin is on the named side.
    const struct {
        const char* wire1;
        const char* wire2;
        const char* side;
    } cases[] = {
        {"W9", "W1", "Pin not found to output Anode Circuit DIO 1"},
        {"W1", "W9", "Pin not found to output Cathode Circuit DIO 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        main->ComponentTable->gridarray.Clear();
        // W9 has no row in the Pins table. Whichever side holds W9 is the one the message names:
        // the first wire column belongs to the anode side, the second to the cathode side.
        Row(*main->ComponentTable, {"DIODE", "1", c.wire1, c.wire2, "", "", "", "1"});
        auto w = Run();
        EXPECT_TRUE(w->StatusText().contains(QLatin1String(c.side)))
            << w->StatusText().toStdString();
    }

    // The names are message text only: the program is the same whatever the library calls
    // the sides. The clock is fixed, so that two compiles a second apart give the same header.
    const FixedSystemClock clock("2026-12-12 10:20:30");
    main->ComponentTable->gridarray.Clear();
    // Both ends are on W1, which has pins, so the compile succeeds and writes a program to
    // compare.
    Row(*main->ComponentTable, {"DIODE", "1", "W1", "W1", "", "", "", "1"});
    // Each call runs a full compile and returns the program file's bytes. The window is destroyed
    // when the lambda returns.
    auto program = [&] {
        auto w = Run();
        QFile f(File("harness a.bin"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << w->StatusText().toStdString();
        return f.readAll();
    };
    const QByteArray named = program();
    State().ComponentLibrary().Clear();
    // The same component now has one-letter side names. Equal bytes show the names never reach the
    // program.
    State().ComponentLibrary().Add(CComponent{"DIODE", "A", "K", "D"});
    EXPECT_EQ(program(), named);
    EXPECT_FALSE(named.isEmpty());
}

TEST_F(CompileWindow, AMissingInstructionFileIsNamedByTheCompile) {
    // The previous program folder is kept so that it can be restored after the run.
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    const QString program = TestEnv::NewTempDir();
    // An empty folder stands as the program folder. Loading the list then prompts that VORN.SQI is
    // missing, and the prompt is answered OK. The load still reports success.
    qputenv("VORN_PROGRAM_DIR", program.toLocal8Bit());
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("VORN.SQI was not found"));
        ASSERT_TRUE(LoadSystemSequenceList());
    }
    SmallHarness();
    auto w = Run();
    qputenv("VORN_PROGRAM_DIR", saved);
    // The compile's status names the missing file and the full folder path, and adds that the file
    // does not currently exist.
    const QString text = w->StatusText();
    EXPECT_TRUE(text.contains(QStringLiteral("VORN.SQI was not found in the program folder ") +
                              program + u'.'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not currently exist"))) << text.toStdString();
}

// The compiler's lines that do not say their cause get one under them, in the compile window,
// worked out from the document; the listing keeps the compiler's lines alone.
TEST_F(CompileWindow, CompilerLinesThatDoNotSayWhyGetTheirCause) {
    using Mode = FileAccess::Mode;
    // The folder as the messages show it, which can differ from the path held in dir.
    const QString folder = ShownName(dir);
    // The compiler's own line, followed by the indent that opens the explanation beneath it.
    const QString outputLine = "ERROR - Writing character to binary file\n    ";
    const QString again = "    Correct these rows in the Pins table, then compile again.\n";
    const QString againOrConnector =
        "    Correct these rows in the Pins table, or the connector in the Connectors table, then "
        "compile again.\n";
    // The control cannot write its program whole, whoever runs the test: a limit on the size of
    // a file stands for what the system refuses.
    bool limitFiles = false;
    // This only sets a flag. The file-size limit is applied just around Run, so that setting up
    // the case and reading its results are not limited.
    auto blockOutput = [&] { limitFiles = true; };
    std::unique_ptr<FileRefusals> refusals;
    const struct {
        const char* what;
        std::function<void()> prepare;
        QString lines;  // the compiler's line, then ours
    } cases[] = {
        {"a folder that cannot be written to",
         [&] {
             blockOutput();
             // With writes to the folder refused as EACCES, the explanation speaks of a read-only
             // folder.
             refusals->Refuse(dir, Mode::Write, EACCES);
         },
         outputLine + "The folder " + folder +
             " cannot be written to: it is read-only for you. The program is made beside the "
             "document: use Save As to save the document in a folder of your own, then compile "
             "again.\n"},
        {"a full disk",
         [&] {
             blockOutput();
             // ENOSPC turns the same compiler line into a full-disk explanation.
             refusals->Refuse(dir, Mode::Write, ENOSPC);
         },
         outputLine + "The disk that holds the folder " + folder +
             " is full. Free some space on it and compile again, or use Save As to save the "
             "document on another disk and compile it there.\n"},
        {"no reason the system tells", blockOutput,
         outputLine + "The program file harness a.bin could not be made in the folder " + folder +
             ". The program is made beside the document: use Save As to save the document in a "
             "folder of your own, then compile again.\n"},
        {"a label job of more lines than a label command takes",
         [&] {
             const QString labels = dir + "/labels";
             QDir().mkpath(labels);
             TestSessionObjects::Get().folders.SetPath(UserFolders::Labels, SystemPath(labels));
             QFile job(labels + "/BIG.EJF");
             ASSERT_TRUE(job.open(QIODevice::WriteOnly));
             // 99 lines is one more than the 98 the message allows.
             for (int line = 1; line <= 99; ++line)
                 job.write("T LINE " + QByteArray::number(line) + "\r\n");
             Row(*main->SequenceTable, {"3", "PLABEL", "BIG"});
         },
         "UNDEFINED TYPE - EJF input file too large\n    The label job " + dir +
             "/labels/BIG.EJF is more than one label command takes: at most 98 lines of label "
             "data. Shorten the job in the label program, then compile again.\n"},
        {"an empty Sequence", [&] { main->SequenceTable->gridarray.Clear(); },
         "ERROR - Sequence Output\n    MAIN's Sequence has no steps, so the program would test "
         "nothing. Open it with Sequence > Show (Ctrl+F12) and enter a first step, such as the "
         "command TEST with the parameter MAIN (a full test of the MAIN netlist), then compile "
         "again.\n"},
        {"a wire with one end",
         [&] {
             // Row 3 because SmallHarness puts its two Pins rows first. W17's only end is J2 pin
             // 1.
             Row(*main->PinTable, {"J2", "1", "W17"});
         },
         "ERROR - Wire W17 not found as a pair in Pins table to solve Net\n    Wire W17 has one "
         "end only in the Pins table of netlist MAIN: J2 pin 1 (row 3).\n" +
             again},
        {"wires between two pins that the compile leaves out",
         [&] {
             // W17 has one end. W18 runs to J4, which is not in the Connectors table. The summary
             // line names both wires in one sentence.
             Row(*main->PinTable, {"J2", "1", "W17"});
             Row(*main->PinTable, {"J2", "3", "W18"});
             Row(*main->PinTable, {"J4", "1", "W18"});
         },
         "ERROR - Simple Nets\n    Wires W17 and W18 of netlist MAIN, each running from one pin "
         "straight to another, were not written into the program: the errors above say what "
         "stopped them.\n"},
        {"a wire between two pins that the compile leaves out",
         [&] {
             Row(*main->PinTable, {"J2", "1", "W17"});
         },
         "ERROR - Simple Nets\n    Wire W17 of netlist MAIN, which runs from one pin straight "
         "to another, was not written into the program: the errors above say what stopped "
         "it.\n"},
        {"two wires on one pin",
         [&] {
             // J2 pin 2 holds both W17 (row 4) and W18 (row 5). The explanation points to the
             // other wire on the same pin.
             Row(*main->PinTable, {"J2", "1", "W17"});
             Row(*main->PinTable, {"J2", "2", "W17"});
             Row(*main->PinTable, {"J2", "2", "W18"});
         },
         "ERROR - Wire W18 not found as a pair in Pins table to solve Double\n    Wire W18 has "
         "one end only in the Pins table of netlist MAIN: J2 pin 2 (row 5).\n    Pin 2 of J2 "
         "also holds wire W17 (row 4): two wires on one pin.\n" +
             again},
        {"a wire on a pin of two wires that the compile leaves out",
         [&] {
             Row(*main->PinTable, {"J2", "1", "W17"});
             Row(*main->PinTable, {"J2", "2", "W17"});
             Row(*main->PinTable, {"J2", "2", "W18"});
         },
         "ERROR - Double Chains\n    Wire W18 of netlist MAIN, which ends on a pin that holds "
         "more wires, was not written into the program: the errors above say what stopped "
         "it.\n"},
        {"a pin beyond the connector's pins",
         [&] {
             Row(*main->PinTable, {"J2", "1", "W17"});
             // J2 has the 16 pins set up before every case, so pin 99 is beyond them.
             Row(*main->PinTable, {"J2", "99", "W17"});
         },
         "ERROR - Conn. J2 Pin 99 not found in Fix. table to output a Net\n    Pin 99 is beyond "
         "the 16 pins of J2 (Connectors table, row 2).\n    The Pins table of netlist MAIN puts "
         "wire W17 (row 4) on pin 99 of J2.\n" +
             againOrConnector},
        {"a connector without pins and without test points",
         [&] {
             // J3 becomes row 3 of the Connectors table, after J1 and J2, and its pin quantity is
             // 0.
             Row(*main->ConnectorTable, {"J3", "0", "0"});
             Row(*main->PinTable, {"J3", "1", "W20"});
             Row(*main->PinTable, {"J2", "5", "W20"});
         },
         "ERROR - Conn. J3 Pin 1 not found in Fix. table to output a Net\n    J3 has no pins "
         "(Pins Qty 0 in the Connectors table, row 3).\n    The Pins table of netlist MAIN puts "
         "wire W20 (row 3) on pin 1 of J3.\n" +
             againOrConnector},
        {"a connector missing from the Connectors table",
         [&] {
             // J4 has no Connectors row at all, so the explanation says it is missing.
             Row(*main->PinTable, {"J4", "1", "W20"});
             Row(*main->PinTable, {"J2", "5", "W20"});
         },
         "ERROR - Conn. J4 Pin 1 not found in Fix. table to output a Net\n    J4 is not in the "
         "Connectors table.\n    The Pins table of netlist MAIN puts wire W20 (row 3) on pin 1 "
         "of J4.\n" +
             againOrConnector},
        {"a connector with pins the Fixture table leaves out",
         [&] {
             Row(*main->ConnectorTable, {"J3", "4", "0"});
             // 4 pins with 1 test point leave 3 unconnected, matching the compiler's count.
             Row(*main->FixtureTable, {"1-030", "J3", "1"});
         },
         "ERROR - Conn. J3 entries not found in Fix. table to output 3 Uncon. pins\n    J3 has 4 "
         "pins (Connectors table, row 3), and the Fixture table gives only 1 of them a test "
         "point; the program tests each pin without a wire from its test point. Give the other 3 "
         "pins of J3 test points in the Fixture table (or with AutoGen), then compile again.\n"},
        {"a connector the Fixture table leaves out",
         [&] {
             // None of the 12 pins has a Fixture row, so all 12 are counted.
             Row(*main->ConnectorTable, {"J3", "12", "0"});
         },
         "ERROR - Conn. J3 entries not found in Fix. table to output 12 Uncon. pins\n    J3 has 12 "
         "pins (Connectors table, row 3), and the Fixture table gives none of them a test point; "
         "the program tests each pin without a wire from its test point. Give the 12 pins of J3 "
         "test points in the Fixture table (or with AutoGen), then compile again.\n"},
        {"a connector with one pin the Fixture table leaves out",
         [&] {
             Row(*main->ConnectorTable, {"J3", "4", "0"});
             Row(*main->FixtureTable, {"3-001", "J3", "1"});
             Row(*main->FixtureTable, {"3-002", "J3", "2"});
             // 4 pins and 3 test points leave one pin. The wording turns singular: "the other
             // pin".
             Row(*main->FixtureTable, {"3-003", "J3", "3"});
         },
         "ERROR - Conn. J3 entries not found in Fix. table to output 1 Uncon. pins\n    J3 has 4 "
         "pins (Connectors table, row 3), and the Fixture table gives only 3 of them a test "
         "point; the program tests each pin without a wire from its test point. Give the other "
         "pin of J3 a test point in the Fixture table (or with AutoGen), then compile again.\n"},
        {"a connector of one pin the Fixture table leaves out",
         [&] {
             // A connector of one pin gets its own wording: "it no test point".
             Row(*main->ConnectorTable, {"J3", "1", "0"});
         },
         "ERROR - Conn. J3 entries not found in Fix. table to output 1 Uncon. pins\n    J3 has 1 "
         "pin (Connectors table, row 3), and the Fixture table gives it no test point; the "
         "program tests each pin without a wire from its test point. Give the pin of J3 a test "
         "point in the Fixture table (or with AutoGen), then compile again.\n"},
        {"a group pin with neither wire nor test point",
         [&] {
             // Warnings are on only for this case; each case starts with them off again. J3 pin 1
             // is in group GND but has neither a Pins row nor a Fixture row.
             State().ParamList().SetVal("CompWarnings", Variant(true));
             Row(*main->ConnectorTable, {"J3", "3", "0"});
             Row(*main->FixtureTable, {"3-002", "J3", "2"});
             Row(*main->FixtureTable, {"3-003", "J3", "3"});
             Row(*main->PinTable, {"J3", "2", "W20"});
             Row(*main->PinTable, {"J2", "5", "W20"});
             for (const char* pin : {"1", "2", "3"}) Row(*main->GroupTable, {"GND", "J3", pin});
         },
         "WARNING - Loopback occured while solving Group GND at Conn. J3 Pin 2\n    No wire makes "
         "this loop: J3 pin 1 (row 1) of group GND in the Groups table of netlist MAIN has "
         "neither a wire in the Pins table nor a row in the Fixture table, so no test point, and "
         "the compile took the group up again at J3 pin 2.\n    Give that pin a test point in the "
         "Fixture table (or with AutoGen), then compile again.\n"},
        {"a connector without pins that the compiler passes over",
         [&] {
             // J3 has no pins, yet it has a Fixture row and a Pins row. The compiler reports
             // nothing, so the explanation is added under "Compiling: MAIN".
             Row(*main->ConnectorTable, {"J3", "0", "0"});
             Row(*main->FixtureTable, {"1-030", "J3", "1"});
             Row(*main->PinTable, {"J3", "1", "W20"});
             Row(*main->PinTable, {"J2", "5", "W20"});
         },
         "Compiling: MAIN\n    Connector J3 has no pins (Pins Qty 0 in the Connectors table of "
         "netlist MAIN, row 3), yet the Pins table of netlist MAIN wires pin 1 (row 3). Enter its "
         "number of pins in the Connectors table, then compile again.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every table is emptied and rebuilt for each case, so that no case's rows reach the next
        // one.
        for (CTable* table : {static_cast<CTable*>(main->ConnectorTable.get()),
                              static_cast<CTable*>(main->FixtureTable.get()),
                              static_cast<CTable*>(main->PinTable.get()),
                              static_cast<CTable*>(main->GroupTable.get()),
                              static_cast<CTable*>(main->SequenceTable.get())}) {
            table->gridarray.Clear();
        }
        State().ParamList().SetVal("CompWarnings", Variant(false));
        main->WireTable->gridarray.Clear();
        SmallHarness();
        Row(*main->ConnectorTable, {"J2", "16", "0"});
        for (int pin = 1; pin <= 16; ++pin) {
            // Fixture points are padded to three digits: pin 7 gets "2-007".
            const QByteArray point = QString("2-%1").arg(pin, 3, 10, QChar('0')).toUtf8();
            const QByteArray number = QByteArray::number(pin);
            Row(*main->FixtureTable, {point.constData(), "J2", number.constData()});
        }
        // The wires the cases use are defined in the Wire table, so only the faults in the Pins
        // table are reported.
        for (const char* wire : {"W17", "W18", "W20"}) Row(*main->WireTable, {wire, "RED", ""});
        refusals.reset();
        // The old refusals are destroyed before new ones are made, so a refusal from one case
        // cannot reach the next.
        refusals = std::make_unique<FileRefusals>();
        limitFiles = false;
        c.prepare();
        rlimit size{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &size), 0);
        // SIGXFSZ is ignored, so writing past the limit makes the write fail instead of ending the
        // test process.
        const auto previousXfsz = std::signal(SIGXFSZ, SIG_IGN);
        if (limitFiles) {
            rlimit limited = size;
            // 100 bytes, far less than a whole program file.
            limited.rlim_cur = 100;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        auto w = Run();
        // The previous limit and signal handler are restored as soon as the run ends, before
        // anything else is written.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &size), 0);
        std::signal(SIGXFSZ, previousXfsz);
        const QString text = w->StatusText();
        EXPECT_TRUE(text.contains(c.lines)) << text.toStdString();
        // Every error the window counts has its line in it.
        int shown = 0;
        // Counts the lines that start an error. There must be at least as many as the number after
        // the last "Errors: ".
        for (const QString& line : text.split(u'\n')) {
            shown += line.startsWith(QLatin1String("ERROR - ")) ||
                     line.startsWith(QLatin1String("UNDEFINED TYPE - "));
        }
        EXPECT_GE(shown, text.section(QStringLiteral("Errors: "), -1).toInt());
        QFile listing(File("harness a.dgn"));
        ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
        const QString dgn = QString::fromLatin1(listing.readAll());
        // The lines this test adds (indented four spaces) must not appear in the listing, which
        // holds only the compiler's lines.
        for (const QString& line : c.lines.split(u'\n')) {
            if (line.startsWith(QLatin1String("    "))) {
                EXPECT_FALSE(dgn.contains(line.trimmed()));
            }
        }
    }
    refusals.reset();
}

// The wiring lines for what the compiler rarely reports but a Pins table can hold: more than
// two ends, no end, pins named by letters; other lines get nothing.
TEST_F(CompileWindow, WiringCausesReadThePinsTableAsItIs) {
    Row(*main->ConnectorTable, {"J2", "16", "0"});
    Row(*main->PinTable, {"J2", "1", "W17"});
    // Lower-case "j2" checks that the explanation quotes the table as written.
    Row(*main->PinTable, {"j2", "2", "W17"});
    Row(*main->PinTable, {"J2", "3", "W17"});
    Row(*main->PinTable, {"J2", "A", "W18"});
    const QString again = "    Correct these rows in the Pins table, then compile again.\n";
    const struct {
        const char* message;
        QString lines;
    } cases[] = {
        {"ERROR - Wire W17 not found as a pair in Pins table to solve Net",
         "    Wire W17 has 3 ends in the Pins table of netlist MAIN, where a wire has two: J2 pin "
         "1 (row 1), j2 pin 2 (row 2) and J2 pin 3 (row 3).\n" +
             again},
        {"ERROR - Wire W99 not found as a pair in Pins table to solve Double",
         "    Wire W99 has no end in the Pins table of netlist MAIN.\n" + again},
        {"ERROR - Wire W18 not found as a pair in Pins table to solve Net",
         "    Wire W18 has one end only in the Pins table of netlist MAIN: J2 pin A (row 4).\n" +
             again},
        {"ERROR - Conn. J2 Pin A not found in Fix. table to output a Net", ""},
        {"WARNING - Circuit information for Blk. J2 Pin 2 omitted due to ambiguity", ""},
    };
    // The diagnosis runs without a compile. Explain is given one compiler line and returns the
    // lines to add under it, or nothing when it has no cause to give.
    CompileDiagnosis diagnosis(FileAccess::Current());
    diagnosis.SetNetlist(main.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(diagnosis.Explain(QString::fromLatin1(c.message)), c.lines);
    }
    // No cause is left unreported after these lines.
    EXPECT_EQ(diagnosis.Unreported(), "");
}

TEST_F(CompileWindow, LayoutFollowsTheWindowSize) {
    // A twip is 1/1440 inch, so at 1440 dots an inch the geometry below reads directly in twips.
    const ScopedScreen screen(1440, 1440);  // one twip a pixel
    frmCompiler w(CompileSource::Program(State()), libraries, Context());
    w.setFixedSize(8000, 5000);
    w.LayoutCompilerForm();
    const auto* ok = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    const auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("txtCompilerStatus"));
    EXPECT_EQ(ok->geometry(), QRect(3484, 4070, 1032, 372));
    EXPECT_EQ(box->geometry(), QRect(0, 106, 7650, 3884));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(box->isReadOnly());
    // There is no close button: OK is the only way to close.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // It grows for a long result; it has no minimize button, closing is OK's.
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(CompileWindow, PlacedBesideTheWizard) {
    // 800 pixels of screen at 96 dots an inch are 12,000 twips.
    const ScopedScreen screen(96, 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(), 800);
    WizardDouble wizard;  // at Left 0, Width 4000
    IWizard::Install(&wizard);
    frmCompiler w(CompileSource::Program(State()), libraries, Context());
    // Within a pixel (15 twips).
    EXPECT_NEAR(PixelsToTwipsX(w.x(), &w), 4100, 15);
    EXPECT_NEAR(PixelsToTwipsX(w.width(), &w), 7900, 15);
    IWizard::Install(nullptr);
    frmCompiler centred(CompileSource::Program(State()), libraries, Context());
    // Without a wizard, the window keeps its designed width of 7000 twips.
    EXPECT_NEAR(PixelsToTwipsX(centred.width(), &centred), 7000, 15);
}

// A window stored maximized opens maximized, and returns to its designed size.
TEST_F(CompileWindow, StoredMaximizedReturnsToItsDesignedSize) {
    const ScopedScreen screen(96, 96);
    // A stored window state of "2" under "Compiler Results..." opens the window maximized.
    SettingsStore::SaveSetting(SettingsStore::kApplication, QStringLiteral("Compiler Results..."),
                               QStringLiteral("Window State"), QStringLiteral("2"));
    frmCompiler w(CompileSource::Program(State()), libraries, Context());
    w.show();
    EXPECT_TRUE(w.isMaximized());
    w.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 2000));
    EXPECT_NEAR(PixelsToTwipsX(w.width(), &w), 7000, 15);
    EXPECT_NEAR(PixelsToTwipsY(w.height(), &w), frmCompiler::kDesignHeight, 15);
    // The window owns a running compile, so the test waits for the run to end before the window
    // goes out of scope.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CompileRunOver(w); }, 20000));
}

}  // namespace
