// The old-archive import as a user reaches it: File > Open in the real main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "DialogScript.h"
#include "FileRefusals.h"
#include "ShellTestSupport.h"
#include "ZipBuilder.h"
#include "model/Document.h"
#include "shell/frmSettings.h"

namespace {

// Fixture that drives the import through the real main window; each test scripts the file dialog
// and the message boxes before the keystroke that brings them up.
class LegacyImportWindowTest : public ShellTest {
protected:
    // Shows the main window and opens `archive` with Ctrl+O; File Settings, where the import
    // ends, is closed with Esc. Whether it was shown.
    bool OpenWithTheMenu(const QString& archive) {
        session_->Show();
        W().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
        FileDialogScript dialogs;
        dialogs.ExpectOpen(archive);
        bool settingsShown = false;
        // The handler is registered before Ctrl+O so that it is already in place when the import
        // ends in File Settings; it records that the dialog appeared, which is what this method
        // returns.
        OnDialog<frmSettings>([&](frmSettings& settings) {
            settingsShown = true;
            QTest::keyClick(&settings, Qt::Key_Escape);
        });
        // The window was activated and checked above, so the shortcut reaches the main window
        // rather than another one.
        QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);
        return settingsShown;
    }
};

TEST_F(LegacyImportWindowTest,
       OpeningAnOldArchiveImportsItShowsFileSettingsAndNamesTheNewDocument) {
    const QString folder = TestEnv::NewTempDir();
    const QString archive = folder + "/JOB.vor";
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ziptest::Build({{"JOB.con", ziptest::CrLf({"1", "a", "b", "NEWJOB", "0.2"})},
                                   {"JOB.par", ziptest::CrLf({"5", "2", "2", "2", ""})},
                                   {"JOB.bft", ziptest::CrLf({"J1 4 0 0 0 - -1 -1"})}}));
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder", MsgIcon::Information,
                          "Import Completed");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    // The expected title and file name come from NEWJOB, the fourth line of the .con member, with
    // .qvf appended.
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - NEWJOB.qvf");
    EXPECT_TRUE(State().DocumentOpen);
    // The new document is saved beside the archive, and the archive is gone from its own path
    // after being moved to backup.
    EXPECT_TRUE(QFileInfo(folder + "/NEWJOB.qvf").isFile());
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST_F(LegacyImportWindowTest, DocumentThatCannotBeSavedKeepsItsArchiveAndCloseAsksToSaveIt) {
    const QString folder = TestEnv::NewTempDir();
    const QString archive = folder + "/JOB.vor";
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ziptest::Build({{"JOB.con", ziptest::CrLf({"1", "a", "b", "NEWJOB", "0.2"})},
                                   {"JOB.par", ziptest::CrLf({"5", "2", "2", "2", ""})}}));
    }
    // Every write into the folder fails as on a read-only filesystem, so saving the new document
    // fails at its header.
    FileRefusals refusals;
    refusals.Refuse(folder, FileAccess::Mode::Write, EROFS);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "WRITE FAILED AT: FILE HEADER", MsgIcon::Critical,
                          "Abort File Write");
    // The failed save leaves the archive in place, and the warning about it follows the
    // write-failure box in this order.
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was not moved to backup folder",
                          MsgIcon::Exclamation, "Warning");
    EXPECT_TRUE(OpenWithTheMenu(archive));
    EXPECT_TRUE(State().DocumentOpen);
    EXPECT_TRUE(QFileInfo(archive).isFile());

    // Answering Cancel to the unsaved-changes prompt keeps the document open, which the next check
    // confirms.
    prompts.ExpectMessage(MsgResult::Cancel, "Save Changes to ''NEWJOB'' ?");
    W().MenuItem("mnuClose")->trigger();
    EXPECT_TRUE(State().DocumentOpen);
}

}  // namespace
