// File > Save, Save As and Save As Template through the real main window: the name each writes
// under, what each says when the file cannot be written, and what a save asks before it writes
// over a file another program changed.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "DocumentCommandsFixture.h"
#include "FileRefusals.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "shell/SessionDocumentKeeper.h"

TEST_F(DocumentCommands, SaveWritesEvenAnUnchangedDocument) {
    const QString path = OpenCopy();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(IsModified());
    Item("mnuSave")->trigger();
    EXPECT_TRUE(QFileInfo(path).isFile());
}

// A typed name without a dot gets the dialog's extension, also inside a folder whose name has
// one; a template gets the template's.
TEST_F(DocumentCommands, SaveAsNameWithoutADotGetsTheExtension) {
    OpenCopy();
    const QString dotted = TestEnv::NewTempDir() + "/proj.v2";
    QDir().mkpath(dotted);
    const struct {
        QString chosen;
        bool templ;
        QString written;
    } cases[] = {
        {dotted + "/doc", false, dotted + "/doc.qvf"},
        {dotted + "/other", true, dotted + "/other.qvt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        FileDialogScript dialogs;
        dialogs.ExpectSave(c.chosen);
        bool saveAs = true;
        EXPECT_EQ(W().Documents().SaveChanges(false, saveAs, c.templ), SaveOutcome::Saved);
        EXPECT_EQ(State().DocumentPath().Text(), c.written);
        EXPECT_TRUE(QFileInfo(c.written).isFile());
        EXPECT_FALSE(QFileInfo::exists(c.chosen));
        EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - " + GetFileName(c.written));
        EXPECT_EQ(dialogs.Dialogs()[0].request.defaultSuffix, c.templ ? "qvt" : "qvf");
    }
}

// A name with an extension File > Open refuses gets the dialog's as well, so that the saved
// file opens again; the two the program reads keep theirs, in any case.
TEST_F(DocumentCommands, SaveAsNameWithAnotherExtensionGetsTheDialogsOne) {
    OpenCopy();
    const QString folder = TestEnv::NewTempDir();
    const struct {
        QString chosen;
        const char* item;
        QString written;
    } cases[] = {
        {folder + "/other.txt", "mnuSaveAs", folder + "/other.txt.qvf"},
        {folder + "/old.vor", "mnuSaveAs", folder + "/old.vor.qvf"},
        {folder + "/KEPT.QVF", "mnuSaveAs", folder + "/KEPT.QVF"},
        {folder + "/plan.qvt", "mnuSaveAs", folder + "/plan.qvt"},
        {folder + "/tmpl.txt", "mnuTemplate", folder + "/tmpl.txt.qvt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        {
            FileDialogScript dialogs;
            dialogs.ExpectSave(c.chosen);
            Item(c.item)->trigger();
        }
        EXPECT_EQ(State().DocumentPath().Text(), c.written);
        EXPECT_TRUE(QFileInfo(c.written).isFile());
        if (c.written != c.chosen) {
            EXPECT_FALSE(QFileInfo::exists(c.chosen));
        }
        // File > Open takes it back without a box.
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.written);
        EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
        EXPECT_EQ(State().DocumentPath().Text(), c.written);
    }
}

TEST_F(DocumentCommands, OverwriteAnsweredCancelGivesTwo) {
    OpenCopy();
    const QString other = CopyFixture("two_variants.qvf", "OTHER.qvf");
    const QByteArray before = [&] {
        QFile f(other);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    FileDialogScript dialogs;
    dialogs.ExpectSave(other);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "File Exists, Overwrite?");
    bool saveAs = true;
    EXPECT_EQ(W().Documents().SaveChanges(false, saveAs, false), SaveOutcome::Cancelled);
    QFile f(other);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(prompts.Boxes().at(0).buttons, MsgButtons::OKCancel);
}

// Save As starts beside the document's own file, whichever folder a dialog used last (opened
// from the command line, no dialog ran yet), and the overwrite question names the file it
// would replace; Cancel leaves it as it was.
TEST_F(DocumentCommands, SaveAsStartsBesideTheDocumentAndNamesTheFileItWouldReplace) {
    ASSERT_NO_FATAL_FAILURE(StartShown("empty.qvf", "HARN1.qvf"));
    const QString path = State().DocumentPath().Text();
    ASSERT_NE(GetDirectory(path), W().RememberedFolder().Text());
    FileDialogScript dialogs;
    dialogs.ExpectSave(path);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "File Exists, Overwrite?\n" + path);
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_A));  // Save As
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].request.directory.Text(), GetDirectory(path));
    EXPECT_EQ(dialogs.Dialogs()[0].request.fileName, "HARN1");
    EXPECT_EQ(prompts.Boxes().size(), 1u);
    EXPECT_EQ(State().DocumentPath().Text(), path);
}

TEST_F(DocumentCommands, SaveAsTemplateThenSaveAsksForAFileName) {
    OpenCopy();
    const QString templ = Paths::TemplatesDir().Text() + "/Harness.qvt";
    FileDialogScript dialogs;
    dialogs.ExpectSave(templ);
    Item("mnuTemplate")->trigger();
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].request.title, "Save As Template");
    EXPECT_EQ(dialogs.Dialogs()[0].request.directory.Text(), Paths::TemplatesDir().Text());
    EXPECT_EQ(dialogs.Dialogs()[0].request.filter, "VORN Templates (*.qvt)|*.qvt");
    EXPECT_EQ(State().DocumentPath().Text(), templ);
    EXPECT_TRUE(QFileInfo(templ).isFile());
    dialogs.ExpectSave(std::nullopt);
    Item("mnuSave")->trigger();
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[1].request.title, "Save As File");
    EXPECT_EQ(dialogs.Dialogs()[1].request.fileName, "Harness");
}

// A write that fails is no save: Exit stops with the document open and modified.
TEST_F(DocumentCommands, FailedWriteKeepsTheProgramRunning) {
    const QString folder = TestEnv::NewTempDir() + "/gone";
    QDir().mkpath(folder);
    QString path = CopyFixture("empty.qvf");
    QFile::copy(path, folder + "/WIRING.qvf");
    path = folder + "/WIRING.qvf";
    SessionDocumentKeeper::Open(SystemPath(path), false);
    SetModified(true);
    W().show();
    ASSERT_TRUE(QDir(folder).removeRecursively());

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''WIRING'' ?");
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: ", std::nullopt, "Abort File Write");
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(OpenState());
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(State().DocumentPath().Text(), path);
}

// Save into the document's folder deleted while it is open says the folder is gone, whatever
// the folder above it allows, and keeps the document open and modified.
TEST_F(DocumentCommands, SaveIntoADeletedFolderSaysItNoLongerExists) {
    for (const bool parentLocked : {false, true}) {
        SCOPED_TRACE(parentLocked ? "in a folder the user may not write to"
                                  : "in a folder of theirs");
        const QString parent = TestEnv::NewTempDir();
        const QString folder = parent + "/jobs";
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/WIRING.qvf";
        ASSERT_TRUE(QFile::copy(CopyFixture("empty.qvf"), path));
        {
            FileDialogScript dialogs;
            dialogs.ExpectOpen(path);
            ASSERT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
        }
        SetModified(true);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        FileRefusals refusals;
        if (parentLocked) refusals.Refuse(parent, FileAccess::Mode::Write, EACCES);

        const auto box = OneBoxFrom("mnuSave");
        EXPECT_EQ(box.title, "Abort File Write");
        EXPECT_EQ(box.text.toStdString(),
                  ("WRITE FAILED AT: FILE HEADER\nThe folder " + folder +
                   " no longer exists. Use Save As to save the document in another "
                   "folder.")
                      .toStdString());
        EXPECT_TRUE(OpenState());
        EXPECT_EQ(State().DocumentPath().Text(), path);
        EXPECT_TRUE(IsModified());
        EXPECT_FALSE(QFileInfo::exists(folder));
        SetModified(false);
        SessionDocumentKeeper::Close();
    }
}

// Saves the system refuses keep the document and the old file, and say why and where.
TEST_F(DocumentCommands, RefusedSavesSayWhyAndWhere) {
    using Mode = FileAccess::Mode;
    const QString path = OpenCopy();
    const QString other = TestEnv::NewTempDir();
    const QString tooLong = QString(300, u'n') + ".qvf";
    const struct {
        const char* what;
        QString saveAs;  // empty: Save onto the open document
        QString refused;
        int error;
        QString text;
    } cases[] = {
        {"Save As into a read-only folder", other + "/job.qvf", other, EACCES,
         "WRITE FAILED AT: FILE HEADER\nThe folder " + other +
             " cannot be written to: it is read-only for you. Use Save As to save the document "
             "in another folder."},
        {"Save onto a locked file", "", path, EACCES,
         "WRITE FAILED AT: REMOVE EXISTING\nThe file " + path +
             " cannot be replaced: it is read-only for you. Use Save As to save the document "
             "under another name or in another folder."},
        {"Save onto another user's file in a shared folder", "", path, EPERM,
         "WRITE FAILED AT: REMOVE EXISTING\nThe file " + path +
             " cannot be replaced: you are not allowed to replace it. Use Save As to save the "
             "document under another name or in another folder."},
        {"Save As onto a full disk", other + "/job.qvf", other, ENOSPC,
         "WRITE FAILED AT: FILE HEADER\nThe disk that holds the folder " + other +
             " is full. Free some space on it, or use Save As to save the document on another "
             "disk."},
        {"Save As under a name the system does not allow", other + "/" + tooLong, "", 0,
         "WRITE FAILED AT: FILE HEADER\nThe name \"" + tooLong +
             "\" is not allowed in the folder " + other + ". Use Save As to choose another name."},
    };
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetModified(true);
        FileRefusals refusals;
        if (!c.refused.isEmpty()) refusals.Refuse(c.refused, Mode::Write, c.error);
        const auto box =
            c.saveAs.isEmpty() ? OneBoxFrom("mnuSave") : OneBoxFrom("mnuSaveAs", {}, c.saveAs);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "Abort File Write");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(State().DocumentPath().Text(), path);
        EXPECT_TRUE(IsModified());
        EXPECT_TRUE(QDir(other).isEmpty());
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before);
    }
}

// Save As onto a name where something other than a file stands says what stands there, and
// leaves it as it was.
TEST_F(DocumentCommands, SaveAsOntoWhatIsNoFileSaysWhatItIs) {
    const QString path = OpenCopy();
    const QString other = TestEnv::NewTempDir();
    const QString pipe = other + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* what;
        std::function<bool(const QString& at)> plant;
        const char* kind;
        std::function<bool(const QString& at)> stays;
    } cases[] = {
        {"a named pipe",
         [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; },
         "a named pipe",
         [](const QString& at) {
             return !QFileInfo(at).isSymLink() && QFileInfo(at).exists() && !QFileInfo(at).isFile();
         }},
        {"a link to the null device",
         [](const QString& at) { return QFile::link("/dev/null", at); }, "a link to a device",
         [](const QString& at) { return QFileInfo(at).symLinkTarget() == "/dev/null"; }},
        {"a link to a named pipe", [&](const QString& at) { return QFile::link(pipe, at); },
         "a link to a named pipe",
         [&](const QString& at) { return QFileInfo(at).symLinkTarget() == pipe; }},
        {"a folder", [](const QString& at) { return QDir().mkdir(at); }, "a folder",
         [](const QString& at) { return QFileInfo(at).isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString at = other + "/" + c.what + ".qvf";
        ASSERT_TRUE(c.plant(at));
        SetModified(true);
        const auto box = OneBoxFrom("mnuSaveAs", {}, at);
        EXPECT_EQ(box.text, "WRITE FAILED AT: REMOVE EXISTING\nThe file " + at +
                                " cannot be replaced: it is " + c.kind +
                                ". Use Save As to save the document under another name or in "
                                "another folder.");
        EXPECT_TRUE(c.stays(at));
        EXPECT_EQ(State().DocumentPath().Text(), path);
        EXPECT_TRUE(IsModified());
    }
}

// Another program, or a copy on another computer, wrote the document's file after this copy
// opened or saved it: Ctrl+S says so and asks before writing over it. No leaves the other
// writer's file as it is and the document modified; Yes saves over it, after which the file is
// as this copy wrote it and the next save asks nothing. A file that still holds the bytes this
// copy read or wrote (its times changed alone, or the same bytes put under its name) is saved
// over without a question.
TEST_F(DocumentCommands, ASaveOverAFileChangedOnDiskAsksFirst) {
    const auto readAll = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    const auto writeAll = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    // Its times set an hour back, as touch sets them: the bytes stay.
    const auto touch = [](const QString& path) {
        struct stat at {};
        ASSERT_EQ(::stat(qPrintable(path), &at), 0);
        const timespec times[2] = {{at.st_atim.tv_sec - 3600, 0}, {at.st_mtim.tv_sec - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, qPrintable(path), times, 0), 0);
    };
    const QByteArray other = readAll(CopyFixture("two_variants.qvf", "OTHER.qvf"));
    const struct {
        const char* what;
        bool savedFirst;  // this copy saved the file before the other writer came
        bool asks;
        std::function<void(const QString& path)> write;
    } cases[] = {
        {"written in place", false, true, [&](const QString& path) { writeAll(path, other); }},
        {"replaced under its name", false, true,
         [&](const QString& path) {
             writeAll(path + ".new", other);
             ASSERT_EQ(::rename(qPrintable(path + ".new"), qPrintable(path)), 0);
         }},
        {"written in place after this copy saved it", true, true,
         [&](const QString& path) { writeAll(path, other); }},
        {"touched", false, false, touch},
        {"touched after this copy saved it", true, false, touch},
        {"written again in place with its own bytes", false, false,
         [&](const QString& path) {
             const QByteArray same = readAll(path);
             touch(path);
             writeAll(path, same);
             touch(path);
         }},
        {"replaced by a file of its own bytes after this copy saved it", true, false,
         [&](const QString& path) {
             writeAll(path + ".new", readAll(path));
             touch(path + ".new");
             ASSERT_EQ(::rename(qPrintable(path + ".new"), qPrintable(path)), 0);
         }},
    };
    W().show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenCopy("JOB.qvf");
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        if (c.savedFirst) {
            SetModified(true);
            QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(IsModified());
        }
        c.write(path);
        SetModified(true);
        if (!c.asks) {
            PromptScript prompts;
            QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(prompts.Boxes().empty()) << prompts.Boxes().front().title.toStdString();
            EXPECT_FALSE(IsModified());
            SessionDocumentKeeper::Close();
            continue;
        }
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::No,
                                  ShownName(path) +
                                      " was changed on disk after this copy of VORN-QEX opened or "
                                      "last saved it",
                                  MsgIcon::Exclamation, "File Changed on Disk");
            QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(prompts.Boxes().size(), 1u);
            EXPECT_EQ(prompts.Boxes().front().buttons, MsgButtons::YesNo);
            EXPECT_EQ(prompts.Boxes().front().defaultButton, 2);  // No
        }
        EXPECT_EQ(readAll(path), other);
        EXPECT_TRUE(IsModified());
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::Yes, "was changed on disk");
            QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
        }
        EXPECT_FALSE(IsModified());
        EXPECT_NE(readAll(path), other);
        SetModified(true);
        QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);  // no box: this copy wrote it last
        EXPECT_FALSE(IsModified());
        SessionDocumentKeeper::Close();
    }
}
