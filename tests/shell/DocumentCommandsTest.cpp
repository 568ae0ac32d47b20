// The document commands with real files in temporary folders, scripted boxes and file dialogs:
// New, Open, Save, Save As, Save As Template, Close and Exit.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <functional>

#include "BusyPointerLog.h"
#include "FileRefusals.h"
#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "document/modPaths.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/Paths.h"

namespace {

class DocumentCommands : public ShellTest {
protected:
    // Opens a copy of a fixture under `name` through File > Open.
    QString OpenCopy(const QString& name = "WIRING.qvf", const char* fixture = "empty.qvf") {
        const QString path = CopyFixture(fixture, name);
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
        EXPECT_TRUE(OpenState());
        return path;
    }
    // Runs a File menu item that shows exactly one box, answered OK; the file dialog it opens
    // first, if any, answers `open` or `save`. Returns the box.
    ScriptedPrompter::Shown OneBoxFrom(const char* item, const QString& open = {},
                                       const QString& save = {}) {
        FileDialogScript dialogs;
        if (!open.isEmpty()) dialogs.ExpectOpen(open);
        if (!save.isEmpty()) dialogs.ExpectSave(save);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK);
        Item(item)->trigger();
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        return prompts.Boxes().empty() ? ScriptedPrompter::Shown{} : prompts.Boxes().front();
    }
    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    static QString Setting(const char* key) {
        return SettingsStore::GetSetting("VORN-QEX", "Default Settings", key);
    }
};

}  // namespace

TEST_F(DocumentCommands, SaveWritesEvenAnUnchangedDocument) {
    const QString path = OpenCopy();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(IsModified());
    Item("mnuSave")->trigger();
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(DocumentCommands, OpenAsksAboutTheModifiedDocumentByItsName) {
    const QString path = OpenCopy("WIRING.qvf");
    SetModified(true);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''WIRING'' ?");
    EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Cancelled);
    EXPECT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath(), path);
    EXPECT_EQ(prompts.Boxes().at(0).buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(prompts.Boxes().at(0).title, "VORN-QEX");
}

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

TEST_F(DocumentCommands, NewThenCancelInItsSaveAsDialogLeavesNoDocument) {
    FileDialogScript dialogs;
    dialogs.ExpectOpen(Paths::TemplatesDir() + "/New.qvt").ExpectSave(std::nullopt);
    Item("mnuNew")->trigger();
    EXPECT_FALSE(OpenState());
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[1].request.title, "Save As");
    EXPECT_EQ(dialogs.Dialogs()[1].request.fileName, "");
    EXPECT_EQ(dialogs.Dialogs()[1].request.filter, "VORN Files (*.qvf)|*.qvf");
    // New then a name: the shipped template becomes a document of its own.
    const QString target = TestEnv::NewTempDir() + "/HARNESS.qvf";
    dialogs.ExpectOpen(Paths::TemplatesDir() + "/New.qvt").ExpectSave(target);
    Item("mnuNew")->trigger();
    EXPECT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath(), target);
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - HARNESS.qvf");
    EXPECT_TRUE(Item("mnuImportPidFile")->isEnabled());
}

TEST_F(DocumentCommands, NewWithAMissingNameSaysNotFoundOnly) {
    const QString open = OpenCopy();
    const QString missing = Paths::TemplatesDir() + "/Nothing.qvt";
    FileDialogScript dialogs;
    dialogs.ExpectOpen(missing);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, missing + " not found", MsgIcon::Critical,
                          "Abort Operation");
    EXPECT_EQ(W().Documents().UserOpen(true), OpenOutcome::Cancelled);
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath(), open);
}

// File > Open given a name where no document file stands: one box, which names what stands
// there (a link as a link, with what it leads to) and says "not found" only when nothing is
// there; the open document stays.
TEST_F(DocumentCommands, OpenOfWhatIsNoDocumentNamesWhatStandsThere) {
    const QString open = OpenCopy();
    const QString folder = TestEnv::NewTempDir();
    const QString dir = folder + "/x.qvf";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pipe = folder + "/pipe.qvf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = folder + "/device.qvf";
    ASSERT_TRUE(QFile::link("/dev/null", device));
    const QString dangling = folder + "/dangling.qvf";
    ASSERT_TRUE(QFile::link(folder + "/gone.qvf", dangling));
    const QString missing = folder + "/missing.qvf";
    const QString advice = " Open a document file (.qvf) with File > Open.";
    const struct {
        QString path;
        QString box;
    } cases[] = {
        {dir, dir + " is a folder, not a document." + advice},
        {pipe, pipe + " is a named pipe, not a document." + advice},
        {device, device + " is a link to a device, not a document." + advice},
        {dangling,
         dangling + " not found\n" + dangling + " is a link to nothing: what it led to is gone."},
        {missing, missing + " not found"},
    };
    W().show();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.path);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.box, MsgIcon::Critical, "Abort Operation");
        QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes()[0].text, c.box);
        EXPECT_TRUE(OpenState());
        EXPECT_EQ(State().DocumentPath(), open);
    }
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
        EXPECT_EQ(State().DocumentPath(), c.written);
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
        EXPECT_EQ(State().DocumentPath(), c.written);
        EXPECT_TRUE(QFileInfo(c.written).isFile());
        if (c.written != c.chosen) {
            EXPECT_FALSE(QFileInfo::exists(c.chosen));
        }
        // File > Open takes it back without a box.
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.written);
        EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
        EXPECT_EQ(State().DocumentPath(), c.written);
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

TEST_F(DocumentCommands, SaveAsTemplateThenSaveAsksForAFileName) {
    OpenCopy();
    const QString templ = Paths::TemplatesDir() + "/Harness.qvt";
    FileDialogScript dialogs;
    dialogs.ExpectSave(templ);
    Item("mnuTemplate")->trigger();
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].request.title, "Save As Template");
    EXPECT_EQ(dialogs.Dialogs()[0].request.directory, Paths::TemplatesDir());
    EXPECT_EQ(dialogs.Dialogs()[0].request.filter, "VORN Templates (*.qvt)|*.qvt");
    EXPECT_EQ(State().DocumentPath(), templ);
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
    OpenDocument(path, false);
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
    EXPECT_EQ(State().DocumentPath(), path);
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
        EXPECT_EQ(State().DocumentPath(), path);
        EXPECT_TRUE(IsModified());
        EXPECT_FALSE(QFileInfo::exists(folder));
        SetModified(false);
        CloseDocument();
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
        EXPECT_EQ(State().DocumentPath(), path);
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
        EXPECT_EQ(State().DocumentPath(), path);
        EXPECT_TRUE(IsModified());
    }
}

// A document that cannot be opened for reasons outside the file says what could not be done
// where; nothing of it stays open.
TEST_F(DocumentCommands, OpenFailuresNameWhatCouldNotBeRead) {
    using Mode = FileAccess::Mode;
    const QString path = CopyFixture("empty.qvf", "WIRING.qvf");
    const QString folder = QFileInfo(path).absolutePath();
    const struct {
        const char* what;
        QString refused;
        QString text;
    } cases[] = {
        {"a folder that cannot be read", folder,
         "Error reading file at start\nThe folder " + folder +
             " cannot be read: you are not allowed to read it. Ask for access to it, or copy the "
             "document into a folder of your own."},
        {"a file that cannot be read", path,
         "Error reading file at start\nThe file " + path +
             " cannot be read: you are not allowed to read it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileRefusals refusals;
        refusals.Refuse(c.refused, Mode::Read, EACCES);
        const auto box = OneBoxFrom("mnuOpen", path);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "Abort File Read");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_FALSE(OpenState());
    }
}

// Ctrl+O on a damaged file, then New from a damaged template, with a compiled document open:
// each says what is wrong with the file, and the open document stays as it was, program and
// all; New does not go on to ask for a name.
TEST_F(DocumentCommands, ADamagedFileLeavesTheOpenDocumentAsItWas) {
    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        ASSERT_EQ(W().Documents().UserOpen(false), OpenOutcome::Opened);
    }
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QApplication::setActiveWindow(&W());
    const QString program = QFileInfo(path).absolutePath() + "/JOB.bin";
    ASSERT_TRUE(QFileInfo::exists(program));
    const QString title = W().windowTitle();

    const QString folder = TestEnv::NewTempDir();
    const QString cut = folder + "/HALF.qvf";
    {
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile target(cut);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.read(40));
    }
    const QString blank = folder + "/Blank.qvt";
    Touch(blank);
    QFile(blank).resize(0);

    const struct {
        bool asNew;
        QString chosen;
        QString text;
    } cases[] = {
        {false, cut,
         "Error reading file at Netlist table\nThe file " + cut +
             " ends early, just after the Netlist table. Open a backup copy of the document."},
        {true, blank,
         "Error reading file at start\nThe file " + blank +
             " is empty: it holds no document. Open a backup copy of the document instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FileDialogScript dialogs;
        dialogs.ExpectOpen(c.chosen);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), MsgIcon::Critical, "Abort File Read");
        if (c.asNew) {
            Item("mnuNew")->trigger();
        } else {
            QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        }
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().text, c.text);
        EXPECT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_TRUE(OpenState());
        EXPECT_EQ(State().DocumentPath(), path);
        EXPECT_EQ(W().windowTitle(), title);
        EXPECT_TRUE(QFileInfo::exists(program));
        EXPECT_TRUE(Item("mnuSaveAs")->isEnabled());
    }
}

// A compiled document opens from a folder the user may not write to: its program is kept in
// the cache folder for Download, or, when that fails too, Download stays unavailable and a box
// says why. Saving back into the folder still fails, naming it.
TEST_F(DocumentCommands, CompiledDocumentOpensFromAReadOnlyFolder) {
    using Mode = FileAccess::Mode;
    const QString path = CopyFixture("program.qvf", "JOB.qvf");
    const QString folder = QFileInfo(path).absolutePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          "/VORN-QEX/programs";
    QDir().mkpath(cache);
    FileRefusals refusals;
    refusals.Refuse(folder, Mode::Write, EACCES);
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        Item("mnuOpen")->trigger();
    }
    ASSERT_TRUE(OpenState());
    EXPECT_FALSE(QFileInfo::exists(StripExtension(path) + ".bin"));
    const QStringList kept = QDir(cache).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_GT(QFileInfo(cache + "/" + kept[0]).size(), 0);
    EXPECT_TRUE(Item("mnuDownload")->isEnabled());
    EXPECT_TRUE(Button("Download")->isEnabled());

    SetModified(true);
    EXPECT_EQ(OneBoxFrom("mnuSave").text,
              "WRITE FAILED AT: FILE HEADER\nThe folder " + folder +
                  " cannot be written to: it is read-only for you. Use Save As to save the "
                  "document in another folder.");

    // Closing takes the kept copy away.
    SetModified(false);
    Item("mnuClose")->trigger();
    EXPECT_TRUE(QDir(cache).isEmpty());

    // Nowhere to keep it: the document opens all the same.
    refusals.Refuse(cache, Mode::Write, ENOSPC);
    const auto box = OneBoxFrom("mnuOpen", path);
    EXPECT_EQ(box.text,
              "The program compiled for this document could not be written to the folder " +
                  folder +
                  " (it is read-only for you), nor to your cache folder (the disk is full): "
                  "Download is unavailable for it.");
    EXPECT_EQ(box.title, "Download Unavailable");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_TRUE(OpenState());
    EXPECT_FALSE(Button("Download")->isEnabled());
}

// The program a save embeds stays when Open is cancelled.
TEST_F(DocumentCommands, CancelledOpenKeepsTheProgramFile) {
    const QString path = OpenCopy();
    const QString bin = StripExtension(path) + ".bin";
    Touch(bin);
    FileDialogScript dialogs;
    dialogs.ExpectOpen(std::nullopt);
    EXPECT_EQ(W().Documents().UserOpen(false), OpenOutcome::Cancelled);
    EXPECT_TRUE(QFileInfo(bin).isFile());
    EXPECT_TRUE(OpenState());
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
    const QString path = OpenCopy();
    const QString base = StripExtension(path);
    Touch(base + ".bin");
    Touch(base + ".dgn");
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

// Exit first closes the table windows; one that refuses keeps everything as it was.
TEST_F(DocumentCommands, ATableWindowThatRefusesItsCloseCancelsTheExit) {
    UseStubTableForms();
    const QString path = OpenCopy();
    const QString bin = StripExtension(path) + ".bin";
    Touch(bin);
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
    const QString path = OpenCopy();
    const QString bin = StripExtension(path) + ".bin";
    Touch(bin);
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
    QSettings file(SettingsStore::FilePath("VORN-QEX"), QSettings::IniFormat);
    EXPECT_EQ(file.value("Default Settings/Main Form Window State").toString(), "2");

    // A normal window comes back where it was and stores its size.
    SettingsStore::SaveSetting("VORN-QEX", "Default Settings", "Main Form Window State", "0");
    StartSession();
    EXPECT_FALSE(W().windowState() & Qt::WindowMaximized);
    W().show();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(Setting("Main Form Window State"), "0");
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
