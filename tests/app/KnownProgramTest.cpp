// The analyzer program a copy of the program downloads and saves is the one it knows: the one its
// own compile wrote, or the one it read from its document. A program file another copy left or
// wrote over, each copy in a process of its own, is neither sent nor saved into the document.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <string>

#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "CopyProcess.h"
#include "DocumentLockFiles.h"
#include "OneWireNetlist.h"
#include "ProgramMainWindow.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "shell/MainToolCommands.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"

namespace {

const QString kFixtures = QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/";
// The end record of a document that carries no program, which ends it.
const QByteArray kNoProgram = QByteArray::fromHex("e70301000000000000000000");
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The program the fixture program.qvf carries after its end record.
const QByteArray kStoredProgram = Contents(kFixtures + "program.qvf").right(108);

// Closes each compile and download window once its run has ended, as a user would, and keeps
// what it showed last.
class WindowCloser {
public:
    WindowCloser() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* c = qobject_cast<frmCompiler*>(w)) {
                    if (const std::optional<QString> status = CloseWhenOver(*c)) compiled = *status;
                } else if (auto* d = qobject_cast<frmDownload*>(w); d && d->Ended()) {
                    downloaded = d->Status() + u'/' + d->Reason();
                    d->close();
                }
            }
        });
        timer_.start();
    }

    QString compiled;
    QString downloaded;

private:
    QTimer timer_;
};

// The boxes shown, "title: text" each.
std::string Boxes(const PromptScript& prompts) {
    QStringList lines;
    for (const auto& box : prompts.Boxes()) lines << box.title + ": " + box.text;
    return lines.join(u'\n').toStdString();
}

// One wire added, then Tools > Compile: the totals the window ended with.
std::string EditAndCompile(CProgramSession&) {
    if (!OpenState()) return "<no document>";
    OneWire(*State().MainNetlist());
    WindowCloser closer;
    ProgramMainWindow().MenuItem("mnuCompile")->trigger();
    return closer.compiled.section(u'\n', -2).replace(u'\n', u' ').toStdString();
}

// Whether Download is enabled, and what Tools > Download then shows (window status/reason,
// boxes); nothing is sent down any line (the port is one that is not there).
std::string Download(CProgramSession&) {
    if (!OpenState()) return "<no document>";
    frmMDImain& window = ProgramMainWindow();
    window.UpdateControls();
    const bool enabled = window.MenuItem("mnuDownload")->isEnabled();
    WindowCloser closer;
    PromptScript prompts;
    window.Tools().mnuDownload_Click();
    return std::string(enabled ? "enabled" : "disabled") + '|' + closer.downloaded.toStdString() +
           '|' + Boxes(prompts);
}

// File > Save: the boxes it showed.
std::string Save(CProgramSession&) {
    if (!OpenState()) return "<no document>";
    PromptScript prompts;
    ProgramMainWindow().MenuItem("mnuSave")->trigger();
    return Boxes(prompts) + '|' + (State().DocumentModified() ? "modified" : "saved");
}

class KnownProgram : public ::testing::Test {
protected:
    void SetUp() override {
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
        // No serial line: a download that reads its program ends at the port.
        noPort_ = TestEnv::NewTempDir() + "/no-tty";
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", noPort_);
    }
    void TearDown() override {
        qunsetenv("WVCOMP_REGISTRY");
        TestEnv::Settings().SetFolder(QString());
    }

    // A copy of the fixture `fixture` as `name` in a folder of its own; its path.
    static QString NewDocument(const char* fixture, const char* name) {
        const QString path = TestEnv::NewTempDir() + '/' + name;
        EXPECT_TRUE(QFile::copy(kFixtures + fixture, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // A runtime folder of another login.
    static QString OtherRuntimeFolder() {
        const QString folder = TestEnv::NewTempDir();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }
    // What a download that read its program and found no port shows.
    std::string PortFailure() const {
        return "Communications Port Failure!/" + noPort_.toStdString() +
               ": No such file or directory. Check that the serial adapter is connected and "
               "that the analyzer's port is chosen under Tools > VORN Settings > "
               "Communications.";
    }

    QString noPort_;
};

// A copy killed after compiling edits it never saved leaves their program beside the document;
// the next copy opens the document, which holds no program: Download is off and says why, Save
// stores no program, and the program file left behind stays as it was.
TEST_F(KnownProgram, AProgramLeftByACopyKilledAfterItsCompileIsNotTheDocuments) {
    const QString path = NewDocument("empty.qvf", "NEWDOC.qvf");
    const QString program = QFileInfo(path).path() + "/NEWDOC.bin";
    ASSERT_TRUE(Contents(path).endsWith(kNoProgram));
    {
        CopyProcess first({path}, QString(), {EditAndCompile, Download});
        ASSERT_EQ(first.Started(), "open");
        ASSERT_EQ(first.Run(0), "Warnings: Turned Off Errors: 0");
        // Its own program it sends (as far as the port that is not there).
        EXPECT_EQ(first.Run(1), "enabled|" + PortFailure() + '|');
        first.Kill();
    }
    const QByteArray left = Contents(program);
    ASSERT_GT(left.size(), 0);

    CopyProcess next({path}, QString(), {Download, Save});
    ASSERT_EQ(next.Started(), "open");
    const std::string shown = program.toStdString();
    EXPECT_EQ(next.Run(0),
              "enabled|'" + shown + "' Has Not Been Successfully Compiled!/" + shown +
                  " was left by an earlier compile or by another copy of VORN-QEX: it is not "
                  "the program of the document as this copy has it, and nothing was sent. "
                  "Compile the document (Tools > Compile), then download.|");
    EXPECT_EQ(next.Run(1), "|saved");
    EXPECT_TRUE(Contents(path).endsWith(kNoProgram));
    EXPECT_FALSE(Contents(path).contains(left));
    EXPECT_EQ(Contents(program), left);
}

// A program file written over under the first copy: by a copy on another computer that opened
// the document all the same (its lock named that computer, and its user chose OK), or by any
// other program. A second copy here meets the document's own lock whatever its lock file says.
// The first copy's Download then refuses in words and sends nothing, and its Save keeps no
// program, with a word why.
TEST_F(KnownProgram, AProgramAnotherCopyWroteOverIsNeitherSentNorSaved) {
    const QString path = NewDocument("program.qvf", "JOB.qvf");
    const QString program = QFileInfo(path).path() + "/JOB.bin";
    const QString lock = DocumentLockFiles(path).value(0);
    CopyProcess first({path}, QString(), {EditAndCompile, Download, Save});
    ASSERT_EQ(first.Started(), "open");
    ASSERT_EQ(first.Run(0), "Warnings: Turned Off Errors: 0");
    const QByteArray compiled = Contents(program);
    ASSERT_NE(compiled, kStoredProgram);
    ASSERT_NE(compiled, "<none>");

    // The first copy's lock beside the document, as a copy on another computer would leave it.
    {
        QFile note(lock + ".new");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("VORN-QEX document lock\npid=1\nhost=elsewhere.example\nuser=ann\ndocument=" +
                   QFile::encodeName(path) + '\n');
    }
    ASSERT_EQ(
        ::rename(QFile::encodeName(lock + ".new").constData(), QFile::encodeName(lock).constData()),
        0);
    CopyProcess second({path}, OtherRuntimeFolder(), {}, {MsgResult::OK});
    EXPECT_EQ(second.Started(), "Abort File Open: " + path.toStdString() +
                                    " is open in another copy of the program.\nWork on it in that "
                                    "copy, or close it there and open it again here.\nnone");
    ASSERT_EQ(Contents(program), compiled);
    // The other computer's copy writes the document's stored program over it.
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kStoredProgram), kStoredProgram.size());
    }

    const std::string shown = program.toStdString();
    EXPECT_EQ(first.Run(1),
              "enabled|The program file '" + shown +
                  "' was changed outside this copy of VORN-QEX./Another program, or another copy "
                  "of VORN-QEX, wrote over it after this copy compiled the document or read it "
                  "from the document file: nothing was sent. Compile the document again (Tools > "
                  "Compile), then download.|");
    EXPECT_EQ(first.Run(2), "Program Left Out: The program file " + shown +
                                " was changed outside this copy of VORN-QEX after it was compiled "
                                "or read from the document: the document was saved without it. "
                                "Compile the document again to make its program.|saved");
    EXPECT_TRUE(Contents(path).endsWith(kNoProgram));
    EXPECT_EQ(Contents(program), kStoredProgram);
}

}  // namespace
