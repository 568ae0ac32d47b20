// The compile window end to end against the real compiler library, and its layout.
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CompileWindowFixture.h"
#include "PromptScript.h"
#include "WizardDouble.h"
#include "compile/CompilerControl.h"
#include "compile/IWizard.h"
#include "document/modSupportLoaders.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"
#include "model/modGlobals.h"
#include "platform/Clock.h"
#include "platform/widgets/Twips.h"

namespace {

class CompileWindow : public CompileWindowTest {
protected:
    void SetUp() override {
        SetUpFor(QStringLiteral(VORN_BIN_DIR "/libWVComp.so"));
        ASSERT_EQ(LoadSystemSequenceList(), 6);
    }

    // A harness of one connector with two pins on one wire, tested once.
    void SmallHarness() {
        Row(*main->ConnectorTable, {"J1", "2", "0"});
        Row(*main->FixtureTable, {"1-001", "J1", "1"});
        Row(*main->FixtureTable, {"1-002", "J1", "2"});
        Row(*main->WireTable, {"W1", "RED", ""});
        Row(*main->PinTable, {"J1", "1", "W1"});
        Row(*main->PinTable, {"J1", "2", "W1"});
        Row(*main->SequenceTable, {"1", "TEST", "MAIN"});
        Row(*main->SequenceTable, {"2", "END", ""});
    }

    QString File(const char* name) const { return dir + u'/' + QLatin1String(name); }
};

TEST_F(CompileWindow, CompilesTheDocumentBesideIt) {
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 20, 30));
    ScopedFixedClock clock(now);
    SmallHarness();
    SetModified(false);
    auto w = Run();
    const QString text = w->StatusText();
    EXPECT_TRUE(text.contains(QStringLiteral("Compiling: MAIN\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nWarnings: Turned Off\nErrors: 0")))
        << text.toStdString();
    for (const char* name : {"harness a.bin", "harness a.dgn", "Bimg.dgn"}) {
        EXPECT_TRUE(QFileInfo::exists(File(name))) << name;
    }
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(State().ChangedSinceCompile);
    EXPECT_EQ(State().LastCompileDate, Variant::FromDateTime(now).ToDate());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->WVComp(), nullptr);  // the control went with the window

    // A sequence naming a netlist that is not there: the old program is gone, none is made.
    Row(*main->SequenceTable, {"3", "TEST", "GHOST"});
    w = Run();
    EXPECT_TRUE(w->StatusText().startsWith(QStringLiteral("Compilation aborted.")));
    EXPECT_FALSE(QFileInfo::exists(File("harness a.bin")));
}

TEST_F(CompileWindow, DiagnosticsNameTheComponentSideOfTheLibrary) {
    SmallHarness();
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
        Row(*main->ComponentTable, {"DIODE", "1", c.wire1, c.wire2, "", "", "", "1"});
        auto w = Run();
        EXPECT_TRUE(w->StatusText().contains(QLatin1String(c.side)))
            << w->StatusText().toStdString();
    }

    // The names are message text only: the program is the same whatever the library calls
    // the sides.
    main->ComponentTable->gridarray.Clear();
    Row(*main->ComponentTable, {"DIODE", "1", "W1", "W1", "", "", "", "1"});
    auto program = [&] {
        auto w = Run();
        QFile f(File("harness a.bin"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << w->StatusText().toStdString();
        return f.readAll();
    };
    const QByteArray named = program();
    State().ComponentLibrary().Clear();
    State().ComponentLibrary().Add(CComponent{"DIODE", "A", "K", "D"});
    EXPECT_EQ(program(), named);
    EXPECT_FALSE(named.isEmpty());
}

TEST_F(CompileWindow, AMissingInstructionFileIsNamedByTheCompile) {
    const QByteArray saved = qgetenv("VORN_PROGRAM_DIR");
    const QString program = TestEnv::NewTempDir();
    qputenv("VORN_PROGRAM_DIR", program.toLocal8Bit());
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("VORN.SQI was not found"));
        ASSERT_EQ(LoadSystemSequenceList(), 6);
    }
    SmallHarness();
    auto w = Run();
    qputenv("VORN_PROGRAM_DIR", saved);
    const QString text = w->StatusText();
    EXPECT_TRUE(text.contains(QStringLiteral("VORN.SQI was not found in the program folder ") +
                              program + u'.'))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not currently exist"))) << text.toStdString();
}

TEST_F(CompileWindow, LayoutFollowsTheWindowSize) {
    SetTwipsDpiOverride(1440, 1440);  // one twip a pixel
    frmCompiler w(0);
    w.setFixedSize(8000, 5000);
    w.LayoutCompilerForm();
    const auto* ok = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    const auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("txtCompilerStatus"));
    EXPECT_EQ(ok->geometry(), QRect(3484, 4070, 1032, 372));
    EXPECT_EQ(box->geometry(), QRect(0, 106, 7650, 3884));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
    SetTwipsDpiOverride(0, 0);
}

TEST_F(CompileWindow, PlacedBesideTheWizard) {
    // 800 pixels of screen at 96 dots an inch are 12,000 twips.
    SetTwipsDpiOverride(96, 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(), 800);
    WizardDouble wizard;  // at Left 0, Width 4000
    IWizard::SetCurrent(&wizard);
    State().WizardMode = true;
    frmCompiler w(0);
    // Within a pixel (15 twips).
    EXPECT_NEAR(PixelsToTwipsX(w.x(), &w), 4100, 15);
    EXPECT_NEAR(PixelsToTwipsX(w.width(), &w), 7900, 15);
    IWizard::SetCurrent(nullptr);
    State().WizardMode = false;
    frmCompiler centred(0);
    EXPECT_NEAR(PixelsToTwipsX(centred.width(), &centred), 7000, 15);
    SetTwipsDpiOverride(0, 0);
}

}  // namespace
