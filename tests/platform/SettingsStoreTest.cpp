#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <csignal>
#include <functional>

#include "ChildRun.h"
#include "FileRefusals.h"
#include "TestEnv.h"
#include "TestSettingsLocation.h"
#include "platform/IniText.h"
#include "platform/NativeFiles.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// Every key of a section of the application's file with its value, as the store reads them.
SettingsFile::Values SectionOf(const QString& app, const QString& section) {
    const std::shared_ptr<const SettingsFile> file =
        SettingsFile::Read(SettingsStore::FilePath(app));
    const SettingsFile::Values* values = file ? file->Section(section) : nullptr;
    return values ? *values : SettingsFile::Values();
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TestEnv::NewTempDir();
        TestEnv::Settings().SetFolder(folder_);
    }
    void TearDown() override { TestEnv::Settings().SetFolder(QString()); }
    QString folder_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAsTextInTheIniFile) {
    const QString values[] = {"9600",
                              " spaced ",
                              "a, b",
                              "@at",
                              "1=2",
                              "semi;colon",
                              "C:\\Quarvel Data",
                              "caf\u00e9 \u20ac",
                              "",
                              "#hash",
                              "\"q\""};
    int i = 0;
    for (const QString& v : values) {
        ASSERT_TRUE(
            SettingsStore::SaveSetting("VORN-QEX", "User Settings", QString("Key%1").arg(i++), v));
    }
    // A second, independent reader of the same file sees every value unchanged.
    QSettings raw(folder_ + "/VORN-QEX.ini", QSettings::IniFormat);
    raw.beginGroup("User Settings");
    i = 0;
    for (const QString& v : values) {
        const QString key = QString("Key%1").arg(i++);
        EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "User Settings", key, "default"), v);
        EXPECT_EQ(raw.value(key).toString(), v);
    }
    EXPECT_EQ(SettingsStore::FilePath("VORN-QEX").Text(), folder_ + "/VORN-QEX.ini");
}

TEST_F(SettingsStoreTest, DefaultsAndCaseInsensitiveNames) {
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud", "9600"), "9600");
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "19200"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "comm settings", "BAUD"), "19200");
    // Saving under another spelling updates the same entry.
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "COMM SETTINGS", "baud", "4800"));
    const auto all = SectionOf("VORN-QEX", "Comm Settings");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].first, "Baud");
    EXPECT_EQ(all[0].second, "4800");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Parity", "NONE"), "NONE");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Other", "Baud", "d"), "d");
    EXPECT_FALSE(SettingsStore::SaveSetting("VORN-QEX", "", "Baud", "1"));
}

TEST_F(SettingsStoreTest, ApplicationsHaveTheirOwnFiles) {
    ASSERT_TRUE(SettingsStore::SaveSetting("Wizards", "WizardTemplate", "IntroductionScreen", "0"));
    EXPECT_TRUE(QFile::exists(folder_ + "/Wizards.ini"));
    EXPECT_FALSE(QFile::exists(folder_ + "/VORN-QEX.ini"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "WizardTemplate", "IntroductionScreen", "x"),
              "x");
    EXPECT_EQ(SettingsStore::GetSetting("Wizards", "WizardTemplate", "IntroductionScreen"), "0");
}

TEST_F(SettingsStoreTest, DeleteKeyAndSection) {
    SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Left", "10");
    SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Top", "20");
    SettingsStore::SaveSetting("VORN-QEX", "Pins", "Form Top", "30");
    EXPECT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "wires", "form left"));
    EXPECT_FALSE(SettingsStore::DeleteSetting("VORN-QEX", "Wires", "Form Left"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left", "gone"), "gone");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Top"), "20");
    EXPECT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "Wires"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Top", "gone"), "gone");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Pins", "Form Top"), "30");
    EXPECT_FALSE(SettingsStore::DeleteSetting("Nothing", "Pins"));
}

TEST_F(SettingsStoreTest, ValuesSavedTogetherFollowTheRulesOfOneValue) {
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Wires", "Form Left", "10"));
    ASSERT_TRUE(SettingsStore::SaveSettings("VORN-QEX", {{"WIRES", "form left", "11"},
                                                         {"Wires", "Form Top", "20"},
                                                         {"Pins", "Form Top", "30"},
                                                         {"PINS", "Window State", "0"}}));
    // An existing entry keeps its spelling; a section new to the file takes the spelling it was
    // first given, also within the same save.
    QSettings raw(folder_ + "/VORN-QEX.ini", QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList({"Pins", "Wires"}));
    EXPECT_EQ(raw.value("Wires/Form Left").toString(), "11");
    EXPECT_EQ(raw.value("Wires/Form Top").toString(), "20");
    EXPECT_EQ(raw.value("Pins/Form Top").toString(), "30");
    EXPECT_EQ(raw.value("Pins/Window State").toString(), "0");

    // One value without a section or key: none of them is written.
    EXPECT_FALSE(SettingsStore::SaveSettings("VORN-QEX",
                                             {{"Wires", "Form Left", "12"}, {"Wires", "", "1"}}));
    EXPECT_FALSE(SettingsStore::SaveSettings(
        "VORN-QEX", {{"Wires", "Form Left", "12"}, {"", "Form Top", "1"}}));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left"), "11");
    EXPECT_TRUE(SettingsStore::SaveSettings("Nothing", {}));
    EXPECT_FALSE(QFile::exists(folder_ + "/Nothing.ini"));
}

void WriteFile(const SystemPath& path, const QByteArray& bytes) {
    QFile file(path.Text());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const SystemPath& path) {
    QFile file(path.Text());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file is parsed once and read again only when it changed: every way another program changes
// it on disk is seen at the next read, whether the change comes at once (within one step of the
// file clock, where the file times alone do not tell) or after the file has settled.
TEST_F(SettingsStoreTest, AChangeOnDiskIsSeenAtTheNextRead) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> change;
        QString expected;
    };
    const Case cases[] = {
        // Rewritten in place to the same length: the same inode and size.
        {"in place, same length",
         [](const QString& path) { WriteFile(SystemPath(path), "[Comm Settings]\nBaud=2222\n"); },
         "2222"},
        {"in place, longer",
         [](const QString& path) { WriteFile(SystemPath(path), "[Comm Settings]\nBaud=333333\n"); },
         "333333"},
        // Another file renamed over it, as editors and QSettings write.
        {"replaced",
         [](const QString& path) {
             WriteFile(SystemPath(path + ".new"), "[Comm Settings]\nBaud=4444\n");
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + ".new", path));
         },
         "4444"},
        {"through QSettings",
         [](const QString& path) {
             QSettings other(path, QSettings::IniFormat);
             other.setValue("Comm Settings/Baud", "5555");
         },
         "5555"},
        {"section renamed",
         [](const QString& path) { WriteFile(SystemPath(path), "[Other Settings]\nBaud=1111\n"); },
         "default"},
        {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, "default"},
    };
    const QString path = SettingsStore::FilePath("VORN-QEX").Text();
    for (const bool settled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (settled ? ", settled" : ", at once"));
            WriteFile(SystemPath(path), "[Comm Settings]\nBaud=1111\n");
            // A file written long before it is read: its times tell every later change.
            if (settled) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                             QFileDevice::FileModificationTime));
            }
            EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud", "default"),
                      "1111");
            c.change(path);
            EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "comm settings", "baud", "default"),
                      c.expected);
            EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud", "default"),
                      c.expected);
            QFile::remove(path);
        }
    }
}

// Reads see what this program itself wrote or deleted, at once.
TEST_F(SettingsStoreTest, ReadsFollowTheStoresOwnWrites) {
    WriteFile(SettingsStore::FilePath("VORN-QEX"), "[Wires]\nForm Left=1\nForm Top=2\n");
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left"), "1");
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "WIRES", "form left", "10"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left"), "10");
    ASSERT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "Wires", "Form Top"));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Top", "gone"), "gone");
    const auto all = SectionOf("VORN-QEX", "wires");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0], qMakePair(QString("Form Left"), QString("10")));
}

// The file is read by one bounded read: a file that says it is empty but holds far more than
// any settings (here a link to one the system makes up as it is read) is read no further than
// the bound, and the settings are their defaults.
TEST_F(SettingsStoreTest, AFileIsReadNoFurtherThanTheBound) {
    ASSERT_TRUE(QFile::link("/proc/self/pagemap", SettingsStore::FilePath("VORN-QEX").Text()));
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [] {
            return SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud", "default")
                .toStdString();
        },
        30000, rlim_t{256} << 20);
    EXPECT_TRUE(run.ended) << "the read did not end within its memory";
    EXPECT_EQ(run.report, "default");
}

// A write that fails says why, and the file stays as it was.
TEST_F(SettingsStoreTest, AFailedWriteSaysWhyAndKeepsTheFile) {
    const SystemPath path = SettingsStore::FilePath("VORN-QEX");
    WriteFile(path, "[Comm Settings]\nBaud=1111\n");
    FileRefusals refusals;
    refusals.Refuse(path.Text(), FileAccess::Mode::Write, ENOSPC);
    const SettingsStore::Outcome outcome =
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "2222");
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->Headline(), "the disk is full");
    EXPECT_EQ(SettingsFile::Read(path)->Value("Comm Settings", "Baud"), "1111");
    // The value chosen is the one used until the program ends.
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud"), "2222");
}

// A write refused by the folder names the folder; one refused by the file names the file.
TEST_F(SettingsStoreTest, AFailedWriteNamesTheFolderOrTheFile) {
    const SystemPath path = SettingsStore::FilePath("VORN-QEX");
    WriteFile(path, "[Comm Settings]\nBaud=1111\n");
    const struct {
        QString refused;
        const char* reason;
    } cases[] = {
        {folder_, "its folder is read-only for you"},
        {path.Text(), "it is read-only for you"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        FileRefusals refusals;
        refusals.Refuse(c.refused, FileAccess::Mode::Write, EACCES);
        const SettingsStore::Outcome outcome =
            SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "2222");
        ASSERT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.failure->Headline(), c.reason);
    }
}

// What the store writes, it reads back exactly, whatever the file held: keys before any
// section, values whose blanks were written as escapes, names and values of every kind, and
// a file of some 300,000 sections. A file too large to be read back is not written.
TEST_F(SettingsStoreTest, WhatTheStoreWritesItReadsBack) {
    const SystemPath path = SettingsStore::FilePath("VORN-QEX");
    QByteArray hostile =
        "Lone=before any section\n"
        "Tab=ends\\t\n"
        "Blanks=\\x0020\\x0020x\\x0020\n"
        "Invalid=@@Invalid()\n"
        "[Odd Names]\n"
        "a%3Db=\"x ; y\"  ; comment\n";
    for (int i = 0; i < 300000; ++i) hostile += "[S" + QByteArray::number(i) + "]\n";
    ASSERT_LT(hostile.size(), SettingsFile::kMaxBytes);
    WriteFile(path, hostile);
    const IniText::Sections before = SettingsFile::Read(path)->Sections();
    ASSERT_EQ(before.size(), 300002);
    EXPECT_EQ(before.at(0).first, QString());
    EXPECT_EQ(before.at(0).second, (IniText::Values{{"Lone", "before any section"},
                                                    {"Tab", "ends\t"},
                                                    {"Blanks", "  x "},
                                                    {"Invalid", "@Invalid()"}}));
    EXPECT_EQ(before.at(1).second, (IniText::Values{{"a=b", "x ; y"}}));

    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", " 38400\t"));
    SettingsFile::Forget(path);
    const std::shared_ptr<const SettingsFile> after = SettingsFile::Read(path);
    ASSERT_TRUE(after);
    IniText::Sections expected = before;
    expected.append({"Comm Settings", {{"Baud", " 38400\t"}}});
    EXPECT_EQ(after->Sections(), expected);

    // Every kind of name and value, written by the store's writer, reads back as it was.
    const QString values[] = {"  both  ", "\tescaped\t", "@Invalid()", "@@",
                              "a, b ",    "\"",          "\\",         "x\\",
                              ";",        "#",           "=",          QString(QChar(0)) + "nul",
                              "\r\n",     "\u2028"};
    IniText::Sections sections{{QString(), {{"k", "v"}}}};
    for (const QString& v : values) {
        sections.append({"[" + v + "]/" + v, {{v + "=" + v, v}}});
    }
    EXPECT_EQ(IniText::Parse(IniText::Write(sections)), sections);

    // A file the reader would pass over is not written: the value is used, and the file stays.
    QByteArray large;
    for (int i = 0; large.size() < SettingsFile::kMaxBytes - 100; ++i) {
        large += "[a b c d" + QByteArray::number(i) + "]\n";
    }
    ASSERT_LT(large.size(), SettingsFile::kMaxBytes);
    WriteFile(path, large);
    const SettingsStore::Outcome outcome =
        SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", QString(100, u'2'));
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->Headline(),
              "the settings would take more than 4 MB, more than a settings file "
              "is read");
    EXPECT_EQ(ReadFile(path), large);
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud"), QString(100, u'2'));
}

// What the file held and the store did not change is written back byte for byte: a folder in
// bytes that are no UTF-8 (written by another program), comments, lines no reader takes, a file
// of random bytes. A value read is the folder's own name in the system's bytes.
TEST_F(SettingsStoreTest, WhatTheFileHeldAndIsNotChangedStaysByteForByte) {
    const SystemPath path = SettingsStore::FilePath("VORN-QEX");
    QByteArray random;
    QRandomGenerator bytes(128);
    for (int i = 0; i < 4096; ++i) random += char(bytes.bounded(256));
    const struct {
        const char* what;
        QByteArray held;
        QByteArray folder;  // PIDDirectory as the system's bytes; empty: none
    } cases[] = {
        {"a folder in Latin-1", "[User Settings]\r\nPIDDirectory=/data/j\xF6rg\r\n; kept\r\n",
         "/data/j\xF6rg"},
        {"bytes FF FE 00", "[User Settings]\nPIDDirectory=" + QByteArray("\xFF\xFE\0\n", 4),
         QByteArray("\xFF\xFE\0", 3)},
        {"random bytes", random, {}},
        {"no line break at the end", "x\xC3(\n[User Settings]\nPIDDirectory=/d/\xE9t\xE9",
         "/d/\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.held);
        SettingsFile::Forget(path);
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(
                SystemPath(SettingsStore::GetSetting("VORN-QEX", "User Settings", "PIDDirectory"))
                    .Native(),
                c.folder);
            // Saved as it was read (as the folders are, all at once): the file stays.
            ASSERT_TRUE(SettingsStore::SaveSetting(
                "VORN-QEX", "User Settings", "PIDDirectory",
                SettingsStore::GetSetting("VORN-QEX", "User Settings", "PIDDirectory")));
            EXPECT_EQ(ReadFile(path), c.held);
        }
        ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "2400"));
        const QByteArray added = "[Comm%20Settings]\nBaud=2400\n";
        EXPECT_EQ(ReadFile(path),
                  c.held + (c.held.endsWith('\n') ? added : QByteArray("\n") + added));
        // A value changed takes its line's place; the others stay.
        ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "Comm Settings", "Baud", "9600"));
        EXPECT_EQ(ReadFile(path),
                  c.held + (c.held.endsWith('\n') ? "" : "\n") + "[Comm%20Settings]\nBaud=9600\n");
        ASSERT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "Comm Settings"));
        EXPECT_EQ(ReadFile(path), c.held + (c.held.endsWith('\n') ? "" : "\n"));
    }
}

// A copy killed while it saved its settings leaves its new file hidden beside the settings
// file: the settings it was saving, which never took their place. The next start, and the next
// save of the settings, remove it; the file holds what was saved before. A write still going on
// (its writer holds its file) and a hidden file no settings write makes are left alone.
TEST_F(SettingsStoreTest, ASettingsWriteCutShortIsRemovedAtTheNextStartOrSave) {
    const SystemPath file = SettingsStore::FilePath("VORN-QEX");
    const auto hidden = [&] {
        return QDir(folder_).entryList({".vorn-*"}, QDir::Files | QDir::Hidden, QDir::Name);
    };
    const auto killedWriting = [&] {
        const pid_t writer = ::fork();
        if (writer == 0) {
            const QByteArray text("[User%20Settings]\nKey=lost\n");
            RegularFileWriter cut;
            if (cut.Open(file.StdString()) == RegularFileWriter::Result::Done &&
                cut.Write(text.constData(), std::size_t(text.size()))) {
                ::kill(::getpid(), SIGKILL);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    };
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "User Settings", "Key", "saved"));
    QFile notes(folder_ + "/.vorn-abcdefgh-notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    RegularFileWriter live;
    ASSERT_EQ(live.Open(SystemPath(folder_ + "/Other.ini").StdString()),
              RegularFileWriter::Result::Done);
    const QStringList kept = hidden();
    ASSERT_EQ(kept.size(), 2);

    ASSERT_NO_FATAL_FAILURE(killedWriting());
    ASSERT_EQ(hidden().size(), 3);
    SettingsStore::SettleCutShortWrites();
    EXPECT_EQ(hidden(), kept);
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "User Settings", "Key"), "saved");

    ASSERT_NO_FATAL_FAILURE(killedWriting());
    ASSERT_TRUE(SettingsStore::SaveSetting("VORN-QEX", "User Settings", "Other", "value"));
    EXPECT_EQ(hidden(), kept);
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "User Settings", "Key"), "saved");
}

// A settings folder named in bytes that are no UTF-8 holds the settings under its own name: the
// folder is made, the file written there, read back and changed there.
TEST_F(SettingsStoreTest, AFolderNamedInBytesThatAreNoUtf8HoldsTheSettings) {
    const SystemPath folder = SystemPath(folder_).Join(SystemPath::FromNative("j\xF6rg \xFF"));
    // Qt's removal of the test's folders cannot name it.
    const auto removed = qScopeGuard([&] {
        RemoveFileAt(folder.Join(QStringLiteral("VORN-QEX.ini")));
        ::rmdir(folder.c_str());
    });
    TestEnv::Settings().SetFolder(folder);
    ASSERT_TRUE(SettingsStore::SaveSettings(
        "VORN-QEX", {{"Comm Settings", "Baud", "38400"}, {"Wires", "Form Left", "7"}}));
    const SystemPath file = SettingsStore::FilePath("VORN-QEX");
    EXPECT_EQ(file.Native(), folder.Native() + "/VORN-QEX.ini");
    EXPECT_EQ(FolderEntries(SystemPath(folder_)), QStringList{folder.FileName()});
    EXPECT_EQ(FolderEntries(folder, EntryKinds::Files), QStringList{"VORN-QEX.ini"});
    SettingsFile::Forget(file);
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Comm Settings", "Baud"), "38400");
    EXPECT_TRUE(SettingsStore::DeleteSetting("VORN-QEX", "Wires"));
    EXPECT_EQ(SectionOf("VORN-QEX", "Comm Settings"), (SettingsFile::Values{{"Baud", "38400"}}));
    EXPECT_EQ(SettingsStore::GetSetting("VORN-QEX", "Wires", "Form Left", "gone"), "gone");
}

TEST(SettingsStoreDefault, LivesUnderThePrivateConfigFolder) {
    TestEnv::Settings().SetFolder(QString());
    EXPECT_EQ(SettingsStore::FilePath("VORN-QEX").Text(),
              TestEnv::HomeDir() + "/.config/VORN-QEX/VORN-QEX.ini");
    // The same file Qt's own per-user settings for the application name would use.
    QSettings qt(QSettings::IniFormat, QSettings::UserScope, "VORN-QEX", "VORN-QEX");
    EXPECT_EQ(qt.fileName(), SettingsStore::FilePath("VORN-QEX").Text());
}

}  // namespace
