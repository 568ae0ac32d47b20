// Documents whose folder and name are in letters beyond ASCII, through the real main window with
// the real compiler: the program, its listing and the label job are found by their names on disk.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "../compile/PseudoTerminal.h"
#include "CompileWindowEnd.h"
#include "ControlRegistry.h"
#include "OneWireNetlist.h"
#include "ShellTestSupport.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "document/modProgramFile.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "model/modValidation.h"
#include "platform/PathText.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"

namespace {

class CompileNames : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        qputenv("WVCOMP_REGISTRY", WriteControlRegistry(VORN_BIN_DIR "/libWVComp.so").toUtf8());
        // Closes each compile and download window once its run has ended, as a user would.
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* c = qobject_cast<frmCompiler*>(w)) {
                    if (const std::optional<QString> status = CloseWhenOver(*c)) {
                        status_ = *status;
                        ++compiles_;
                    }
                } else if (auto* d = qobject_cast<frmDownload*>(w); d && d->Ended()) {
                    d->close();
                }
            }
        });
        closer_.start();
    }
    void TearDown() override {
        closer_.stop();
        qunsetenv("WVCOMP_REGISTRY");
        ShellTest::TearDown();
    }

    // The empty document as `name` in a new folder `folder`, open, with one wire tested once
    // and a label job of its own.
    QString OpenInFolder(const QString& folder, const QString& name, const QString& job) {
        const QString dir = TestEnv::NewTempDir() + u'/' + folder;
        EXPECT_TRUE(QDir().mkpath(dir + "/Labels"));
        QString path = dir + u'/' + name;
        EXPECT_TRUE(QFile::copy(VORN_SOURCE_DIR "/tests/document/fixtures/empty.qvf", path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile label(dir + "/Labels/" + job + ".EJF");
        EXPECT_TRUE(label.open(QIODevice::WriteOnly));
        label.write("B10,20,\"M\xfcller\"\r\n");  // the label program's code page
        label.close();

        SessionDocumentKeeper::Open(SystemPath(path), false);
        EXPECT_TRUE(OpenState());
        CNetList& main = *State().MainNetlist();
        OneWire(main);
        // The label printed before the test.
        main.SequenceTable->gridarray.Clear();
        AppendTextRow(*main.SequenceTable, {"1", "PLABEL", job});
        AppendTextRow(*main.SequenceTable, {"2", "TEST", "MAIN"});
        SessionObjects::Current().folders.SetPath(UserFolders::Labels, SystemPath(dir + "/Labels"));
        return path;
    }
    void Compile() {
        W().activateWindow();
        QApplication::setActiveWindow(&W());
        Item("mnuCompile")->trigger();
    }
    // The files in `folder` by name, sorted, joined by ", "; a name that is no UTF-8 shows as
    // its bytes would.
    static std::string Files(const QString& folder) {
        QStringList names;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), ec)) {
            if (entry.is_regular_file())
                names << QString::fromUtf8(entry.path().filename().native());
        }
        names.sort();
        return names.join(", ").toStdString();
    }

    QTimer closer_;
    int compiles_ = 0;
    QString status_;
};

// Compile, Download, Save, Close and Open of a document named in Latin-1, Cyrillic and CJK
// letters: the program and its listing are written by the document's name, the download sends
// the program, the saved document carries it, and Close leaves only the document behind.
TEST_F(CompileNames, ADocumentNamedInAnyLettersKeepsItsProgram) {
    const struct {
        const char* what;
        QString folder;
        QString name;
        QString job;
    } cases[] = {
        {"Latin-1", "jobs", "ok ü.qvf", "Etikett"},
        {"Cyrillic", "Prüfung Жгут", "Жгут №2.qvf", "Метка"},
        {"CJK", "線束 テスト", "試験 1.qvf", "標籤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PseudoTerminal pty;
        ASSERT_GE(pty.master, 0);
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Device1", pty.slavePath);
        const QString path = OpenInFolder(c.folder, c.name, c.job);
        const QString folder = QFileInfo(path).absolutePath();
        const QString base = GetBaseName(path);
        compiles_ = 0;
        Compile();
        ASSERT_EQ(compiles_, 1);
        EXPECT_TRUE(status_.contains("Errors: 0")) << status_.toStdString();
        // The program and its listing by the document's name, and its lock while it is open;
        // nothing under another name.
        const QString program = StripExtension(path) + ".bin";
        ASSERT_TRUE(QFileInfo(program).isFile()) << Files(folder);
        EXPECT_EQ(Files(folder), QStringList({".~lock." + base.toCaseFolded() + '#', "Bimg.dgn",
                                              base + ".bin", base + ".dgn", c.name})
                                     .join(", ")
                                     .toStdString());
        // The label job was read from its folder; its text stays in the label's code page.
        const RecordArray& labels = State().MainNetlist()->MessageTable->plabelarray;
        ASSERT_EQ(labels.RowCount(), 20);
        EXPECT_TRUE(NullToString(labels.At(1, CMessageTable::colMessage)).contains("Müller"))
            << NullToString(labels.At(1, CMessageTable::colMessage)).toStdString();

        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray compiled = file.readAll();
        file.close();
        W().UpdateControls();
        ASSERT_TRUE(Button("Download")->isEnabled());
        EXPECT_TRUE(W().Tools().mnuDownload_Click());
        EXPECT_EQ(pty.ReadAvailable(), compiled);

        Item("mnuSave")->trigger();
        Item("mnuClose")->trigger();
        ASSERT_FALSE(OpenState());
        EXPECT_EQ(Files(folder), QStringList({"Bimg.dgn", c.name}).join(", ").toStdString());

        QString reopen = path;
        SessionDocumentKeeper::Open(SystemPath(reopen), false);
        ASSERT_TRUE(OpenState());
        QFile carried(ProgramFile(State().ProgramCache(), SystemPath(path)).Text());
        ASSERT_TRUE(carried.open(QIODevice::ReadOnly));
        EXPECT_EQ(carried.readAll(), compiled);
        W().UpdateControls();
        EXPECT_TRUE(Button("Download")->isEnabled());
        Item("mnuClose")->trigger();
    }
}

// The program file's place taken by a folder in a folder of CJK letters: the compiler's line
// names the place by its name, and the compile does not end in no errors.
TEST_F(CompileNames, AFailedWriteNamesItsPlaceInItsOwnLetters) {
    const QString path = OpenInFolder("線束 Жгут", "試験.qvf", "LBL");
    const QString program = StripExtension(path) + ".bin";
    ASSERT_TRUE(QDir().mkpath(program));
    Compile();
    ASSERT_EQ(compiles_, 1);
    EXPECT_TRUE(status_.contains("UNDEFINED TYPE - Can't open output file:  " + program + "\n"))
        << status_.toStdString();
    EXPECT_FALSE(status_.contains("Errors: 0")) << status_.toStdString();
    W().UpdateControls();
    EXPECT_FALSE(Button("Download")->isEnabled());
}

// A document named in letters beyond plain ASCII compiles with a warning that names the program
// label and what the analyzer shows of it; a name in plain ASCII gives none.
TEST_F(CompileNames, ALabelTheAnalyzerCannotShowIsWarnedOf) {
    const struct {
        const char* what;
        QString name;
        QString warning;   // "" for none
        QByteArray label;  // as the program carries it (its last letter ends it)
    } cases[] = {
        {"Cyrillic", "Ж-harness.qvf",
         "WARNING - The program label \"Ж-harness\" holds letters the analyzer cannot show: "
         "it will show \"?-harness\".\n",
         "?-harnes"},
        {"Latin-1", "Müller 2.qvf",
         "WARNING - The program label \"Müller\" holds letters the analyzer cannot show: it "
         "will show \"M?ller\".\n",
         "M?lle"},
        {"ASCII", "Loom-7.qvf", "", "Loom-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OpenInFolder("jobs", c.name, "LBL");
        compiles_ = 0;
        Compile();
        ASSERT_EQ(compiles_, 1);
        EXPECT_TRUE(status_.contains("Errors: 0")) << status_.toStdString();
        EXPECT_EQ(status_.contains("WARNING - The program label"), !c.warning.isEmpty())
            << status_.toStdString();
        if (!c.warning.isEmpty()) {
            EXPECT_TRUE(status_.contains(c.warning)) << status_.toStdString();
        }
        QFile program(StripExtension(path) + ".bin");
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        EXPECT_TRUE(program.readAll().contains(c.label));
        SessionDocumentKeeper::Close();
    }
}

}  // namespace
