// File Settings as a real dialog offscreen on a real main window, with the settings store in a
// temporary folder and scripted prompts.
#include "DocumentTestAccess.h"
#include "FileSettingsSupport.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionObjects.h"

namespace {

// Each test opens its own copy of the empty fixture with stub table forms and the main window
// shown. The document is then marked unmodified, so a test can see whether OK modified it.
class FileSettings : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseStubTableForms();
        session_->Show();
        QString path = CopyFixture("empty.qvf", "SET.qvf");
        SessionDocumentKeeper::Open(SystemPath(path), false);
        ASSERT_TRUE(OpenState());
        State().SetModified(false);
    }
    void TearDown() override {
        dialog_.reset();
        ShellTest::TearDown();
    }
    // Tests call this again and again. Each call builds a fresh dialog that reads the parameters
    // as they are at that moment, and the previous dialog is destroyed.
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
        // The tab that contains the box is made current first, because a box on a hidden tab
        // cannot take the focus.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void AddSwitchRow() {
        // One row in the current netlist's switch grid, with its columns kept, is enough for the
        // document to count as having switches.
        CSwitchesTable& switches = *State().CurrentNetlist()->SwitchesTable;
        ASSERT_TRUE(switches.gridarray.ReDim(1, switches.gridarray.ColumnCount()));
    }
    void ShowTab(int index) { ClickTab(dialog_.get(), index); }
    // The restricted options' boxes and their allow boxes, in the order their flags are written.
    QCheckBox* Option(int index) {
        // Indexes follow the allow and option arrays of the tests: 3 is the manual netlist, 4 the
        // lamp pin and 6 the switches.
        static const char* const names[] = {"chkCase",      "chkSequential", "chkCompiler",
                                            "chkManualNet", "chkLamp",       "chkGrid",
                                            "chkSwitches"};
        return C<QCheckBox>(names[index]);
    }
    QCheckBox* AllowBox(int index) {
        static const char* const names[] = {
            "chkAllowCase", "chkAllowSequential", "chkAllowCompiler", "chkAllowManualNet",
            "chkAllowLamp", "chkAllowGrid",       "chkAllowSwitches"};
        return C<QCheckBox>(names[index]);
    }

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
        EXPECT_FALSE(Option(i)->isEnabled());
        // Worked cases: i = 1 (SeqBuild) is checked, i = 3 (ManualNet) was never set so it is
        // unchecked, and i = 5 (GridLocation) is checked.
        EXPECT_EQ(Option(i)->isChecked(), i != 3 && i % 2 == 1);
        // Outside privilege mode the allow boxes are hidden.
        EXPECT_TRUE(AllowBox(i)->isHidden());
    }

    // The login answer is scripted first, then Alt+H opens the login. The default password is
    // accepted in lower case here.
    LogIn(QStringLiteral("ostreva"), DefaultPassword().toLower());
    QTest::keyClick(&d, Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(SessionObjects::Current().settings.PrivilegeMode);
    for (int i = 0; i < frmSettings::kRestricted; ++i) {
        SCOPED_TRACE(options[i]);
        EXPECT_TRUE(Option(i)->isEnabled());
        EXPECT_FALSE(AllowBox(i)->isHidden());
        EXPECT_FALSE(AllowBox(i)->isChecked());
    }
    // Switch programming allowed again, and OK writes the flags and ends privilege mode.
    QTest::mouseClick(AllowBox(6), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    EXPECT_EQ(Val("SwitchesAllowed"), Variant(int16_t(1)));
    // The allow flags left unchecked are written as 0, not left out.
    EXPECT_EQ(Val("LampPinAllowed"), Variant(int16_t(0)));
}

TEST_F(FileSettings, AFailedLoginUnlocksNothing) {
    Set("LampPinAllowed", Variant(int16_t(0)));
    Open();
    LogIn(QStringLiteral("OSTREVA"), QStringLiteral("WRONG"));
    // The hotkey button opens the same login as Alt+H.
    QTest::mouseClick(C<QPushButton>("cmdHotkey"), Qt::LeftButton);
    EXPECT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    EXPECT_FALSE(Option(4)->isEnabled());
    EXPECT_FALSE(AllowBox(4)->isVisible());
}

TEST_F(FileSettings, TheLoginAnswersWhileTheWaitAfterAFailureLasts) {
    // The clock stays fixed, so the wait after a failure ends only when the test moves the clock
    // on.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Set("LampPinAllowed", Variant(int16_t(0)));
    frmSettings& d = Open();
    LogIn(QStringLiteral("OSTREVA"), QStringLiteral("WRONG"));
    QTest::keyClick(&d, Qt::Key_H, Qt::AltModifier);
    ASSERT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    // At once again: OK greyed for the wait, the window taking keys meanwhile.
    OnDialog<frmPrivilege>([&clock](frmPrivilege& login) {
        EXPECT_FALSE(Child<QPushButton>(&login, "cmdOK")->isEnabled());
        EXPECT_EQ(Child<QLabel>(&login, "lblWait")->text(), "Wait 1 s before the next attempt.");
        QTest::keyClicks(Child<QLineEdit>(&login, "txtUsername"), "ostreva");
        QTest::keyClicks(Child<QLineEdit>(&login, "txtPassword"), DefaultPassword());
        EXPECT_EQ(Child<QLineEdit>(&login, "txtUsername")->text(), "ostreva");
        QTest::keyClick(Child<QLineEdit>(&login, "txtPassword"), Qt::Key_Return);
        // Return while OK is greyed does nothing, and the login stays open.
        EXPECT_TRUE(login.isVisible());
        // Moving the fixed clock on one second ends the wait. qWaitFor gives the dialog up to five
        // real seconds to notice and enable OK.
        clock.Set(Clock::Now().addSecs(1));
        EXPECT_TRUE(QTest::qWaitFor(
            [&login] { return Child<QPushButton>(&login, "cmdOK")->isEnabled(); }, 5000));
        EXPECT_EQ(Child<QLabel>(&login, "lblWait")->text(), "");
        QTest::keyClick(Child<QLineEdit>(&login, "txtPassword"), Qt::Key_Return);
    });
    QTest::mouseClick(C<QPushButton>("cmdHotkey"), Qt::LeftButton);
    EXPECT_TRUE(SessionObjects::Current().settings.PrivilegeMode);
    EXPECT_TRUE(Option(4)->isEnabled());
}

// The four blocks share one document, each building on the state the block before left. The first
// adds a switch row, the third keeps that row while Switches is 0, and the last clears it.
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
        // The box stays checked, so the switch types stay enabled.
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
        // Selecting the stored type again is accepted, and only one message is scripted for this
        // block.
        QTest::mouseClick(C<QRadioButton>("optSwitchType1"), Qt::LeftButton);
    }
    {
        SCOPED_TRACE("a document with switch rows and Switches 0: refused as the dialog opens");
        Set("Switches", Variant(int16_t(0)));
        PromptScript prompts;
        // The refusal fires while the dialog opens, so its message has to be scripted before Open.
        prompts.ExpectMessage(MsgResult::OK, noRemove, MsgIcon::Critical);
        Open();
        EXPECT_TRUE(C<QCheckBox>("chkSwitches")->isChecked());
    }
    {
        SCOPED_TRACE("no switches: the box unchecks and the types are disabled");
        State().CurrentNetlist()->SwitchesTable->gridarray.Clear();
        Set("Switches", Variant(int16_t(1)));
        Open();
        QTest::mouseClick(C<QCheckBox>("chkSwitches"), Qt::LeftButton);
        EXPECT_FALSE(C<QCheckBox>("chkSwitches")->isChecked());
        for (const char* name : {"optSwitchType1", "optSwitchType2", "optSwitchType3"}) {
            EXPECT_FALSE(C<QRadioButton>(name)->isEnabled()) << name;
        }
    }
}

// A case with an empty message is accepted. Worked cases: "3" becomes "0-003", a dwell of "0.26"
// shows "0.3", "5" shows "5.0", and a voltage of "3" shows "3.00". A refused value keeps its text,
// except the test point, which is cleared.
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
            // The test point refusal has no icon; every other refusal uses the exclamation icon.
            const bool pin = QByteArray(c.box) == "txtStartLocationTestPoint";
            prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.message),
                                  pin ? MsgIcon::None : MsgIcon::Exclamation, "VORN-QEX");
        }
        // Enter moves on like Tab.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        // An accepted box loses the focus as Return moves on. A refused box keeps the focus with
        // its whole text selected for retyping.
        EXPECT_EQ(box->hasFocus(), refused);
        if (refused) {
            EXPECT_EQ(box->selectedText(), box->text());
        }
    }
}

TEST_F(FileSettings, ResistanceFollowsTheScanSettings) {
    frmSettings& d = Open();
    QLineEdit* ohms = Box("txtTestResistance");
    // The read-out is recomputed from the three scan boxes; only the inputs are compared here.
    EXPECT_EQ(ohms->text(), "1200");  // 5.00 V, 2.00 V, 2.00 mA
    ShowTab(1);
    // Each box is typed and then left with Tab. Leaving it runs its check, reformats it and
    // recomputes the read-out. After the threshold box, the focus lands on the read-out.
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
    // Leaving the read-out with an out-of-range value keeps the focus there.
    EXPECT_TRUE(ohms->hasFocus());
    (void)d;
}

TEST_F(FileSettings, AStoredCurrentOfZeroShowsNoResistance) {
    Set("TestCurrent", Variant(0.0));
    Open();
    // A stored current of zero is shown as "0.00", and the resistance read-out stays blank.
    EXPECT_EQ(Box("txtTestCurrent")->text(), "0.00");
    EXPECT_EQ(Box("txtTestResistance")->text(), "");
}

TEST_F(FileSettings, CancelChecksTheBoxButEscapeLeavesWithoutWriting) {
    // Privilege mode is set directly, so the test can check that leaving the dialog ends it.
    SessionObjects::Current().settings.PrivilegeMode = true;
    frmSettings& d = Open();
    ShowTab(1);
    Type(Box("txtDwellTime"), QStringLiteral("9"));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Enter Value Between 0.1 - 5.0");
        // Cancel first checks the focused box. A bad dwell time keeps the dialog open with the
        // focus on that box.
        QTest::mouseClick(C<QPushButton>("cmdCancel"), Qt::LeftButton);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Box("txtDwellTime")->hasFocus());
    // Escape closes the dialog without the check. Nothing is written, the document stays
    // unmodified and privilege mode ends.
    QTest::keyClick(Box("txtDwellTime"), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    EXPECT_EQ(Val("DwellTime"), Variant(0.1));
    EXPECT_EQ(Val("CompLogMask"), Variant(int16_t(0)));
    EXPECT_FALSE(State().DocumentModified());
}

TEST_F(FileSettings, OkWithoutChangeWritesEveryValueInItsType) {
    // This value is stored as an int32 7 so the test can see it rewritten as 0 by OK.
    Set("CompLogMask", Variant(int32_t(7)));
    Open();
    QTest::keyClick(dialog_.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(State().DocumentModified());
    EXPECT_EQ(Val("CompLogMask"), Variant(int32_t(0)));
    // OK writes every value even when nothing changed, each in its own type. Voltage, current and
    // threshold are written as text with two decimals, the dwell time as a float, the group method
    // as a bool, and the test point as text.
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
    // 7 is outside the three switch types: no radio button is checked, and OK writes the 7 back
    // unchanged.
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
    // On tab 1 the focus goes to the first control that is enabled, so it skips restricted options
    // whose allow flag is 0. Tab 0 always starts at optGroup.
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
        // Every restricted option is allowed and switches are on with type 1, so the boxes and the
        // checked type radio are all in the tab chain.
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
    // Checking the box and pressing OK creates the manual netlist. It becomes the current netlist
    // and tab, with its fixture and code table windows shown and the code table active.
    std::shared_ptr<CNetList> manual = GetNetlist(kManualNetlistName);
    ASSERT_TRUE(manual);
    EXPECT_EQ(State().CurrentNetlist(), manual);
    EXPECT_EQ(W().TabCaption(W().TabStrip()->currentIndex()), kManualNetlistName);
    EXPECT_EQ(manual->netlistType, NetlistType::Manual);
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
        // Two answers are scripted in order: the first click gets Cancel and keeps the box
        // checked, and the second gets OK and unchecks it.
        prompts.ExpectMessage(MsgResult::Cancel, question, MsgIcon::None);
        prompts.ExpectMessage(MsgResult::OK, question, MsgIcon::None);
        QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
        EXPECT_TRUE(C<QCheckBox>("chkManualNet")->isChecked());
        QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
        EXPECT_FALSE(C<QCheckBox>("chkManualNet")->isChecked());
    }
    // The netlist is deleted only on OK, which leaves a single tab.
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(GetNetlist(kManualNetlistName));
    EXPECT_EQ(W().TabCount(), 1);
    EXPECT_EQ(Val("ManualNet"), Variant(int16_t(0)));
}

TEST_F(FileSettings, AManualNetlistBehindAClearedFlagIsTakenNotDoubled) {
    QString name = kManualNetlistName;
    // A netlist with the manual name already exists while the flag is 0.
    ASSERT_TRUE(AddNetlist(name));
    Set("ManualNet", Variant(int16_t(0)));
    Open();
    QTest::mouseClick(C<QCheckBox>("chkManualNet"), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    // Checking the box takes that netlist as the manual one: there are still two netlists and two
    // tabs, and its type becomes Manual.
    EXPECT_EQ(State().Netlists().Count(), 2);
    EXPECT_EQ(W().TabCount(), 2);
    EXPECT_EQ(GetNetlist(kManualNetlistName)->netlistType, NetlistType::Manual);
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
    // The dwell time typed as "0.5" is stored as a float.
    EXPECT_EQ(Val("DwellTime"), Variant(0.5f));
    EXPECT_TRUE(State().DocumentModified());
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
    // Both cases end the same way: "1-5" is typed into the emptied box, accepted, and stored as
    // "1-005".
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
                // Tab refuses the point and clears the box. The Ctrl+Tab that follows is refused
                // again, so the dialog stays on tab 0.
                QTest::keyClick(box, Qt::Key_Tab);
                prompts.ExpectMessage(MsgResult::OK, "Invalid Test Pin Format or Number");
                QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
            } else {
                prompts.ExpectMessage(MsgResult::OK, "Invalid Test Pin Format or Number");
                // The stored value was shown empty, so OK refuses it and the dialog stays open.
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
    // The template is copied from the source tree's data folder, so the test works on a copy.
    ASSERT_TRUE(QFile::copy(QString(VORN_SOURCE_DIR) + "/data/vorn_def.qvt", path));
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    // The group method is stored as the text "True", not as a bool.
    ASSERT_EQ(Val("Group"), Variant("True"));
    State().SetModified(false);
    // The table bar is first set from the stored method, so its buttons can be compared after the
    // dialog.
    W().UpdateTableMenu();
    auto tableBar = [this] {
        QStringList shown;
        for (const char* key :
             {"Groups", "Connectors", "Wires", "Pins", "Splices", "Components", "Fixture"}) {
            // Keys that have no button are skipped.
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
    EXPECT_FALSE(State().DocumentModified());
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
    EXPECT_TRUE(State().DocumentModified());
    // After a real change, OK writes the method as a bool, and the Wires button comes back on the
    // table bar.
    EXPECT_EQ(Val("Group"), Variant(false));
    EXPECT_TRUE(tableBar().contains("Wires"));
}

}  // namespace
