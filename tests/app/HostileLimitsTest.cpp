// The program started as a user starts it, in a child process, under limits a hostile
// environment sets: a file size limit (`ulimit -f`) and a settings file far larger than any
// settings.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <optional>
#include <string>
#include <system_error>

#include "ChildRun.h"
#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "OneWireNetlist.h"
#include "ProgramMainWindow.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "compile/windows/frmCompiler.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/SettingsStore.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"

namespace {

class HostileLimits : public ::testing::Test {
protected:
    void SetUp() override {
        TestEnv::Settings().SetFolder(TestEnv::NewTempDir());
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
    }
    void TearDown() override {
        qunsetenv("WVCOMP_REGISTRY");
        TestEnv::Settings().SetFolder(QString());
    }

    // A copy of the empty document in a folder of its own; its path.
    static QString NewDocument() {
        const QString path = TestEnv::NewTempDir() + "/JOB.qvf";
        EXPECT_TRUE(
            QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf", path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Starts the program as main does, with `arguments`, past its splash.
    static std::unique_ptr<CProgramSession> Start(const QStringList& arguments) {
        int64_t now = 0;
        return Main(arguments, [&] { return now += 1000; });
    }
    // In a child: the program started on `path`, with one wire added to its main netlist and
    // the signal's default for SIGXFSZ, whatever the test runner was left with; nullptr when the
    // document did not open.
    static std::unique_ptr<CProgramSession> OpenWithOneWire(const QString& path) {
        std::signal(SIGXFSZ, SIG_DFL);
        std::unique_ptr<CProgramSession> session = Start({path});
        if (!QTest::qWaitFor([] { return OpenState(); }, 10000)) return nullptr;
        OneWire(*State().MainNetlist());
        return session;
    }
    // From here on no file grows past `bytes`, as under `ulimit -f`; the signal a write past it
    // sends is the system's default unless the program says otherwise.
    static bool LimitFileSize(rlim_t bytes) {
        const rlimit limit{bytes, bytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    static QString Boxes(const PromptScript& prompts) {
        QStringList texts;
        for (const auto& box : prompts.Boxes()) texts << box.title + u'|' + box.text;
        return texts.join(u'\n');
    }
};

// A write the system refuses for the file size limit is a failure said in words, never the end
// of the program: a compile under `ulimit -f 1` names each file it could not write whole among
// its errors, with the limit that refused it (as Save says it), and the program goes on. A
// compile that counts an error leaves no program, though the program was written before the
// error: Download stays unavailable.
TEST_F(HostileLimits, ACompileUnderAFileSizeLimitSaysWhatItLost) {
    const QString path = NewDocument();
    const QString base = path.chopped(4);
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            const std::unique_ptr<CProgramSession> session = OpenWithOneWire(path);
            if (!session) return std::string("not opened");
            QString status;
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* window = qobject_cast<frmCompiler*>(w);
                    if (!window || !window->isVisible()) continue;
                    if (const std::optional<QString> shown = CloseWhenOver(*window))
                        status = *shown;
                }
            });
            closer.start();
            if (!LimitFileSize(1024)) return std::string("no limit");
            ProgramMainWindow().MenuItem("mnuCompile")->trigger();
            const bool download = ProgramMainWindow().MenuItem("mnuDownload")->isEnabled();
            return ("alive\n" + status + (download ? "\nDownload" : "")).toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended) << "the program ended during the compile";
    const std::string tooLarge = std::system_category().message(EFBIG);
    const std::string lost = "ERROR - Could not write file:  '" + base.toStdString() +
                             ".dgn'\nERROR - '" + base.toStdString() +
                             ".dgn' is incomplete: the system refused a write to it (" + tooLarge +
                             "), and the compile's diagnostics from then on are lost. The "
                             "program may write no file larger than 1,024 bytes: that is the "
                             "file size limit it was started under (as \"ulimit -f\" sets it), "
                             "and it holds in every folder. Start the program without that "
                             "limit, then compile again.";
    EXPECT_EQ(run.report.rfind("alive\n", 0), 0u) << run.report;
    EXPECT_NE(run.report.find(lost), std::string::npos) << run.report;
    EXPECT_EQ(run.report.find("Errors: 0"), std::string::npos) << run.report;
    EXPECT_EQ(run.report.find("\nDownload"), std::string::npos) << run.report;
    EXPECT_FALSE(QFileInfo::exists(base + ".bin"));
}

// Save under a file size limit below the document's size says that it failed and why, and
// keeps both the document as it is in the program and the file on disk as it was.
TEST_F(HostileLimits, SaveUnderAFileSizeLimitKeepsTheDocumentAndItsFile) {
    const QString path = NewDocument();
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            const std::unique_ptr<CProgramSession> session = OpenWithOneWire(path);
            if (!session) return std::string("not opened");
            State().SetModified(true);
            if (!LimitFileSize(rlim_t(before.size()))) return std::string("no limit");
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            ProgramMainWindow().MenuItem("mnuSave")->trigger();
            const int wires = State().MainNetlist()->WireTable->gridarray.RowCount();
            return (Boxes(prompts) + u'\n' + (State().DocumentModified() ? "modified" : "saved") +
                    u'\n' + QString::number(wires))
                .toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended) << "the program ended during the save";
    const std::string tooLarge = std::system_category().message(EFBIG);
    // Another folder is under the same limit: the box says what limit refused the file.
    EXPECT_EQ(run.report,
              "Abort File Write|WRITE FAILED AT: END RECORD HEADER\nThe file " +
                  path.toStdString() + " could not be written: " + tooLarge +
                  ". The program may write no file larger than " +
                  QLocale(QLocale::English).toString(before.size()).toStdString() +
                  " bytes: that is the file size limit it was started under (as \"ulimit -f\" "
                  "sets it), and it holds in every folder. Start the program without that limit "
                  "to write the file; until then what is open stays as it is here.\nmodified\n1");
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"JOB.qvf"});
}

// What the system says of this process's peak memory, in MB; -1 when it says nothing.
[[maybe_unused]] long PeakMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() >> 10;
    }
    return -1;
}

// A settings file of 200 MB is not read: the program starts with the settings' defaults, in
// little memory, says once (when it first writes a setting, here at Exit) that it keeps the
// settings only while it runs, and leaves the file as it is.
TEST_F(HostileLimits, ASettingsFileFarLargerThanAnySettingsIsLeftUnread) {
    const QString settings = SettingsStore::FilePath(SettingsStore::kApplication).Text();
    const QByteArray head = "[Default Settings]\r\nMain Form Window State=2\r\n";
    constexpr qint64 kSize = qint64(200) << 20;
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(head), head.size());
        ASSERT_TRUE(file.resize(kSize));  // sparse: no room taken on the disk
    }
    const QDateTime written = QFileInfo(settings).lastModified();
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK);
            const std::unique_ptr<CProgramSession> session = Start({});
            const QString state = SettingsStore::GetSetting(
                SettingsStore::kApplication, "Default Settings", "Main Form Window State", "-");
#if defined(VORN_ADDRESS_SANITIZED)
            // The address sanitizer's shadow memory hides the figure.
            const QString memory = "small";
#else
            const long peak = PeakMegabytes();
            const QString memory =
                peak > 0 && peak < 200 ? QStringLiteral("small") : QString::number(peak) + " MB";
#endif
            ProgramMainWindow().MenuItem("mnuExit")->trigger();
            return (Boxes(prompts) + u'\n' + state + u'\n' + memory).toStdString();
        },
        60000);
    EXPECT_TRUE(run.ended) << "the start did not end";
    EXPECT_EQ(run.report, ("Settings Not Kept|The settings file " + settings +
                           " is larger than 4 MB, which no settings file is: it was left alone, "
                           "and the settings are kept only until the program ends. Remove or "
                           "rename " +
                           settings + " to have them kept.\n-\nsmall")
                              .toStdString());
    const QFileInfo after(settings);
    EXPECT_EQ(after.size(), kSize);
    EXPECT_EQ(after.lastModified(), written);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(head.size()), head);
}

}  // namespace
