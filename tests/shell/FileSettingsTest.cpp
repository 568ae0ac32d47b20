// File Settings and the privilege login, as real dialogs offscreen on a real main window, with
// the settings store in a temporary folder and scripted prompts.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

#include "DialogScript.h"
#include "ScopedFixedClock.h"
#include "ShellTestSupport.h"
#include "StandInRoot.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "document/modOpenClose.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"
#include "platform/Clock.h"
#include "platform/PasswordHash.h"
#include "shell/LoginThrottle.h"
#include "shell/frmPrivilege.h"
#include "shell/frmSettings.h"

namespace {

// The default password, kept out of the sources in the clear (ROT13).
QString DefaultPassword() {
    QString text = QStringLiteral("TYBJZVAG");
    for (QChar& c : text) c = QChar(u'A' + (c.unicode() - u'A' + 13) % 26);
    return text;
}

CParamList& Params() { return State().ParamList(); }
void Set(const char* name, const Variant& value) { Params().SetVal(name, value); }
Variant Val(const char* name) { return Params().Val(name); }

// Answers the login that Alt+H opens.
void LogIn(const QString& user, const QString& password) {
    OnDialog<frmPrivilege>([user, password](frmPrivilege& d) {
        QTest::keyClicks(d.txtUsername(), user);
        QTest::keyClicks(d.txtPassword(), password);
        QTest::keyClick(d.txtPassword(), Qt::Key_Return);
    });
}

class FileSettings : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseStubTableForms();
        session_->Show();
        QString path = CopyFixture("empty.qvf", "SET.qvf");
        OpenDocument(path, false);
        ASSERT_TRUE(State().DocumentOpen);
        State().DocumentModified = false;
    }
    void TearDown() override {
        dialog_.reset();
        ShellTest::TearDown();
    }
    frmSettings& Open() {
        dialog_ = std::make_unique<frmSettings>(W());
        ShowActive(dialog_.get());
        return *dialog_;
    }
    template <class T = QWidget>
    T* C(const char* name) {
        return Child<T>(dialog_.get(), name);
    }
    QLineEdit* Box(const char* name) { return C<QLineEdit>(name); }
    // Types `text` over the box's text (its tab shown first).
    void Type(QLineEdit* box, const QString& text) {
        auto* tabs = C<QTabWidget>("tabSetup");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void AddSwitchRow() {
        CSwitchesTable& switches = *State().CurrentNetlist->SwitchesTable;
        ASSERT_TRUE(switches.gridarray.ReDim(1, switches.gridarray.ColumnCount()));
    }
    void ShowTab(int index) { ClickTab(dialog_.get(), index); }

    std::unique_ptr<frmSettings> dialog_;
};

TEST_F(FileSettings, AllowFlagsOfZeroDisableTheirOptionsUntilALogin) {
    const char* allowed[] = {"UpperCaseAllowed", "SeqBuildAllowed", "CompWarningsAllowed",
                             "ManualNetAllowed", "LampPinAllowed",  "GridLocationAllowed",
                             "SwitchesAllowed"};
    const char* options[] = {"UpperCase", "SeqBuild",     "CompWarnings", "ManualNet",
                             "LampPin",   "GridLocation", "Switches"};
    for (int i = 0; i < frmSettings::kRestricted; ++i) {
        Set(allowed[i], Variant(int16_t(0)));
        // Every other option on, so the disabled box shows the stored value either way.
        if (i != 3) Set(options[i], Variant(int16_t(i % 2)));
    }
    frmSettings& d = Open();
    for (int i = 0; i < frmSettings::kRestricted; ++i) {
        SCOPED_TRACE(options[i]);
        EXPECT_FALSE(d.Option(i)->isEnabled());
        EXPECT_EQ(d.Option(i)->isChecked(), i != 3 && i % 2 == 1);
        EXPECT_TRUE(d.AllowBox(i)->isHidden());
    }

    LogIn(QStringLiteral("ostreva"), DefaultPassword().toLower());
    QTest::keyClick(&d, Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(State().PrivilegeMode);
    for (int i = 0; i < frmSettings::kRestricted; ++i) {
        SCOPED_TRACE(options[i]);
        EXPECT_TRUE(d.Option(i)->isEnabled());
        EXPECT_FALSE(d.AllowBox(i)->isHidden());
        EXPECT_FALSE(d.AllowBox(i)->isChecked());
    }
    // Switch programming allowed again, and OK writes the flags and ends privilege mode.
    QTest::mouseClick(d.AllowBox(6), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(State().PrivilegeMode);
    EXPECT_EQ(Val("SwitchesAllowed"), Variant(int16_t(1)));
    EXPECT_EQ(Val("LampPinAllowed"), Variant(int16_t(0)));
}

TEST_F(FileSettings, AFailedLoginUnlocksNothing) {
    Set("LampPinAllowed", Variant(int16_t(0)));
    frmSettings& d = Open();
    LogIn(QStringLiteral("OSTREVA"), QStringLiteral("WRONG"));
    QTest::mouseClick(C<QPushButton>("cmdHotkey"), Qt::LeftButton);
    EXPECT_FALSE(State().PrivilegeMode);
    EXPECT_FALSE(d.Option(4)->isEnabled());
    EXPECT_FALSE(d.AllowBox(4)->isVisible());
}

TEST_F(FileSettings, TheLoginAnswersWhileTheWaitAfterAFailureLasts) {
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Set("LampPinAllowed", Variant(int16_t(0)));
    frmSettings& d = Open();
    LogIn(QStringLiteral("OSTREVA"), QStringLiteral("WRONG"));
    QTest::keyClick(&d, Qt::Key_H, Qt::AltModifier);
    ASSERT_FALSE(State().PrivilegeMode);
    // At once again: OK greyed for the wait, the window taking keys meanwhile.
    OnDialog<frmPrivilege>([&clock](frmPrivilege& login) {
        EXPECT_FALSE(login.cmdOK()->isEnabled());
        EXPECT_EQ(Child<QLabel>(&login, "lblWait")->text(), "Wait 1 s before the next attempt.");
        QTest::keyClicks(login.txtUsername(), "ostreva");
        QTest::keyClicks(login.txtPassword(), DefaultPassword());
        EXPECT_EQ(login.txtUsername()->text(), "ostreva");
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);
        EXPECT_TRUE(login.isVisible());
        clock.Set(Clock::Now().addSecs(1));
        EXPECT_TRUE(QTest::qWaitFor([&login] { return login.cmdOK()->isEnabled(); }, 5000));
        EXPECT_EQ(Child<QLabel>(&login, "lblWait")->text(), "");
        QTest::keyClick(login.txtPassword(), Qt::Key_Return);
    });
    QTest::mouseClick(C<QPushButton>("cmdHotkey"), Qt::LeftButton);
    EXPECT_TRUE(State().PrivilegeMode);
    EXPECT_TRUE(d.Option(4)->isEnabled());
}

TEST_F(FileSettings, SwitchRulesRefuseWhileSwitchesExist) {
    const QString noRemove = QStringLiteral("Can't Remove Switches setting while switches exist");
    const QString noChange =
        QStringLiteral("Can't change switch type setting while switches exist");
    {
        SCOPED_TRACE("switches present: unchecking is refused");
        Set("Switches", Variant(int16_t(1)));
        AddSwitchRow();
        Open();
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, noRemove, MsgIcon::Critical, "VORN-QEX");
        QTest::mouseClick(C<QCheckBox>("chkSwitches"), Qt::LeftButton);
        EXPECT_TRUE(C<QCheckBox>("chkSwitches")->isChecked());
        EXPECT_TRUE(C<QRadioButton>("optSwitchType1")->isEnabled());
    }
    {
        SCOPED_TRACE("switches present: another type is refused, the stored one is not");
        Set("SwitchType", Variant(int16_t(1)));
        Open();
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, noChange, MsgIcon::Critical);
        QTest::mouseClick(C<QRadioButton>("optSwitchType3"), Qt::LeftButton);
        EXPECT_TRUE(C<QRadioButton>("optSwitchType1")->isChecked());
        EXPECT_FALSE(C<QRadioButton>("optSwitchType3")->isChecked());
        QTest::mouseClick(C<QRadioButton>("optSwitchType1"), Qt::LeftButton);
    }
    {
        SCOPED_TRACE("a document with switch rows and Switches 0: refused as the dialog opens");
        Set("Switches", Variant(int16_t(0)));
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, noRemove, MsgIcon::Critical);
        Open();
        EXPECT_TRUE(C<QCheckBox>("chkSwitches")->isChecked());
    }
    {
        SCOPED_TRACE("no switches: the box unchecks and the types are disabled");
        State().CurrentNetlist->SwitchesTable->gridarray.Clear();
        Set("Switches", Variant(int16_t(1)));
        Open();
        QTest::mouseClick(C<QCheckBox>("chkSwitches"), Qt::LeftButton);
        EXPECT_FALSE(C<QCheckBox>("chkSwitches")->isChecked());
        for (const char* name : {"optSwitchType1", "optSwitchType2", "optSwitchType3"}) {
            EXPECT_FALSE(C<QRadioButton>(name)->isEnabled()) << name;
        }
    }
}

TEST_F(FileSettings, BoxesAreCheckedAsTheyAreLeft) {
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // "" when accepted
        const char* shown;    // the box's text afterwards
    };
    const Case cases[] = {
        {"txtStartLocationTestPoint", "3", "", "0-003"},
        {"txtStartLocationTestPoint", "16-000", "Invalid Test Pin Format or Number", ""},
        {"txtDwellTime", "0.1", "", "0.1"},
        {"txtDwellTime", "5", "", "5.0"},
        {"txtDwellTime", "0.26", "", "0.3"},
        {"txtDwellTime", "5.01", "Enter Value Between 0.1 - 5.0", "5.01"},
        {"txtDwellTime", "0.09", "Enter Value Between 0.1 - 5.0", "0.09"},
        {"txtDwellTime", "x", "Enter Positive Real Number", "x"},
        {"txtTestCurrent", "0.04", "", "0.04"},
        {"txtTestCurrent", "0.039", "Current Value Must Be Between 0.04 and 6", "0.039"},
        {"txtTestCurrent", "ab", "Enter Real Number", "ab"},
        {"txtTestVoltage", "12.001", "Voltage Value Must Be Between 2 and 12", "12.001"},
        {"txtTestVoltage", "3", "", "3.00"},
        {"txtThreshold", "10.5", "Voltage Value Must Be Between 0 and 10", "10.5"},
        {"txtTestResistance", "999", "Resistance Value Must Be Between 1000 and 5000", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        Open();
        QLineEdit* box = Box(c.box);
        Type(box, QString::fromLatin1(c.typed));
        const bool refused = *c.message != 0;
        PromptScript prompts;
        if (refused) {
            const bool pin = QByteArray(c.box) == "txtStartLocationTestPoint";
            prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.message),
                                  pin ? MsgIcon::None : MsgIcon::Exclamation, "VORN-QEX");
        }
        // Enter moves on like Tab.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box->hasFocus(), refused);
        if (refused) {
            EXPECT_EQ(box->selectedText(), box->text());
        }
    }
}

TEST_F(FileSettings, ResistanceFollowsTheScanSettings) {
    frmSettings& d = Open();
    QLineEdit* ohms = Box("txtTestResistance");
    EXPECT_EQ(ohms->text(), "1200");  // 5.00 V, 2.00 V, 2.00 mA
    ShowTab(1);
    for (auto [box, text] : {std::pair{"txtTestVoltage", "12"}, std::pair{"txtTestCurrent", ".04"},
                             std::pair{"txtThreshold", "0"}}) {
        Type(Box(box), QString::fromLatin1(text));
        QTest::keyClick(Box(box), Qt::Key_Tab);
    }
    EXPECT_EQ(Box("txtTestVoltage")->text(), "12.00");
    EXPECT_EQ(Box("txtTestCurrent")->text(), "0.04");
    EXPECT_EQ(ohms->text(), "299700");
    // Out of range, but refused only when the read-out itself is left.
    EXPECT_TRUE(ohms->hasFocus());
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Resistance Value Must Be Between 1000 and 5000");
    QTest::keyClick(ohms, Qt::Key_Tab);
    EXPECT_TRUE(ohms->hasFocus());
    (void)d;
}

TEST_F(FileSettings, AStoredCurrentOfZeroShowsNoResistance) {
    Set("TestCurrent", Variant(0.0));
    Open();
    EXPECT_EQ(Box("txtTestCurrent")->text(), "0.00");
    EXPECT_EQ(Box("txtTestResistance")->text(), "");
}

TEST_F(FileSettings, CancelChecksTheBoxButEscapeLeavesWithoutWriting) {
    State().PrivilegeMode = true;
    frmSettings& d = Open();
    ShowTab(1);
    Type(Box("txtDwellTime"), QStringLiteral("9"));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Enter Value Between 0.1 - 5.0");
        QTest::mouseClick(C<QPushButton>("cmdCancel"), Qt::LeftButton);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Box("txtDwellTime")->hasFocus());
    QTest::keyClick(Box("txtDwellTime"), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(State().PrivilegeMode);
    EXPECT_EQ(Val("DwellTime"), Variant(0.1));
    EXPECT_EQ(Val("CompLogMask"), Variant(int16_t(0)));
    EXPECT_FALSE(State().DocumentModified);
}

TEST_F(FileSettings, OkWithoutChangeWritesEveryValueInItsType) {
    Set("CompLogMask", Variant(int32_t(7)));
    Open();
    QTest::keyClick(dialog_.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(State().DocumentModified);
    EXPECT_EQ(Val("CompLogMask"), Variant(int32_t(0)));
    EXPECT_EQ(Val("TestVoltage"), Variant("5.00"));
    EXPECT_EQ(Val("TestCurrent"), Variant("2.00"));
    EXPECT_EQ(Val("Threshold"), Variant("2.00"));
    EXPECT_EQ(Val("DwellTime"), Variant(0.1f));
    EXPECT_EQ(Val("AutoStartTestPoint"), Variant("0-000"));
    EXPECT_EQ(Val("Group"), Variant(false));
    EXPECT_EQ(Val("SwitchType"), Variant(int16_t(1)));
    EXPECT_EQ(Val("LampPin"), Variant(int16_t(0)));
    // Allow flags are written only in privilege mode: this one kept its own type.
    EXPECT_EQ(Val("LampPinAllowed"), Variant(int16_t(1)));
}

TEST_F(FileSettings, AStoredSwitchTypeOutsideTheRangeSelectsNoneAndIsKept) {
    Set("SwitchType", Variant(int16_t(7)));
    Set("Switches", Variant(int16_t(1)));
    Open();
    for (const char* name : {"optSwitchType1", "optSwitchType2", "optSwitchType3"}) {
        EXPECT_FALSE(C<QRadioButton>(name)->isChecked()) << name;
    }
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(Val("SwitchType"), Variant(int16_t(7)));
}

TEST_F(FileSettings, TabChangeMovesTheFocusToTheFirstUsableControl) {
    struct Case {
        int seqAllowed;
        int warningsAllowed;
        const char* focus;
    };
    const Case cases[] = {{1, 1, "chkSequential"}, {0, 1, "chkCompiler"}, {0, 0, "txtDwellTime"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        Set("SeqBuildAllowed", Variant(int16_t(c.seqAllowed)));
        Set("CompWarningsAllowed", Variant(int16_t(c.warningsAllowed)));
        Open();
        ShowTab(1);
        EXPECT_EQ(QApplication::focusWidget(), C(c.focus));
        ShowTab(0);
        EXPECT_EQ(QApplication::focusWidget(), C("optGroup"));
    }
}

TEST_F(FileSettings, TabGoesDownTheLeftColumnThenDownTheRestrictions) {
    for (const char* allowed : {"GridLocationAllowed", "LampPinAllowed", "ManualNetAllowed",
                                "UpperCaseAllowed", "SwitchesAllowed", "Switches", "SwitchType"}) {
        Set(allowed, Variant(int16_t(1)));
    }
    Open();
    C("optWires")->setFocus();
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order.join(' ').toStdString(),
              "txtStartLocationTestPoint chkGrid chkLamp chkManualNet chkCase chkSwitches "
              "optSwitchType1");
}

TEST_F(FileSettings, ManualNetlistIsCreatedAndDeletedOnOk) {
    Open();
    QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
    ASSERT_TRUE(manual);
    EXPECT_EQ(State().CurrentNetlist, manual);
    EXPECT_EQ(W().TabCaption(W().TabStrip()->currentIndex()), kManualNetlistName);
    EXPECT_EQ(manual->netlistType, 1);
    EXPECT_TRUE(manual->FixtureTable->gridMain);
    EXPECT_TRUE(TableFormOf(manual->FixtureTable)->IsVisible());
    EXPECT_TRUE(TableFormOf(manual->CodeTable)->IsVisible());
    EXPECT_EQ(W().ActiveTableForm(), TableFormOf(manual->CodeTable));
    EXPECT_EQ(Val("ManualNet"), Variant(int16_t(1)));

    // Unchecking asks; Cancel keeps the box, OK lets it go and OK deletes the netlist.
    Open();
    {
        PromptScript prompts;
        const QString question =
            QStringLiteral("This action will delete the MANUAL NETLISTS table. Are you sure?");
        prompts.ExpectMessage(MsgResult::Cancel, question, MsgIcon::None);
        prompts.ExpectMessage(MsgResult::OK, question, MsgIcon::None);
        QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
        EXPECT_TRUE(C<QCheckBox>("chkManualNet")->isChecked());
        QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
        EXPECT_FALSE(C<QCheckBox>("chkManualNet")->isChecked());
    }
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(GetNetlist(kManualNetlistName));
    EXPECT_EQ(W().TabCount(), 1);
    EXPECT_EQ(Val("ManualNet"), Variant(int16_t(0)));
}

TEST_F(FileSettings, AManualNetlistBehindAClearedFlagIsTakenNotDoubled) {
    QString name = kManualNetlistName;
    ASSERT_TRUE(AddNetlist(name));
    Set("ManualNet", Variant(int16_t(0)));
    Open();
    QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(State().Netlists().Count(), 2);
    EXPECT_EQ(W().TabCount(), 2);
    EXPECT_EQ(GetNetlist(kManualNetlistName)->netlistType, 1);
}

TEST_F(FileSettings, FileMenuSettingsWritesWhatIsTyped) {
    OnDialog<frmSettings>([](frmSettings& d) {
        ClickTab(&d, 1);
        auto* dwell = Child<QLineEdit>(&d, "txtDwellTime");
        dwell->setFocus();
        dwell->selectAll();
        QTest::keyClicks(dwell, "0.5");
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(Item("mnuSettings")->isEnabled());
    Item("mnuSettings")->trigger();
    EXPECT_EQ(Val("DwellTime"), Variant(0.5f));
    EXPECT_TRUE(State().DocumentModified);
}

TEST_F(FileSettings, AFirstTestPointThatIsNoTestPointIsNeverStored) {
    struct Case {
        const char* trace;
        const char* stored;  // the document's value as the dialog opens
        bool typed;          // 99-999 typed and refused, then Ctrl+Tab to the other tab
    };
    const Case cases[] = {
        {"a typed point refused, then the Compiler tab by Ctrl+Tab", "0-000", true},
        {"a stored value that is no test point, shown empty", "16-000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        Set("AutoStartTestPoint", Variant(c.stored));
        OnDialog<frmSettings>([typed = c.typed](frmSettings& d) {
            auto* box = Child<QLineEdit>(&d, "txtStartLocationTestPoint");
            auto* tabs = Child<QTabWidget>(&d, "tabSetup");
            PromptScript prompts;
            // The keys go to the dialog only once it is the active window.
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            if (typed) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, "99-999");
                prompts.ExpectMessage(MsgResult::OK, "Invalid Test Pin Format or Number",
                                      MsgIcon::None, "VORN-QEX");
                QTest::keyClick(box, Qt::Key_Tab);
                prompts.ExpectMessage(MsgResult::OK, "Invalid Test Pin Format or Number");
                QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
            } else {
                prompts.ExpectMessage(MsgResult::OK, "Invalid Test Pin Format or Number");
                QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
            }
            // Refused: the dialog stays, the box on its tab with the focus.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text(), "");
            QTest::keyClicks(box, "1-5");
            QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        Item("mnuSettings")->trigger();
        EXPECT_EQ(Val("AutoStartTestPoint"), Variant("1-005"));
    }
}

// The wizard's template stores its method as the text True, as every Boolean parameter may be
// stored: the dialog shows the Group method, and OK without a change leaves the document, its
// modified mark and its table bar as they were.
TEST_F(FileSettings, OkWithoutAChangeLeavesAWizardDocumentAsItWas) {
    QString path = TestEnv::NewTempDir() + "/VORN Wizard.qvt";
    ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/data/vorn_def.qvt", path));
    OpenDocument(path, false);
    ASSERT_TRUE(State().DocumentOpen);
    ASSERT_EQ(Val("Group"), Variant("True"));
    State().DocumentModified = false;
    W().UpdateTableMenu();
    auto tableBar = [this] {
        QStringList shown;
        for (const char* key :
             {"Groups", "Connectors", "Wires", "Pins", "Splices", "Components", "Fixture"}) {
            if (QAction* button = Button(key); button && button->isVisible()) shown << key;
        }
        return shown;
    };
    const QStringList before = tableBar();
    EXPECT_TRUE(before.contains("Groups"));
    EXPECT_FALSE(before.contains("Wires"));

    OnDialog<frmSettings>([](frmSettings& d) {
        EXPECT_TRUE(Child<QRadioButton>(&d, "optGroup")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(&d, "optWires")->isChecked());
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    Item("mnuSettings")->trigger();
    EXPECT_FALSE(State().DocumentModified);
    EXPECT_EQ(Val("Group"), Variant("True"));
    EXPECT_EQ(tableBar(), before);

    // A real change is written, and the method read back as it was stored.
    OnDialog<frmSettings>([](frmSettings& d) {
        auto* wires = Child<QRadioButton>(&d, "optWires");
        QTest::mouseClick(wires, Qt::LeftButton, {}, QPoint(6, wires->height() / 2));
        ASSERT_TRUE(wires->isChecked());
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    Item("mnuSettings")->trigger();
    EXPECT_TRUE(State().DocumentModified);
    EXPECT_EQ(Val("Group"), Variant(false));
    EXPECT_TRUE(tableBar().contains("Wires"));
}

// The login itself: the pair is compared upper-cased and untrimmed against the stored hash.
// The clock stands still unless a test moves it; an administrator's file, when a test writes
// one, lies in a test folder standing in for its fixed place.
class PrivilegeLogin : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        systemFolder_ = TestEnv::NewTempDir() + "/VORN-QEX";
        QDir().mkpath(systemFolder_);
        systemFile_ = systemFolder_ + "/VORN-QEX.ini";
        previousSystemFile_ = SettingsStore::SystemFile();
        TestEnv::Settings().SetSystemFile(systemFile_);
    }
    void TearDown() override {
        TestEnv::Settings().SetSystemFile(previousSystemFile_);
        ShellTest::TearDown();
    }

    // Tries the pair once the wait of earlier failures is over, as a user who waits.
    bool TryLogin(const QString& user, const QString& password) {
        clock_.Set(Clock::Now().addMSecs(LoginThrottle::RemainingMs()));
        State().PrivilegeMode = false;
        LogIn(user, password);
        return frmPrivilege::Login(&W());
    }
    static QString SettingsText() {
        QFile file(SettingsStore::FilePath(QStringLiteral("VORN-QEX")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    // A privilege section naming `user` and the hash of `password` into the settings file at
    // `path` (replacing whatever is there).
    static void WritePair(const QString& path, const QString& user, const QByteArray& password,
                          int iterations = 1000) {
        QFile::remove(path);
        const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup("Privilege Mode");
        file.setValue("User Name", user);
        file.setValue("Password Salt", QString::fromLatin1(salt.toHex()));
        file.setValue("Password Iterations", QString::number(iterations));
        file.setValue("Password Hash",
                      QString::fromLatin1(Pbkdf2Sha256(password, salt, iterations).toHex()));
    }
    // The administrator's pair SHOPADMIN / brass key in the administrator's file.
    void WriteAdministratorsFile(int iterations = 1000) {
        WritePair(systemFile_, "SHOPADMIN", "BRASS KEY", iterations);
    }
    // The user's own settings naming the default user with a password of their own choosing.
    static void WriteUsersOwnPair() {
        WritePair(SettingsStore::FilePath("VORN-QEX"), "OSTREVA", "MINE");
    }
    // The login as it opens now.
    std::unique_ptr<frmPrivilege> OpenLogin() { return std::make_unique<frmPrivilege>(&W()); }

    ScopedFixedClock clock_{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    QString systemFolder_;
    QString systemFile_;
    QString previousSystemFile_;
};

TEST_F(PrivilegeLogin, TheDefaultPairInAnyCaseUnlocksAndNothingElseDoes) {
    const QString password = DefaultPassword();
    struct Case {
        QString user;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {"OSTREVA", password, true},
        {"ostreva", password.toLower(), true},
        {"OsTrEvA", password.left(3) + password.mid(3).toLower(), true},
        {" OSTREVA", password, false},       // not trimmed
        {"OSTREVA", password + " ", false},  // not trimmed
        {"OSTREVA", "", false},              // an empty password
        {"OSTREV", password, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + "/" + QString::number(c.password.size())).toStdString());
        EXPECT_EQ(TryLogin(c.user, c.password), c.accepted);
    }
    // The store holds the user name and the hash, never the password.
    const QString stored = SettingsText();
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Privilege Mode", "User Name"), "OSTREVA");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Privilege Mode", "Password Hash").size(), 64);
    EXPECT_FALSE(stored.contains(password, Qt::CaseInsensitive));
}

TEST_F(PrivilegeLogin, AnotherStoredHashMakesItsPasswordTheOneAccepted) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString app = QStringLiteral("VORN-QEX");
    const QString section = QStringLiteral("Privilege Mode");
    SettingsStore::SaveSetting(app, section, "Password Salt", salt.toHex());
    SettingsStore::SaveSetting(app, section, "Password Iterations", "1000");
    SettingsStore::SaveSetting(app, section, "Password Hash",
                               Pbkdf2Sha256("BRASS KEY", salt, 1000).toHex());
    EXPECT_TRUE(TryLogin("OSTREVA", "brass key"));
    EXPECT_FALSE(TryLogin("OSTREVA", DefaultPassword()));
}

TEST_F(PrivilegeLogin, EachFailureGreysOKForALongerWait) {
    // After 1, 2, 3, ... failures in a row.
    const int waits[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (int seconds : waits) {
        SCOPED_TRACE(seconds);
        ASSERT_FALSE(TryLogin("OSTREVA", "WRONG"));
        const QDateTime failed = Clock::Now();
        QSize greyedSize;
        {
            const auto login = OpenLogin();
            EXPECT_FALSE(login->cmdOK()->isEnabled());
            EXPECT_EQ(login->lblWait()->text(),
                      QString("Wait %1 s before the next attempt.").arg(seconds));
            greyedSize = login->sizeHint();
        }
        clock_.Set(failed.addMSecs(seconds * 1000 - 1));
        {
            const auto login = OpenLogin();
            EXPECT_FALSE(login->cmdOK()->isEnabled());
            EXPECT_EQ(login->lblWait()->text(), "Wait 1 s before the next attempt.");
        }
        clock_.Set(failed.addSecs(seconds));
        const auto login = OpenLogin();
        EXPECT_TRUE(login->cmdOK()->isEnabled());
        EXPECT_EQ(login->lblWait()->text(), "");
        // The window keeps its size as the wait ends.
        EXPECT_EQ(login->sizeHint(), greyedSize);
    }
    // An accepted login starts the count again.
    EXPECT_TRUE(TryLogin("OSTREVA", DefaultPassword()));
    EXPECT_TRUE(OpenLogin()->cmdOK()->isEnabled());
    EXPECT_FALSE(TryLogin("OSTREVA", "WRONG"));
    EXPECT_EQ(OpenLogin()->lblWait()->text(), "Wait 1 s before the next attempt.");
}

TEST_F(PrivilegeLogin, TheWaitOutlastsARestartWithTheUsersSettings) {
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(TryLogin("OSTREVA", "WRONG"));
    clock_.Set(Clock::Now().addSecs(1));
    const QString copied = TestEnv::NewTempDir();
    ASSERT_TRUE(QFile::copy(SettingsStore::FilePath("VORN-QEX"), copied + "/VORN-QEX.ini"));
    struct Case {
        const char* what;
        QString folder;  // the settings the program starts again with
        QString says;    // empty: no wait
    };
    const Case cases[] = {
        {"the user's settings", copied, "Wait 3 s before the next attempt."},
        {"settings deleted", TestEnv::NewTempDir(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnv::Settings().SetFolder(c.folder);
        StartSession();
        const auto login = OpenLogin();
        EXPECT_EQ(login->cmdOK()->isEnabled(), c.says.isEmpty());
        EXPECT_EQ(login->lblWait()->text(), c.says);
    }
}

TEST_F(PrivilegeLogin, TheWindowAnswersWhileThePasswordIsChecked) {
    // Enough rounds that the check outlasts the steps below by far.
    WriteAdministratorsFile(200000);
    State().PrivilegeMode = false;
    OnDialog<frmPrivilege>([](frmPrivilege& d) {
        QTest::keyClicks(d.txtUsername(), "shopadmin");
        QTest::keyClicks(d.txtPassword(), "brass key");
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
        // Still there, busy, and taking keys.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        EXPECT_EQ(d.cursor().shape(), Qt::BusyCursor);
        EXPECT_EQ(d.lblWait()->text(), "Checking the password...");
        QTest::keyClick(d.txtUsername(), Qt::Key_End);
        QTest::keyClicks(d.txtUsername(), "X");
        EXPECT_EQ(d.txtUsername()->text(), "shopadminX");
    });
    // The pair as it was when OK was pressed.
    EXPECT_TRUE(frmPrivilege::Login(&W()));
}

TEST_F(PrivilegeLogin, CraftedHashParametersAcceptNothing) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    struct Case {
        const char* what;
        QString iterations;
        int hashBytes;
    };
    const Case cases[] = {
        {"two thousand million rounds", "2000000000", 32},
        {"a hash of 100 bytes", "1000", 100},
        {"a hash of one byte", "1000", 1},
    };
    const QString app = QStringLiteral("VORN-QEX");
    const QString section = QStringLiteral("Privilege Mode");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::SaveSetting(app, section, "Password Salt", salt.toHex());
        SettingsStore::SaveSetting(app, section, "Password Iterations", c.iterations);
        // The hash of the password where it can be made quickly, else any bytes of that length.
        const QByteArray hash = c.iterations == "1000"
                                    ? Pbkdf2Sha256("BRASS KEY", salt, 1000, c.hashBytes)
                                    : QByteArray(c.hashBytes, 'x');
        SettingsStore::SaveSetting(app, section, "Password Hash", hash.toHex());
        EXPECT_FALSE(frmPrivilege::Accepts("OSTREVA", "brass key"));
    }
}

TEST_F(PrivilegeLogin, TheEnvironmentNeverMovesTheAdministratorsFile) {
    StandInRoot root;
    WriteAdministratorsFile();
    WriteUsersOwnPair();
    // A folder of the user's own holding a system-wide file with their password.
    const QString own = TestEnv::NewTempDir();
    QDir().mkpath(own + "/VORN-QEX");
    WritePair(own + "/VORN-QEX/VORN-QEX.ini", "OSTREVA", "MINE");
    struct Case {
        const char* what;
        std::optional<QString> dirs;  // XDG_CONFIG_DIRS; none: unset
    };
    const Case cases[] = {
        {"unset", std::nullopt},
        {"empty", ""},
        {"a missing folder", own + "/missing"},
        {"the user's own folder", own},
        {"the user's own folder before the usual one", own + ":/etc/xdg"},
    };
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dirs) {
            qputenv("XDG_CONFIG_DIRS", c.dirs->toLocal8Bit());
        } else {
            qunsetenv("XDG_CONFIG_DIRS");
        }
        EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
        EXPECT_TRUE(TryLogin("shopadmin", "brass key"));
    }
    qputenv("XDG_CONFIG_DIRS", before);
    // Without the administrator's file the user's own settings hold.
    QFile::remove(systemFile_);
    EXPECT_TRUE(TryLogin("OSTREVA", "mine"));
}

TEST_F(PrivilegeLogin, AnAdministratorsFileOthersMayChangeRefusesEveryLogin) {
    WriteUsersOwnPair();
    const QString above = QFileInfo(systemFolder_).path();
    const QString link = TestEnv::NewTempDir() + "/VORN-QEX.ini";
    struct Case {
        const char* what;
        std::function<void(StandInRoot&)> arrange;
        QString says;  // after the file's name; empty: the file is trusted
    };
    const Case cases[] = {
        {"the file writable by its group", [&](StandInRoot& r) { r.Own(systemFile_, 0, 0664); },
         "can be changed by others than root.\nAsk your administrator to let only root write "
         "it (chmod go-w " +
             systemFile_ + ")"},
        {"the file writable by all", [&](StandInRoot& r) { r.Own(systemFile_, 0, 0646); },
         "can be changed by others than root"},
        {"the file owned by a user", [&](StandInRoot& r) { r.Own(systemFile_, 1000, 0644); },
         "is not owned by root.\nAsk your administrator to give it to root (chown root " +
             systemFile_ + ")"},
        {"its folder writable by all", [&](StandInRoot& r) { r.Own(systemFolder_, 0, 0777); },
         "lies in the folder " + systemFolder_ + ", which others than root can change"},
        {"a folder above owned by a user", [&](StandInRoot& r) { r.Own(above, 1000, 0755); },
         "lies in the folder " + above + ", which is not owned by root"},
        {"the file unreadable", [&](StandInRoot& r) { r.RefuseReading(systemFile_); },
         "cannot be read: you are not allowed to read it.\nAsk your administrator to let every "
         "user read it (chmod a+r " +
             systemFile_ + ")"},
        {"a link to a file of the user's",
         [&](StandInRoot& r) {
             WritePair(link, "SHOPADMIN", "MINE");
             QFile::remove(systemFile_);
             QFile::link(link, systemFile_);
             r.Own(link, 1000, 0644);
         },
         "is not owned by root"},
        {"a folder above writable by all, sticky as /tmp",
         [&](StandInRoot& r) { r.Own(above, 0, 01777); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInRoot root;
        WriteAdministratorsFile();
        c.arrange(root);
        if (c.says.isEmpty()) {
            EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
            EXPECT_TRUE(TryLogin("shopadmin", "brass key"));
            continue;
        }
        PromptScript prompts;
        const QString message =
            "The privilege login is refused: the administrator's settings "
            "file " +
            systemFile_ + " " + c.says;
        prompts.ExpectMessage(MsgResult::OK, message).ExpectMessage(MsgResult::OK, message);
        EXPECT_FALSE(TryLogin("OSTREVA", "mine"));
        EXPECT_FALSE(TryLogin("shopadmin", "brass key"));
        // Refused before any comparison: no guess was made, so there is no wait.
        EXPECT_EQ(LoginThrottle::Failures(), 0);
    }
}

TEST_F(PrivilegeLogin, AFileOthersMayWriteIsRefusedAsTheSystemReportsIt) {
    WriteAdministratorsFile();
    QFile(systemFile_).setPermissions(QFile(systemFile_).permissions() | QFile::WriteOther);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "The privilege login is refused");
    EXPECT_FALSE(TryLogin("shopadmin", "brass key"));
}

TEST_F(PrivilegeLogin, EscapeLeavesThePrivilegeAsItWas) {
    State().PrivilegeMode = true;
    OnDialog<frmPrivilege>(
        [](frmPrivilege& d) { QTest::keyClick(d.txtUsername(), Qt::Key_Escape); });
    EXPECT_TRUE(frmPrivilege::Login(&W()));
}

}  // namespace
