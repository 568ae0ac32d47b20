// VORN Settings and the folder picker, as real dialogs offscreen, with the settings store in a
// temporary folder, a pseudo-terminal for the serial port and scripted prompts.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>

#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "FileRefusals.h"
#include "PseudoTerminal.h"
#include "ShellTestSupport.h"
#include "TempFolder.h"
#include "WholeProgram.h"
#include "compile/windows/frmDownload.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "model/SessionSettings.h"
#include "platform/SettingsFile.h"
#include "shell/SessionObjects.h"
#include "shell/frmAbout.h"
#include "shell/frmSelDirectory.h"
#include "shell/frmSystemInfo.h"
#include "shell/frmVornSettings.h"
#include "shell/modUserSettings.h"

namespace {

// The program of the document a download sends.
const QByteArray kProgram = WholeProgram(108);

// These are the "User Settings" keys in the order of the dialog's boxes: index i belongs to
// txtDirectory(i+1). In the tests, box 1 is ProgramsDirectory, box 2 is TemplatesDirectory and box
// 3 is BackupFilesDirectory.
const char* kFolderParams[] = {"ProgramsDirectory", "TemplatesDirectory", "BackupFilesDirectory",
                               "EJFDirectory", "PIDDirectory"};

class VornSettings : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Five folders of our own, so nothing lands in the user's data folder.
        root_ = TestEnv::NewTempDir();
        // Box N therefore starts out showing root_/fN; for example, EJFDirectory (index 3) gets
        // root_/f4, which the picker test opens on.
        for (int i = 0; i < 5; ++i) {
            const QString folder = root_ + "/f" + QString::number(i + 1);
            QDir().mkpath(folder);
            Store("User Settings", kFolderParams[i], folder);
        }
    }
    // The dialog is destroyed before ShellTest's own teardown runs.
    void TearDown() override {
        dialog_.reset();
        ShellTest::TearDown();
    }
    // Both helpers use the store under the program's name; Stored returns "" for a key that was
    // never written, which the tests use to show that nothing was saved.
    static void Store(const char* section, const char* key, const QString& value) {
        SettingsStore::SaveSetting("VORN-QEX", section, key, value);
    }
    static QString Stored(const char* section, const char* key) {
        return SettingsStore::GetSetting("VORN-QEX", section, key);
    }
    // Each call replaces and destroys any earlier dialog, and the new dialog's parent is the main
    // window.
    frmVornSettings& Open() {
        dialog_ = std::make_unique<frmVornSettings>(&W());
        ShowActive(dialog_.get());
        return *dialog_;
    }
    // Finds a child of the open dialog by its object name and casts it to T, which is QWidget
    // unless given.
    template <class T = QWidget>
    T* C(const char* name) {
        return Child<T>(dialog_.get(), name);
    }
    void Click(const char* name) { QTest::mouseClick(C<QAbstractButton>(name), Qt::LeftButton); }
    // An open document whose compiled program is three bytes.
    static void OpenDocumentWithProgram() {
        const SystemPath dir = TestEnv::NewTempFolder();
        DocumentTestAccess::OpenEmpty();
        // The document is named into a fresh temporary folder, and its program file is written
        // beside it under the same base name.
        State().NamedAs(dir.Join(QStringLiteral("Harness.qvf")));
        const SystemPath bin = dir.Join(QStringLiteral("Harness.bin"));
        {
            // The inner scope closes the file before the document is told about it.
            QFile program(bin.Text());
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write(kProgram);
        }
        // The program's path and bytes are recorded on the document, and they are what the
        // download below must send.
        State().KnowProgram(KnownProgram(bin, kProgram));
    }
    // A download started now sends the document's program over `pty`.
    static void ExpectProgramDownloadedTo(PseudoTerminal& pty) {
        // as the download command hands them
        frmDownload download(State(), SessionObjects::Current().comm);
        download.show();
        QByteArray received;
        // Each poll drains the pty, so bytes are collected while the download runs; polling stops
        // when Ended() is true or after 10000 ms.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                received += pty.ReadAvailable();
                return download.Ended();
            },
            10000));
        // A last read picks up any bytes that arrived after the final poll.
        received += pty.ReadAvailable();
        EXPECT_EQ(download.Status(), "DOWNLOAD COMPLETE");
        EXPECT_EQ(received, kProgram);
    }

    // root_ holds the five folders made in SetUp; dialog_ owns the settings dialog Open shows.
    QString root_;
    std::unique_ptr<frmVornSettings> dialog_;
};

TEST_F(VornSettings, SerialSettingsLoadAndSave) {
    struct Case {
        const char* port;     // stored CommPort
        const char* baud;     // stored Baud
        int portShown;        // the port option selected at opening
        const char* shown;    // the baud option selected at opening
        const char* click;    // options clicked before OK (nullptr: none)
        const char* portOut;  // CommPort after OK
        const char* baudOut;  // Baud after OK
    };
    const Case cases[] = {
        // No port and no speed of the dialog's: COM 1 and 9600 shown, and stored by OK.
        {"5", "19200", 1, "rad9600Baud", nullptr, "1", "9600"},
        {"-7", "9600", 1, "rad9600Baud", nullptr, "1", "9600"},
        {"2", "2400", 2, "rad2400Baud", "optComPort4", "4", "2400"},
        {"1", "9600", 1, "rad9600Baud", "rad38400Baud", "1", "38400"},
    };
    // Every case stores its own values first, so nothing carries over from the OK of the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + "/" + c.baud);
        Store("Comm Settings", "CommPort", c.port);
        Store("Comm Settings", "Baud", c.baud);
        // Parity and DataBits are seeded with values other than the defaults, so the checks after
        // OK show that OK writes NONE and 8 over them.
        Store("Comm Settings", "Parity", "EVEN");
        Store("Comm Settings", "DataBits", "7");
        Open();
        EXPECT_TRUE(C<QRadioButton>(c.shown)->isChecked());
        // Exactly one of the four port buttons is checked, the one numbered portShown; in the "-7"
        // case that is COM 1.
        for (int n = 1; n <= 4; ++n) {
            const bool selected = n == c.portShown;
            EXPECT_EQ(C<QRadioButton>(("optComPort" + std::to_string(n)).c_str())->isChecked(),
                      selected);
        }
        if (c.click) Click(c.click);
        Click("cmdOK");
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(Stored("Comm Settings", "CommPort"), c.portOut);
        EXPECT_EQ(Stored("Comm Settings", "Baud"), c.baudOut);
        EXPECT_EQ(Stored("Comm Settings", "Parity"), "NONE");
        EXPECT_EQ(Stored("Comm Settings", "DataBits"), "8");
        EXPECT_EQ(Stored("Comm Settings", "StopBits"), "1");
    }
    // 38400 reads back whole.
    LoadCommSettings(SessionObjects::Current().comm);
    EXPECT_EQ(SessionObjects::Current().comm.Value(CommSettings::Baud).ToLong(), 38400);
}

// The port's device is typed into the dialog, stored, and then must be the device the download
// actually opens.
TEST_F(VornSettings, ThePortsDeviceIsTheOneTheNextDownloadOpens) {
    PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    ASSERT_NO_FATAL_FAILURE(OpenDocumentWithProgram());
    Open();
    // Before any change, the device box of the second port shows /dev/ttyS1.
    EXPECT_EQ(C<QComboBox>("cboDevice2")->currentText(), "/dev/ttyS1");
    // Tab 1 is the serial page, and switching to it puts focus on the first port button.
    ClickTab(dialog_.get(), 1);
    EXPECT_TRUE(C("optComPort1")->hasFocus());
    Click("optComPort2");
    QComboBox* device = C<QComboBox>("cboDevice2");
    // Focusing the box and selecting all its text makes the typed path replace the default instead
    // of being appended to it.
    device->setFocus();
    device->lineEdit()->selectAll();
    QTest::keyClicks(device, pty.slavePath);
    Click("cmdOK");
    // The path is stored under Device2, the key of the second port chosen above.
    EXPECT_EQ(Stored("Comm Settings", "Device2"), pty.slavePath);

    ExpectProgramDownloadedTo(pty);
}

TEST_F(VornSettings, AMissingFolderStopsOkOnItsBox) {
    Open();
    ClickTab(dialog_.get(), 1);
    // Box 3 names a folder that does not exist, while box 1 is changed to a valid folder and a
    // speed is chosen, so one refusal must hold back all three changes.
    C<QLineEdit>("txtDirectory3")->setText(root_ + "/missing");
    C<QLineEdit>("txtDirectory1")->setText(root_ + "/f5");
    Click("rad4800Baud");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Invalid Directory or Drive Not Available",
                              MsgIcon::Exclamation, "VORN-QEX");
        Click("cmdOK");
    }
    EXPECT_TRUE(dialog_->isVisible());
    // The refused OK returns to the folder page (index 0) and focuses the bad box.
    EXPECT_EQ(C<QTabWidget>("tabSetup")->currentIndex(), 0);
    EXPECT_TRUE(C("txtDirectory3")->hasFocus());
    // Nothing is written: ProgramsDirectory keeps f1 although box 1 changed, and Baud stays
    // unwritten.
    EXPECT_EQ(Stored("User Settings", "ProgramsDirectory"), root_ + "/f1");
    EXPECT_EQ(Stored("Comm Settings", "Baud"), "");

    // Once the bad box is fixed, the same OK stores every pending change, including those made
    // before the refusal.
    C<QLineEdit>("txtDirectory3")->setText(root_ + "/f2");
    Click("cmdOK");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Stored("User Settings", "ProgramsDirectory"), root_ + "/f5");
    EXPECT_EQ(Stored("User Settings", "BackupFilesDirectory"), root_ + "/f2");
    EXPECT_EQ(Stored("Comm Settings", "Baud"), "4800");
}

TEST_F(VornSettings, EscapeWritesNothingAndEndsThePrivilege) {
    // PrivilegeMode is set first, so that its reset by Escape shows.
    SessionObjects::Current().settings.PrivilegeMode = true;
    Open();
    C<QLineEdit>("txtDirectory2")->setText(root_);
    QTest::keyClick(C("txtDirectory2"), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_FALSE(SessionObjects::Current().settings.PrivilegeMode);
    // Escape leaves the templates folder at f2 rather than root_, and Parity is never written.
    EXPECT_EQ(Stored("User Settings", "TemplatesDirectory"), root_ + "/f2");
    EXPECT_EQ(Stored("Comm Settings", "Parity"), "");
}

TEST_F(VornSettings, ThePickerReplacesTheBoxOnlyWhenAFolderIsChosen) {
    // A sub-folder whose name has a space is made under the EJF folder f4, so the picker has
    // something to choose.
    QDir().mkpath(root_ + "/f4/Labels A");
    Open();
    QLineEdit* box = C<QLineEdit>("txtDirectory4");
    {
        SCOPED_TRACE("cancelled");
        // The handler is registered before the click that opens the picker, and it runs on the
        // picker when the click opens it.
        OnDialog<frmSelDirectory>([](frmSelDirectory& d) {
            QTest::keyClick(Child<QTreeWidget>(&d, "Dir"), Qt::Key_Escape);
        });
        Click("cmdSelectDirectory4");
        EXPECT_EQ(box->text(), root_ + "/f4");
    }
    {
        SCOPED_TRACE("a sub-folder chosen");
        QString shownAtStart;
        OnDialog<frmSelDirectory>([&](frmSelDirectory& d) {
            shownAtStart = Child<QLabel>(&d, "lblCurDir")->text();
            auto* tree = Child<QTreeWidget>(&d, "Dir");
            QTreeWidgetItem* item =
                tree->findItems("Labels A", Qt::MatchExactly | Qt::MatchRecursive).value(0);
            ASSERT_TRUE(item);
            const QRect rect = tree->visualItemRect(item);
            // The item is clicked at its on-screen centre, so the choice goes through the tree's
            // own mouse handling.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(Child<QLabel>(&d, "lblCurDir")->text(), root_ + "/f4/Labels A");
            QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
        });
        Click("cmdSelectDirectory4");
        // The picker opens on the folder its box held when it was opened.
        EXPECT_EQ(shownAtStart, root_ + "/f4");
        EXPECT_EQ(box->text(), root_ + "/f4/Labels A");
    }
}

TEST_F(VornSettings, AnUnreadableDriveGivesItsMessageAndThePreviousOneReturns) {
    QLineEdit start;
    start.setText(root_ + "/f1");
    // The picker is built directly, with no parent and the line edit as its starting folder.
    frmSelDirectory picker(nullptr, &start);
    QComboBox* drives = Child<QComboBox>(&picker, "drive");
    const int before = drives->currentIndex();
    // A mount that went away since the list was made.
    drives->addItem(root_ + "/gone", root_ + "/gone");
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Component Unavailable", MsgIcon::None, "VORN-QEX");
    // Selecting that item raises the message, the combo box returns to its previous index, and the
    // directory stays at f1.
    drives->setCurrentIndex(drives->count() - 1);
    EXPECT_EQ(drives->currentIndex(), before);
    EXPECT_EQ(picker.DirPath(), SystemPath(root_ + "/f1"));
}

TEST_F(VornSettings, AMissingStartingFolderOpensOnTheProgramsFileSystem) {
    QLineEdit start;
    start.setText(root_ + "/nowhere");
    frmSelDirectory picker(nullptr, &start);
    QComboBox* drives = Child<QComboBox>(&picker, "drive");
    // When the starting folder is missing, the expected drive is the mount root of the file system
    // holding the executable, and both sides are compared after cleanPath.
    const QString root = QStorageInfo(QCoreApplication::applicationDirPath()).rootPath();
    EXPECT_EQ(drives->currentData().toString(), QDir::cleanPath(root));
    EXPECT_EQ(picker.DirPath(), SystemPath(QDir::cleanPath(root)));
}

// The folders and the port chosen are the session's: a document that comes after them (here a
// fresh one) starts File > New in the chosen templates folder, and System Info names the port.
TEST_F(VornSettings, TheChosenFoldersAndPortOutliveTheDocument) {
    // The handler is set before the menu opens the dialog; it sets the templates box to f4 and
    // chooses COM 3.
    OnDialog<frmVornSettings>([this](frmVornSettings& d) {
        Child<QLineEdit>(&d, "txtDirectory2")->setText(root_ + "/f4");
        ClickTab(&d, 1);
        QTest::mouseClick(Child<QRadioButton>(&d, "optComPort3"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    Item("mnuVornSettings")->trigger();
    // The document is dropped after the dialog closes, so the chosen values must be held apart
    // from it.
    DropDocument();

    {
        PromptScript prompts;  // no box asks for a setting
        FileDialogScript dialogs;
        // The open dialog is answered with nothing, which cancels New; only its title and starting
        // folder are checked.
        dialogs.ExpectOpen(std::nullopt);
        Item("mnuNew")->trigger();
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(dialogs.Dialogs().at(0).request.title, "New");
        EXPECT_EQ(dialogs.Dialogs().at(0).request.directory.Text(), root_ + "/f4");
    }
    Item("mnuAboutVORN")->trigger();
    frmAbout* about = nullptr;
    // The About window is looked for among the top-level widgets, since the menu makes it with no
    // handle returned; the last match is kept.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<frmAbout*>(top)) about = found;
    }
    ASSERT_TRUE(about);
    QTest::mouseClick(Child<QPushButton>(about, "cmdSysInfo"), Qt::LeftButton);
    auto* page = about->findChild<frmSystemInfo*>();
    ASSERT_TRUE(page);
    QString port;
    // The rows are scanned for the "Download port" label, and column 1 of that row holds the
    // value.
    for (int r = 0; r < page->Grid()->rowCount(); ++r) {
        if (page->Grid()->item(r, 0)->text() == "Download port") {
            port = page->Grid()->item(r, 1)->text();
        }
    }
    // Only the start of the value is fixed: "COM3, " followed by further text.
    EXPECT_TRUE(port.startsWith("COM3, ")) << port.toStdString();
    about->close();
}

TEST_F(VornSettings, ToolsMenuVornSettingsSavesTheChosenPort) {
    OnDialog<frmVornSettings>([](frmVornSettings& d) {
        ClickTab(&d, 1);
        QTest::mouseClick(Child<QRadioButton>(&d, "optComPort3"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    // The menu item must be enabled, or triggering it would not open the dialog.
    ASSERT_TRUE(Item("mnuVornSettings")->isEnabled());
    Item("mnuVornSettings")->trigger();
    EXPECT_EQ(Stored("Comm Settings", "CommPort"), "3");
}

// Settings chosen where the settings file cannot be written are used, and the user is told
// once, with the cause, that they are not kept.
TEST_F(VornSettings, SettingsNotWrittenAreSaidOnceWithTheCause) {
    // Baud is stored as 38400 first, so the file on disk can be seen to keep that value while the
    // session moves to 2400.
    Store("Comm Settings", "Baud", "38400");
    const SystemPath file = SettingsStore::FilePath("VORN-QEX");
    const struct {
        int error;
        const char* cause;
    } cases[] = {
        {EACCES, "it is read-only for you"},
        {ENOSPC, "the disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        FileRefusals refusals;
        // For each case, writes to the settings file fail with that case's errno, and each errno
        // has its own cause text in the message.
        refusals.Refuse(file.Text(), FileAccess::Mode::Write, c.error);
        PromptScript prompts;
        prompts.ExpectMessage(
            MsgResult::OK, "The settings could not be written to " + file.Shown() + ": " + c.cause,
            MsgIcon::Exclamation, "Settings Not Kept");
        OnDialog<frmVornSettings>([](frmVornSettings& d) {
            ClickTab(&d, 1);
            QTest::mouseClick(Child<QRadioButton>(&d, "rad2400Baud"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
        });
        Item("mnuVornSettings")->trigger();
        // The user is told exactly once, although the dialog writes several settings.
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        // Used for this session; the file keeps what it had.
        EXPECT_EQ(SessionObjects::Current().comm.Value(CommSettings::Baud).ToLong(), 2400);
        // SettingsFile::Read reads the file on disk, which still has 38400, while Stored goes
        // through the store and gives 2400, the session's value.
        EXPECT_EQ(SettingsFile::Read(file)->Value("Comm Settings", "Baud"), "38400");
        EXPECT_EQ(Stored("Comm Settings", "Baud"), "2400");
    }
}

// A read-only settings folder: the box names the folder as the cause, and the settings chosen
// are used until the program ends, as it says: the dialog opens with them again and the next
// download goes to the chosen device at the chosen speed.
TEST_F(VornSettings, SettingsNotKeptAreUsedUntilTheProgramEnds) {
    PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    ASSERT_NO_FATAL_FAILURE(OpenDocumentWithProgram());
    Store("Comm Settings", "Baud", "9600");
    const SystemPath file = SettingsStore::FilePath("VORN-QEX");
    FileRefusals refusals;
    // Writes are refused on the folder, not the file, and that gives the message naming the folder
    // as the cause.
    refusals.Refuse(SettingsStore::Folder().Text(), FileAccess::Mode::Write, EACCES);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "The settings could not be written to " + file.Shown() +
                                  ": its folder is read-only for you. They are used only until "
                                  "the program ends. Make " +
                                  SettingsStore::Folder().Shown() + " writable",
                              MsgIcon::Exclamation, "Settings Not Kept");
        // The lambda captures the pty so that its slave path can be typed into the second port's
        // device box.
        OnDialog<frmVornSettings>([&pty](frmVornSettings& d) {
            ClickTab(&d, 1);
            QTest::mouseClick(Child<QRadioButton>(&d, "rad38400Baud"), Qt::LeftButton);
            QTest::mouseClick(Child<QRadioButton>(&d, "optComPort2"), Qt::LeftButton);
            QComboBox* device = Child<QComboBox>(&d, "cboDevice2");
            device->setFocus();
            device->lineEdit()->selectAll();
            QTest::keyClicks(device, pty.slavePath);
            QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
        });
        Item("mnuVornSettings")->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 1u);
    }
    // The file keeps what it had.
    EXPECT_EQ(SettingsFile::Read(file)->Value("Comm Settings", "Baud"), "9600");

    bool shown38400 = false;
    QString shownDevice;
    // The second opening only reads what the dialog shows and is then cancelled with Escape.
    OnDialog<frmVornSettings>([&](frmVornSettings& d) {
        shown38400 = Child<QRadioButton>(&d, "rad38400Baud")->isChecked();
        shownDevice = Child<QComboBox>(&d, "cboDevice2")->currentText();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Item("mnuVornSettings")->trigger();
    EXPECT_TRUE(shown38400);
    EXPECT_EQ(shownDevice, pty.slavePath);

    ExpectProgramDownloadedTo(pty);
    // The pty's line settings are read after the download; an output speed of B38400 means the
    // chosen speed was applied to the device.
    const termios line = pty.Settings();
    EXPECT_EQ(::cfgetospeed(&line), speed_t(B38400));
}

}  // namespace
