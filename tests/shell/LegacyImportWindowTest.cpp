// The old-archive import as a user reaches it: File > Open in the real main window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "DialogScript.h"
#include "FileRefusals.h"
#include "ScopedFixedClock.h"
#include "ShellTestSupport.h"
#include "ZipBuilder.h"
#include "document/DocumentLock.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "shell/SessionObjects.h"
#include "shell/frmProgress.h"
#include "shell/frmSettings.h"

namespace {

class LegacyImportWindowTest : public ShellTest {
protected:
    // JOB.vor in `folder`: a .con naming NEWJOB, a .par unless `more` has one, then `more`.
    // Empty when not written.
    static QString WriteArchive(const QString& folder, const QList<ziptest::Member>& more) {
        QList<ziptest::Member> members = {
            {"JOB.con", ziptest::CrLf({"1", "a", "b", "NEWJOB", "0.2"})}};
        if (std::none_of(more.begin(), more.end(),
                         [](const ziptest::Member& m) { return m.name == "JOB.par"; })) {
            members += {"JOB.par", ziptest::CrLf({"5", "2", "2", "2", ""})};
        }
        members += more;
        const QString archive = folder + "/JOB.vor";
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly) || !file.write(ziptest::Build(members))) return {};
        return archive;
    }

    // JOB.vor in `folder` with one fixture connector, the box that ends its import scripted in
    // `prompts`. Empty when not written.
    static QString JobArchive(const QString& folder, PromptScript& prompts) {
        prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder",
                              MsgIcon::Information, "Import Completed");
        return WriteArchive(folder, {{"JOB.bft", ziptest::CrLf({"J1 4 0 0 0 - -1 -1"})}});
    }

    // Shows the main window and opens `archive` with Ctrl+O; File Settings, where the import
    // ends, is closed with Esc. Whether it was shown.
    bool OpenWithTheMenu(const QString& archive) {
        session_->Show();
        W().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
        FileDialogScript dialogs;
        dialogs.ExpectOpen(archive);
        bool settingsShown = false;
        // An import refused shows no File Settings.
        const QPointer<QTimer> waiting = OnDialog<frmSettings>([&](frmSettings& settings) {
            settingsShown = true;
            titleAtSettings_ = W().windowTitle();
            progressAtSettings_ = W().findChild<frmProgress*>() != nullptr;
            QTest::keyClick(&settings, Qt::Key_Escape);
        });
        QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        delete waiting.data();
        return settingsShown;
    }

    // The main window's caption and whether the progress window was up while File Settings
    // showed.
    QString titleAtSettings_;
    bool progressAtSettings_ = true;
};

TEST_F(LegacyImportWindowTest,
       OpeningAnOldArchiveImportsItShowsFileSettingsAndNamesTheNewDocument) {
    const QString folder = TestEnv::NewTempDir();
    PromptScript prompts;
    const QString archive = JobArchive(folder, prompts);
    ASSERT_FALSE(archive.isEmpty());
    // The note dates in the system's form, whatever form the program's own texts take.
    const ScopedFixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(17, 5)));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(OpenWithTheMenu(archive));
    QLocale::setDefault(before);
    EXPECT_EQ(State().ParamList().Val("Notes").ToString(),
              "Imported from .VOR file on " +
                  QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat) +
                  " at 5:05 PM.");
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - NEWJOB.qvf");
    // File Settings come once the open has ended: the window already shows the new document,
    // and the import's progress window is gone.
    EXPECT_EQ(titleAtSettings_, "Quarvel VORN-QEX - NEWJOB.qvf");
    EXPECT_FALSE(progressAtSettings_);
    EXPECT_TRUE(OpenState());
    EXPECT_TRUE(QFileInfo(folder + "/NEWJOB.qvf").isFile());
    EXPECT_FALSE(QFileInfo::exists(archive));
}

// The import writes the document after taking its lock: the lock follows the file written, so a
// second copy opening it through a hard link meets it.
TEST_F(LegacyImportWindowTest, TheDocumentTheImportWroteIsLockedUnderAnyName) {
    const QString folder = TestEnv::NewTempDir();
    PromptScript prompts;
    const QString archive = JobArchive(folder, prompts);
    ASSERT_FALSE(archive.isEmpty());
    ASSERT_TRUE(OpenWithTheMenu(archive));
    const QString linked = TestEnv::NewTempDir() + "/LINKED.qvf";
    ASSERT_EQ(::link(QFile::encodeName(folder + "/NEWJOB.qvf").constData(),
                     QFile::encodeName(linked).constData()),
              0);
    DocumentLock none;
    DocumentLock::Outcome outcome = DocumentLock::Outcome::Taken;
    const DocumentLock second =
        DocumentLock::Take(FileAccess::Current(), SessionObjects::Current().system,
                           SystemPath(linked), &outcome, none);
    EXPECT_EQ(outcome, DocumentLock::Outcome::HeldElsewhere);
}

// The import fills the new document outside the event loop: a key the user types while it
// runs (here as its progress window first paints) waits until the import is over.
TEST_F(LegacyImportWindowTest, InputWaitsUntilTheImportIsOver) {
    const QString folder = TestEnv::NewTempDir();
    const QString archive =
        WriteArchive(folder, {{"JOB.mes", ziptest::CrLf({"1 hello"})},
                              {"JOB.bft", ziptest::CrLf({"J1 4 0 0 0 - -1 -1"})}});
    ASSERT_FALSE(archive.isEmpty());
    QLineEdit typing;
    typing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&typing));
    std::optional<bool> importingAtKey;
    QObject::connect(&typing, &QLineEdit::textEdited,
                     [&] { importingAtKey = W().findChild<frmProgress*>() != nullptr; });
    bool progressShown = false;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        progressShown = W().findChild<frmProgress*>() != nullptr;
        if (!progressShown) return;
        user.stop();
        QCoreApplication::postEvent(&typing, new QKeyEvent(QEvent::KeyPress, Qt::Key_X,
                                                           Qt::NoModifier, QStringLiteral("x")));
    });
    user.start();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder", MsgIcon::Information,
                          "Import Completed");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    EXPECT_TRUE(progressShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return importingAtKey.has_value(); }));
    EXPECT_FALSE(*importingAtKey) << "the key was taken while the import was going on";
    EXPECT_EQ(typing.text(), "x");
    EXPECT_TRUE(OpenState());
}

// The values the editors would refuse are listed under the headings of their columns, and
// naming a column makes no window: the tables' windows are made only when shown.
TEST_F(LegacyImportWindowTest, RefusedValuesAreNamedByTheirHeadingsAndNoWindowIsMade) {
    const QString folder = TestEnv::NewTempDir();
    const QString archive = WriteArchive(
        folder, {{"JOB.par", ziptest::CrLf({"5", "2", "2", "2", "", "13", "1", "2", "20", ""})},
                 {"JOB.bft", ziptest::CrLf({"J1 1000 0 0 0 - -1 -1"})}});
    ASSERT_FALSE(archive.isEmpty());
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "They were imported as they are; correct them before you compile:\r\n"
                          "MAIN, Connectors, row 1, Pins Qty: 1000 (allowed 0 to 999)\r\n"
                          "MAIN, Test Parameters, row 1, Test Voltage: 13 (allowed 2 to 12)\r\n"
                          "MAIN, Test Parameters, row 1, Test Current: 20 (allowed 0.04 to 6)",
                          MsgIcon::Exclamation, "Values Out of Range");
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder", MsgIcon::Information,
                          "Import Completed");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(TableWindowRegistry::Find(State().MainNetlist()->ConnectorTable.get()), nullptr);
    EXPECT_EQ(TableWindowRegistry::Find(State().MainNetlist()->TestParameterTable.get()), nullptr);
}

// An archive whose messages and colours go beyond their tables' limits: one box for each table,
// saying how many were not added and the first of them, before the import completes.
TEST_F(LegacyImportWindowTest, RowsOverATablesLimitAreSaidOncePerTable) {
    QStringList messages;
    for (int n = 0; n < 1100; ++n) messages << QStringLiteral("%1 Text %1").arg(n);
    QStringList colors;
    for (int n = 1; n <= 130; ++n) colors << QStringLiteral("C%1 %1").arg(n);
    const QString folder = TestEnv::NewTempDir();
    const QString archive =
        WriteArchive(folder, {{"JOB.mes", ziptest::CrLf(messages)},
                              {"JOB.col", ziptest::CrLf(colors)},
                              {"JOB.bft", ziptest::CrLf({"J1 4 0 0 0 - -1 -1"})}});
    ASSERT_FALSE(archive.isEmpty());
    const QString said =
        "records in all were not added, the first of them record %1; the others were read. What "
        "was not added is not in the document and is not saved with it.";
    const QStringList boxes = {
        "Record:1025 not added.\nMaximum number of messages is 1024.\n76 " + said.arg(1025),
        "Record:129 not added.\nMaximum number of colors is 128.\n2 " + said.arg(129),
        "JOB.vor was moved to backup folder"};
    PromptScript prompts;
    for (const QString& box : boxes) prompts.ExpectMessage(MsgResult::OK, box);
    EXPECT_TRUE(OpenWithTheMenu(archive));
    ASSERT_TRUE(OpenState());
    QStringList shown;
    for (const auto& box : prompts.Boxes()) shown << box.text;
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.mid(0, 2), boxes.mid(0, 2));
    const CNetList& main = *State().MainNetlist();
    EXPECT_EQ(main.MessageTable->gridarray.RowCount(), 1024);
    EXPECT_EQ(main.ColorTable->gridarray.RowCount(), 128);
}

// The import's boxes say what they mean: a renamed archive names its member apart from the
// archive and the name its members have; a message over the highest number says its number is
// the cause; and the last box of an import that left something out says it completed without it.
TEST_F(LegacyImportWindowTest, TheImportsBoxesSayWhatTheyMean) {
    const QString folder = TestEnv::NewTempDir();
    {
        const QString job = WriteArchive(folder, {});
        const QString renamed = folder + "/full.vor";
        ASSERT_TRUE(QFile::rename(job, renamed));
        PromptScript prompts;
        prompts.ExpectMessage(
            MsgResult::OK,
            "full.con Error\r\nThe archive " + renamed +
                " has no member full.con, the program's header that names its document. Its "
                "members are named JOB.*: the archive was renamed, and is read under its own "
                "name. Rename it JOB.vor, then open it again.",
            MsgIcon::Critical, "Abort Import Operation");
        EXPECT_FALSE(OpenWithTheMenu(renamed));
        EXPECT_TRUE(QFileInfo(renamed).isFile());
    }
    const QString archive =
        WriteArchive(folder, {{"JOB.sqf", ziptest::CrLf({"CONTINUITY NET9"})},
                              {"JOB.mes", ziptest::CrLf({"1 First", "2000 Far", "3 Third"})}});
    ASSERT_FALSE(archive.isEmpty());
    // The files looked for, where the user can look.
    const QString notFound = "File " + folder + "/NET9.NTO, NET9.MAN or NET9.VOR Not found";
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, notFound, MsgIcon::Critical, "Import Failed");
    prompts.ExpectMessage(MsgResult::OK,
                          "Record:2 not added.\nMaximum number of messages is 1024.\nIts message "
                          "number 2000 is over the limit of 1024. Add the message under a number "
                          "from 0 to 1023, the numbers the Messages window takes.\n1 record in "
                          "all was not added");
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder\r\n",
                          MsgIcon::Information, "Import Completed");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    ASSERT_EQ(prompts.Boxes().size(), 3u);
    const QString last = prompts.Boxes().back().text;
    EXPECT_TRUE(
        last.endsWith("\r\nThe import completed without what 2 earlier messages said it "
                      "left out:\r\n    " +
                      notFound +
                      "\r\n    Record:2 not added. Maximum number of messages is "
                      "1024.\r\nCheck the new document for what they name before you "
                      "compile."))
        << last.toStdString();
    EXPECT_EQ(State().MainNetlist()->MessageTable->gridarray.RowCount(), 2);
}

// A document name of dots or blanks only is refused as a name with "/" is: no hidden "..qvf"
// with its lock file, no "   .qvf" is made, and the archive stays.
TEST_F(LegacyImportWindowTest, ADocumentNamedOnlyDotsOrBlanksIsRefused) {
    for (const char* name : {".", "   ", ". ."}) {
        SCOPED_TRACE(name);
        const QString folder = TestEnv::NewTempDir();
        const QString archive = folder + "/JOB.vor";
        QFile file(archive);
        ASSERT_TRUE(
            file.open(QIODevice::WriteOnly) &&
            file.write(ziptest::Build({{"JOB.con", ziptest::CrLf({"1", "a", "b", name, "0.2"})},
                                       {"JOB.par", ziptest::CrLf({"5", "2", "2", "2", ""})}})) > 0);
        file.close();
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              QString("JOB.con Error\r\nThe document name \"%1\" in line 4 of "
                                      "JOB.con in the archive %2 was refused: the new document "
                                      "is made in the archive's folder, so its name may not hold "
                                      "\"/\", \"\\\", \":\", \"..\" or control characters, nor "
                                      "be only dots or blanks.")
                                  .arg(name, archive),
                              MsgIcon::Critical, "Abort Import Operation");
        EXPECT_FALSE(OpenWithTheMenu(archive));
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"JOB.vor"});
    }
}

TEST_F(LegacyImportWindowTest, DocumentThatCannotBeSavedKeepsItsArchiveAndCloseAsksToSaveIt) {
    const QString folder = TestEnv::NewTempDir();
    const QString archive = WriteArchive(folder, {});
    ASSERT_FALSE(archive.isEmpty());
    FileRefusals refusals;
    refusals.Refuse(folder, FileAccess::Mode::Write, EROFS);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: FILE HEADER", MsgIcon::Critical,
                          "Abort File Write");
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was not moved to backup folder",
                          MsgIcon::Exclamation, "Warning");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    EXPECT_TRUE(OpenState());
    EXPECT_TRUE(QFileInfo(archive).isFile());

    prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''NEWJOB'' ?");
    W().MenuItem("mnuClose")->trigger();
    EXPECT_TRUE(OpenState());
}

// An archive the import refuses before it reads its members (no archive at all, one cut short,
// one without its header, one naming the open document that the user keeps) leaves the document
// open as it was: its caption, its tables, its program file and its lock, as a damaged document
// file does.
TEST_F(LegacyImportWindowTest, AnArchiveRefusedLeavesTheOpenDocumentAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf", "HARN1.qvf"));
    const QString path = State().DocumentPath().Text();
    const QString folder = QFileInfo(path).absolutePath();
    const QString program = folder + "/HARN1.bin";
    QFile bin(program);
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly) && bin.write("program") == 7);
    bin.close();
    const int connectors = State().MainNetlist()->ConnectorTable->gridarray.RowCount();
    ASSERT_GT(connectors, 0);
    const QString caption = W().windowTitle();
    QStringList connectorLines;
    for (int n = 1; n <= 40; ++n) connectorLines << QString("J%1 4 0 0 0 - -1 -1").arg(n);
    const QByteArray good =
        ziptest::Build({{"CUT.con", ziptest::CrLf({"1", "a", "b", "NEWJOB", "0.2"})},
                        {"CUT.par", ziptest::CrLf({"5", "2", "2", "2", ""})},
                        {"CUT.bft", ziptest::CrLf(connectorLines)}});
    ASSERT_GT(good.size(), 600);
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
        const char* box;
        MsgResult answer;
    } cases[] = {
        {"a text file", "TEXT.vor", "This is no archive.\r\n", "TEXT.vor", MsgResult::OK},
        {"an archive cut short", "CUT.vor", good.left(300), "CUT.vor", MsgResult::OK},
        {"an archive without its header", "BARE.vor",
         ziptest::Build({{"BARE.par", ziptest::CrLf({"5", "2", "2", "2", ""})}}), "BARE.vor",
         MsgResult::OK},
        {"an archive naming the open document, kept", "JOB.vor",
         ziptest::Build({{"JOB.con", ziptest::CrLf({"1", "a", "b", "HARN1", "0.2"})}}),
         "File HARN1 already exists.", MsgResult::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = folder + "/" + c.name;
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        PromptScript prompts;
        prompts.ExpectMessage(c.answer, c.box);
        FileDialogScript dialogs;
        dialogs.ExpectOpen(archive);
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(prompts.Boxes().size(), 1u);
        ASSERT_TRUE(OpenState());
        EXPECT_EQ(State().DocumentPath().Text(), path);
        EXPECT_EQ(W().windowTitle(), caption);
        EXPECT_EQ(State().MainNetlist()->ConnectorTable->gridarray.RowCount(), connectors);
        EXPECT_TRUE(QFileInfo(program).isFile());
        EXPECT_TRUE(QFileInfo(archive).isFile());
        DocumentLock none;
        DocumentLock::Outcome outcome = DocumentLock::Outcome::Taken;
        const DocumentLock second =
            DocumentLock::Take(FileAccess::Current(), SessionObjects::Current().system,
                               SystemPath(path), &outcome, none);
        EXPECT_EQ(outcome, DocumentLock::Outcome::HeldElsewhere);
    }
}

}  // namespace
