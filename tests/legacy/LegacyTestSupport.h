#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "TestSessionObjects.h"
#include "ZipBuilder.h"
#include "document/DocumentLock.h"
#include "document/SupportFiles.h"
#include "legacy/LegacyMemberReaders.h"
#include "legacy/modOldVorn.h"
#include "model/CParamList.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/SettingsStore.h"

// Base of the legacy import tests: a source folder for the archives, a backup folder, a private
// scratch area (TMPDIR) so that a test can see the import leave nothing behind, the headless
// document shell, and the import run as the open command runs it, with decisions that expect no
// question (the open command's, asked of the user: tests/shell/OldArchiveOpenTest.cpp) and the
// program's member readers unless a test hands others (UseReaders).
class LegacyTest : public ModelTest {
protected:
    static constexpr qsizetype kScratchRootLength = 80;

    void SetUp() override {
        ModelTest::SetUp();
        source_ = TestEnv::NewTempDir() + QStringLiteral("/Jobs");
        backups_ = TestEnv::NewTempDir();
        Fresh();
        const char* tmp = std::getenv("TMPDIR");
        oldTmp_ = tmp ? QString::fromLocal8Bit(tmp) : QString();
        hadTmp_ = tmp != nullptr;
        // A long temporary folder: no message may show any part of it, whatever its length. Its
        // name always ends in x's, so that no other folder's name (the tests' own temporary
        // folder may be called "scratch") passes for it.
        scratchRoot_ = TestEnv::NewTempDir() + QStringLiteral("/scratch");
        scratchRoot_ +=
            QString(std::max<qsizetype>(8, kScratchRootLength - scratchRoot_.size()), u'x');
        QDir().mkpath(scratchRoot_);
        qputenv("TMPDIR", scratchRoot_.toLocal8Bit());
    }
    void TearDown() override {
        EXPECT_TRUE(decisions_.Asked().isEmpty()) << decisions_.Asked().join(u' ').toStdString();
        lock_.Release(FileAccess::Current());
        if (hadTmp_) {
            qputenv("TMPDIR", oldTmp_.toLocal8Bit());
        } else {
            qunsetenv("TMPDIR");
        }
        ModelTest::TearDown();
    }

    // The member readers the imports run from now on (the program's own until then).
    void UseReaders(IMemberReaders& readers) { readers_ = &readers; }

    // A fresh open document and an empty source folder, for the next case of a table.
    void Fresh() {
        DocumentTestAccess::OpenEmpty();
        Window().Clear();  // records the new document's notices from the start
        TestSessionObjects::Get().Reset();
        TestSessionObjects::Get().folders.SetPath(UserFolders::BackupFiles, SystemPath(backups_));
        QDir(source_).removeRecursively();
        QDir().mkpath(source_);
    }

    // The import into the open document, handed what the open command hands it: the document it
    // names is locked as an open locks it (a copy that holds it refuses the import), and holds
    // its lock once imported.
    bool ImportOldArchive(QString& path, IImportDecisions& decisions) {
        DocumentLock lock;
        SystemPath archive(path);
        const bool imported = ::ImportOldArchive(
            State(), archive, Clock::Current(), decisions, TestSessionObjects::Get().folders,
            FileAccess::Current(), TestSessionObjects::Get().support, *readers_,
            [&](const SystemPath& named) { return TakeLock(named, &lock); });
        path = archive.Text();
        if (imported) lock_ = std::move(lock);
        return imported;
    }
    // The import as the open command runs it for an archive: a fresh document takes the place of
    // the open one once the archive is found sound, and an import that stops after that leaves
    // no document open.
    bool OpenArchive(QString& path) {
        DocumentLock lock;
        bool made = false;
        SystemPath archive(path);
        const bool imported = ::ImportOldArchive(
            archive, Clock::Current(), decisions_, TestSessionObjects::Get().folders,
            FileAccess::Current(), TestSessionObjects::Get().support, *readers_,
            [&](const SystemPath& named) { return TakeLock(named, &lock); },
            [&]() -> Document& {
                made = true;
                return DocumentTestAccess::OpenEmpty();
            });
        path = archive.Text();
        if (imported) {
            lock_ = std::move(lock);
        } else if (made) {
            DropDocument();
        }
        return imported;
    }
    // Takes the lock of the document at `named` into `lock`, handed over what the open
    // document's holds of it; false when another copy holds it (a lock file that cannot be
    // checked: the user goes on).
    bool TakeLock(const SystemPath& named, DocumentLock* lock) {
        DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
        *lock = DocumentLock::Take(FileAccess::Current(), TestSessionObjects::Get().system, named,
                                   &outcome, lock_);
        return outcome != DocumentLock::Outcome::HeldElsewhere;
    }

    // Writes an archive of the members into `folder` (the source folder when empty).
    QString WriteArchive(const QString& name, const QList<ziptest::Member>& members,
                         QString folder = QString()) {
        if (folder.isEmpty()) folder = source_;
        const QString path = folder + u'/' + name;
        WriteBytes(path, ziptest::Build(members));
        return path;
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A member of text lines (CR LF).
    static ziptest::Member Text(const QString& name, const QStringList& lines) {
        return {name, ziptest::CrLf(lines)};
    }
    // A .con naming the document `name`, switch type line 1, dwell time line 5.
    static ziptest::Member Con(const QString& title, const QString& name,
                               const QString& switchType = QStringLiteral("1"),
                               const QString& dwell = QStringLiteral("0.2")) {
        return Text(title + QStringLiteral(".con"), {switchType, "x", "y", name, dwell});
    }

    // Scripts the completion box for `archive`.
    static void ExpectCompleted(PromptScript& prompts, const QString& archiveFile) {
        prompts.ExpectMessage(MsgResult::OK,
                              archiveFile + QStringLiteral(" was moved to backup folder"),
                              MsgIcon::Information, QStringLiteral("Import Completed"));
    }

    // Columns first..last of every row of the table, joined by "|".
    static QStringList Rows(const CTable& table, int first, int last) {
        QStringList out;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
            QStringList cells;
            for (int c = first; c <= last; ++c) {
                const Variant v = table.gridarray.At(r, c);
                cells << (v.IsEmpty() || v.IsNull() ? QString() : v.ToString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

    // The import's progress notices, in order (HeadlessMainWindow::Progress).
    const QStringList& Progress() { return Window().Progress; }
    QString Param(const char* name) {
        return State().ParamList().Val(QString::fromLatin1(name)).ToString();
    }
    // The entries left in the private scratch area.
    QStringList ScratchLeft() const {
        return QDir(scratchRoot_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // True when `text` shows any part of the scratch area or of an import's scratch folder.
    bool ShowsScratch(const QString& text) const {
        return text.contains(QFileInfo(scratchRoot_).fileName().left(15)) ||
               text.contains(QStringLiteral("vorn-import-"));
    }
    QStringList SourceFiles() const {
        return QDir(source_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // What the import cannot decide itself: no question is expected (a case that asks one has
    // its own decisions); a question refuses, and fails the case.
    ScriptedImportDecisions decisions_;
    LegacyMemberReaders programReaders_;
    IMemberReaders* readers_ = &programReaders_;
    DocumentLock lock_;  // the open document's, once an import made it
    QString source_;
    QString backups_;
    QString scratchRoot_;
    QString oldTmp_;
    bool hadTmp_ = false;
};
