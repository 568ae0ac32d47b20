// The document commands around open and save through the real main window: the file dialogs'
// settings, the hourglass, Close and Exit, the main window's placement and a whole session.
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <cerrno>

#include "BusyPointerLog.h"
#include "DocumentCommandsFixture.h"
#include "DocumentLockFiles.h"
#include "FileRefusals.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "shell/SessionDocumentKeeper.h"

// The dialogs' titles, filters and start folders.
TEST_F(DocumentCommands, DialogSettings) {
    FileDialogScript dialogs;
    dialogs.ExpectOpen(std::nullopt).ExpectOpen(std::nullopt);
    W().Documents().UserOpen(false);
    W().Documents().UserOpen(true);
    const auto& shown = dialogs.Dialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].request.title, "Open");
    EXPECT_EQ(shown[0].request.filter,
              "VORN Files (*.qvf;*.vor)|*.qvf;*.vor|VORN Templates (*.qvt)|*.qvt");
    EXPECT_EQ(shown[0].request.directory, Paths::DataDir());
    EXPECT_EQ(shown[1].request.title, "New");
    EXPECT_EQ(shown[1].request.filter, "VORN Templates (*.qvt)|*.qvt");
    EXPECT_EQ(shown[1].request.directory, Paths::TemplatesDir());
    for (const auto& d : shown) {
        EXPECT_FALSE(d.request.mustExist);
        EXPECT_FALSE(d.request.confirmOverwrite);
        EXPECT_TRUE(d.request.fileName.isEmpty());
    }
}

// The commands that read or write the document show the hourglass while they work, once, and
// leave the normal pointer behind.
TEST_F(DocumentCommands, CommandsShowTheHourglassWhileTheyWork) {
    const QString path = CopyFixture("empty.qvf", "WORK.qvf");
    const QString pid = TestEnv::NewTempDir() + "/WORK.pid";
    const struct {
        const char* item;
        QString open;
        QString save;
    } cases[] = {
        {"mnuOpen", path, {}},         {"mnuSave", {}, {}},  {"mnuExportPidFile", {}, pid},
        {"mnuImportPidFile", pid, {}}, {"mnuClose", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Closing after the import does not ask.
        if (QLatin1String(c.item) == QLatin1String("mnuClose")) SetModified(false);
        FileDialogScript dialogs;
        if (!c.open.isEmpty()) dialogs.ExpectOpen(c.open);
        if (!c.save.isEmpty()) dialogs.ExpectSave(c.save);
        const BusyPointerLog pointer;
        Item(c.item)->trigger();
        EXPECT_EQ(pointer.Events, (QStringList{"shown", "hidden"}));
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
    EXPECT_TRUE(QFileInfo(pid).isFile());
    EXPECT_FALSE(OpenState());
}

TEST_F(DocumentCommands, CloseAsksOnlyWhenModified) {
    OpenCopy();
    Item("mnuClose")->trigger();
    EXPECT_FALSE(OpenState());
    EXPECT_FALSE(Item("mnuImportPidFile")->isEnabled());

    OpenCopy();
    SetModified(true);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''WIRING'' ?");
    Item("mnuClose")->trigger();
    EXPECT_TRUE(OpenState());
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
}

TEST_F(DocumentCommands, ExitDeletesTheProgramFilesUnlessCancelled) {
    const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString base = StripExtension(path);
    Touch(base + ".bin");
    Touch(base + ".dgn");
    OpenFile(path);
    W().show();
    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''WIRING'' ?");
        EXPECT_FALSE(W().close());
    }
    EXPECT_TRUE(QFileInfo(base + ".bin").isFile());
    EXPECT_TRUE(QFileInfo(base + ".dgn").isFile());
    EXPECT_TRUE(OpenState());

    SetModified(false);
    EXPECT_TRUE(W().close());  // no prompt: the strict harness fails on any box
    EXPECT_FALSE(QFileInfo::exists(base + ".bin"));
    EXPECT_FALSE(QFileInfo::exists(base + ".dgn"));
    EXPECT_FALSE(OpenState());
}

// A copy whose document's folder turned read-only for its user cannot remove the files it made
// or took over there (an ended copy's program and listing): Exit says which stay, and why. The
// next copy that opens the document takes them over, and its close removes them.
TEST_F(DocumentCommands, ExitSaysWhichFilesItCouldNotRemove) {
    QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString lock = DocumentLockFiles(path).at(0);
    const QString base = StripExtension(path);
    Touch(base + ".bin");
    Touch(base + ".dgn");
    OpenFile(path);
    ASSERT_TRUE(QFileInfo(lock).isFile());
    const QStringList left = {base + ".bin", base + ".dgn", lock};
    W().show();
    {
        FileRefusals readOnly;
        readOnly.Refuse(QFileInfo(path).absolutePath(), FileAccess::Mode::Write, EACCES);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "VORN-QEX could not remove these files it made for " + path + ":\n" +
                                  left.join(" (its folder is read-only for you)\n") +
                                  " (its folder is read-only for you)\nRemove them once you "
                                  "may; a copy of VORN-QEX that opens " +
                                  path + " there takes them over.",
                              MsgIcon::Exclamation, "Files Left Behind");
        Item("mnuExit")->trigger();
    }
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(OpenState());
    for (const QString& file : left) EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();

    ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
    SessionDocumentKeeper::Close();
    for (const QString& file : left) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

// A close removes only the files named after the document that this copy wrote, or took over
// at the open, and still finds as it left them: what another copy or program put under those
// names since stays, and so does what it wrote over this copy's file. In a folder that no longer
// lets files go, the box names only this copy's files, each with what keeps it there.
TEST_F(DocumentCommands, ACloseRemovesOnlyTheFilesThisCopyMadeAsItLeftThem) {
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    const auto writeOver = [](const QString& path, const QByteArray& bytes) {
        QFile file(path + ".new");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        ASSERT_TRUE(QFile::rename(path + ".new", path));
    };
    const QByteArray others("another copy's program");
    {
        // The open writes the program the document holds beside it; another copy's compile
        // writes over it and leaves its listing.
        const QString path = OpenCopy("JOB.qvf", "program.qvf");
        const QString base = StripExtension(path);
        ASSERT_EQ(contents(base + ".bin").size(), 108);
        ASSERT_NO_FATAL_FAILURE(writeOver(base + ".bin", others));
        ASSERT_NO_FATAL_FAILURE(writeOver(base + ".dgn", "its listing"));
        PromptScript prompts;
        Item("mnuClose")->trigger();
        EXPECT_TRUE(prompts.Boxes().empty()) << prompts.Boxes().front().text.toStdString();
        EXPECT_FALSE(OpenState());
        EXPECT_EQ(contents(base + ".bin"), others);
        EXPECT_EQ(contents(base + ".dgn"), "its listing");
    }
    {
        // A listing an ended copy left is taken over at the open; the program another copy wrote
        // after it is not this copy's, and is not named.
        const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
        const QString base = StripExtension(path);
        Touch(base + ".dgn");
        const QString lock = DocumentLockFiles(path).at(0);
        OpenFile(path);
        ASSERT_NO_FATAL_FAILURE(writeOver(base + ".bin", others));
        FileRefusals readOnly;
        readOnly.Refuse(QFileInfo(path).absolutePath(), FileAccess::Mode::Write, EACCES);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "VORN-QEX could not remove these files it made for " + path + ":\n" +
                                  base + ".dgn (its folder is read-only for you)\n" + lock +
                                  " (its folder is read-only for you)\nRemove them once you "
                                  "may; a copy of VORN-QEX that opens " +
                                  path + " there takes them over.",
                              MsgIcon::Exclamation, "Files Left Behind");
        Item("mnuClose")->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(contents(base + ".bin"), others);
        QFile::remove(lock);
    }
}

// In a shared folder with the sticky bit, another user's program and listing under the
// document's names are theirs: this copy may neither replace nor remove them, so its open does
// not take them over, and its close leaves them without a word (no "Files Left Behind" box
// calling them files it made).
TEST_F(DocumentCommands, AnotherUsersFilesInASharedFolderAreNotTakenOver) {
    const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString base = StripExtension(path);
    Touch(base + ".bin");
    Touch(base + ".dgn");
    FileRefusals shared;
    for (const char* extension : {".bin", ".dgn"}) {
        shared.Refuse(base + extension, FileAccess::Mode::Write, EPERM);
    }
    OpenFile(path);
    PromptScript prompts;
    Item("mnuClose")->trigger();
    EXPECT_TRUE(prompts.Boxes().empty()) << prompts.Boxes().front().text.toStdString();
    EXPECT_FALSE(OpenState());
    EXPECT_TRUE(QFileInfo(base + ".bin").isFile());
    EXPECT_TRUE(QFileInfo(base + ".dgn").isFile());
}

// Exit first closes the table windows; one that refuses keeps everything as it was.
TEST_F(DocumentCommands, ATableWindowThatRefusesItsCloseCancelsTheExit) {
    UseStubTableForms();
    const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString bin = StripExtension(path) + ".bin";
    Touch(bin);
    OpenFile(path);
    W().show();
    auto* wires = static_cast<StubTableForm*>(TableFormOf(State().MainNetlist()->GetTable(5)));
    wires->Show();
    wires->refuseClose = true;
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(wires->IsVisible());
    EXPECT_TRUE(OpenState());
    EXPECT_TRUE(QFileInfo(bin).isFile());
    wires->refuseClose = false;
    EXPECT_TRUE(W().close());
    EXPECT_FALSE(OpenState());
}

// The Sequence window's frame refuses a close of its own, but Exit takes it away: one save
// question, and after No the program closes.
TEST_F(DocumentCommands, ExitClosesTheProgramWhileTheSequenceWindowIsShown) {
    const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString bin = StripExtension(path) + ".bin";
    Touch(bin);
    OpenFile(path);
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    if (!W().IsSequenceTableDisplayed()) Item("mnuShowHide")->trigger();
    ASSERT_TRUE(W().IsSequenceTableDisplayed());
    ITableForm* sequence = TableFormOf(State().MainNetlist()->GetTable(11));
    ASSERT_TRUE(sequence && sequence->IsVisible());
    SetModified(true);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::No, "Save Changes to ''WIRING'' ?");
        Item("mnuExit")->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 1u);
    }
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(OpenState());
    EXPECT_FALSE(QFileInfo::exists(bin));
}

TEST_F(DocumentCommands, PlacementOfAMaximisedWindow) {
    // An empty store opens maximised.
    EXPECT_TRUE(W().windowState() & Qt::WindowMaximized);
    SettingsStore::SaveSetting("VORN-QEX", "Default Settings", "Main Form Width", "9000");
    SettingsStore::SaveSetting("VORN-QEX", "Default Settings", "Main Form Height", "7000");
    W().show();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(Setting("Main Form Window State"), "2");
    EXPECT_EQ(Setting("Main Form Width"), "9000");
    EXPECT_EQ(Setting("Main Form Height"), "7000");
    EXPECT_FALSE(Setting("Main Form Left").isEmpty());
    QSettings file(SettingsStore::FilePath("VORN-QEX").Text(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Default Settings/Main Form Window State").toString(), "2");

    // A normal window comes back where it was and stores its size.
    SettingsStore::SaveSetting("VORN-QEX", "Default Settings", "Main Form Window State", "0");
    StartSession();
    EXPECT_FALSE(W().windowState() & Qt::WindowMaximized);
    W().show();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(Setting("Main Form Window State"), "0");
}

// A window left in its normal state comes back where it stood and as large, start after start:
// the place and size written at the exit are the ones read at the next start.
TEST_F(DocumentCommands, APlacedWindowComesBackWhereItWasAtEveryStart) {
    for (const auto& [key, value] : {std::pair{"Main Form Left", "1500"},
                                     {"Main Form Top", "1500"},
                                     {"Main Form Width", "9000"},
                                     {"Main Form Height", "6000"},
                                     {"Main Form Window State", "0"}}) {
        SettingsStore::SaveSetting("VORN-QEX", "Default Settings", key, value);
    }
    QRect first;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        StartSession();
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
        if (start == 1) first = W().frameGeometry();
        EXPECT_EQ(W().frameGeometry(), first);
        ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_X));  // Exit
        ASSERT_FALSE(W().isVisible());
        EXPECT_EQ(Setting("Main Form Left"), "1500");
        EXPECT_EQ(Setting("Main Form Top"), "1500");
        EXPECT_EQ(Setting("Main Form Width"), "9000");
        EXPECT_EQ(Setting("Main Form Height"), "6000");
    }
}

TEST_F(DocumentCommands, OddPlacementInTheSettingsFileKeepsTheWindowOnTheScreen) {
    struct Case {
        const char* what;
        QString left, top, width, height;
    };
    const Case cases[] = {
        {"far too large", "1e30", "1e30", "1e30", "1e30"},
        {"not numbers, a negative width", "NaN", "nan", "-9000", "NaN"},
        {"infinite", "inf", "-inf", "inf", "1e300"},
        {"far off the screen", "-9000000", "9000000", "9000", "7000"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [key, value] : {std::pair{"Main Form Left", c.left},
                                         {"Main Form Top", c.top},
                                         {"Main Form Width", c.width},
                                         {"Main Form Height", c.height},
                                         {"Main Form Window State", QString("0")}}) {
            SettingsStore::SaveSetting("VORN-QEX", "Default Settings", key, value);
        }
        StartSession();
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        const QRect frame = W().frameGeometry();
        EXPECT_GT(W().width(), 100);
        EXPECT_GT(W().height(), 100);
        EXPECT_GE(frame.intersected(screen).width(), 100) << frame.x() << "," << frame.y();
        EXPECT_TRUE(screen.contains(frame.topLeft() + QPoint(0, 10)) ||
                    screen.contains(frame.topRight() + QPoint(0, 10)));
    }
}

// As a user drives it: the File menu opened by a click and Open chosen by its key, a change,
// Ctrl+S, then the window's close box.
TEST_F(DocumentCommands, EndToEndOpenChangeSaveAndClose) {
    const QString path = CopyFixture("two_variants.qvf", "WIRING.qvf");
    W().show();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    FileDialogScript dialogs;
    dialogs.ExpectOpen(path);
    QMenuBar* bar = W().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item("mnuFile")).center());
    QMenu* file = Item("mnuFile")->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenState() != nullptr; }, 2000));
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - WIRING.qvf");
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());

    ASSERT_TRUE(QFile::remove(path));
    SetModified(true);
    EXPECT_TRUE(Button("Save")->isEnabled());
    // The closed pop-up hands the activation back to the window through the event loop.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_FALSE(IsModified());

    QCloseEvent close;
    QApplication::sendEvent(&W(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_FALSE(OpenState());
    EXPECT_EQ(Setting("Main Form Window State"), "2");
}
