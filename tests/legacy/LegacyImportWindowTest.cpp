// The old-archive import as a user reaches it: File > Open in the real main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "DialogScript.h"
#include "ShellTestSupport.h"
#include "ZipBuilder.h"
#include "model/SharedState.h"
#include "shell/frmSettings.h"

namespace {

class LegacyImportWindowTest : public ShellTest {};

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
    session_->Show();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    FileDialogScript dialogs;
    dialogs.ExpectOpen(archive);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "JOB.vor was moved to backup folder", MsgIcon::Information,
                          "Import Completed");
    // The import ends in File Settings; Esc closes it.
    bool settingsShown = false;
    OnDialog<frmSettings>([&](frmSettings& settings) {
        settingsShown = true;
        QTest::keyClick(&settings, Qt::Key_Escape);
    });
    QTest::keyClick(&W(), Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(settingsShown);
    EXPECT_EQ(W().windowTitle(), "Quarvel VORN-QEX - NEWJOB.qvf");
    EXPECT_TRUE(State().DocumentOpen);
    EXPECT_TRUE(QFileInfo(folder + "/NEWJOB.qvf").isFile());
    EXPECT_FALSE(QFileInfo::exists(archive));
}

}  // namespace
