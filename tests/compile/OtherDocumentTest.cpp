// A document that is not the session's (one a command makes for itself) tells its own
// observers of what happens to it, the debug trace included, and the session's nothing.
#include <QStringList>
#include <memory>

#include "AnnouncerObserver.h"
#include "CompileWindowFixture.h"
#include "RecorderScript.h"
#include "compile/CompileRun.h"
#include "compile/ICompileDecisions.h"
#include "document/DocumentRollback.h"
#include "document/SupportFiles.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

// This document has no label command: a question would be a fault.
class NoQuestions final : public ICompileDecisions {
public:
    bool UsePreviousLabels(const QString& title, const QString&) override {
        ADD_FAILURE() << "asked about " << title.toStdString();
        return false;
    }
    void Tell(MessageReport& told) override { told.Show(); }
};

// Everything an announcer tells, as lines: its notices at once, then its reports.
// A clock of the test's own, standing still.
class StillClock final : public Clock {
public:
    QDateTime Time() const override { return QDateTime(QDate(2026, 5, 6), QTime(7, 8)); }
};

class Heard final : public AnnouncerObserver {
public:
    using AnnouncerObserver::AnnouncerObserver;

    QStringList lines;
    QStringList debugLines;

    void DocumentChanged(DocumentChanges changes) override {
        lines << QStringLiteral("changed %1").arg(changes.toInt());
    }
    void DocumentClosing() override { lines << QStringLiteral("closing"); }
    void DocumentNoticed(const DocumentNotice& notice) override {
        if (notice.kind == DocumentNotice::Kind::DebugLine) debugLines << notice.text;
        lines << QStringLiteral("notice %1").arg(int(notice.kind));
    }
    void Clear() {
        lines.clear();
        debugLines.clear();
    }
};

// Beside the session's document (MAIN only, unchanged), a document of its own in the same
// folder: MAIN and netlist N1; the debug trace is on.
class OtherDocument : public CompileWindowTest {
protected:
    void SetUp() override {
        SetUpFor(QStringLiteral(RECORDER_LIBRARY));
        Script().Clear();
        other_->NamedAs(SystemPath(dir + QStringLiteral("/other b.qvf")));
        EnsureMainNetlist(*other_);
        ASSERT_TRUE(AddNetlistData(*other_, QStringLiteral("N1")));
        announcer_.SetTracesTeardown(true);
        SessionAnnouncer().SetTracesTeardown(true);
        State().SetModified(false);
        heard_.Clear();
        heardSession_.Clear();
    }
    void TearDown() override {
        SessionAnnouncer().SetTracesTeardown(false);
        CompileWindowTest::TearDown();
    }

    // The session's document and its observers heard nothing.
    void ExpectSessionUntouched() {
        EXPECT_EQ(heardSession_.lines, QStringList());
        EXPECT_FALSE(State().DocumentModified());
        EXPECT_EQ(State().LastCompileDate(), 0);
        EXPECT_EQ(State().Netlists().Count(), 1);
    }

    DocumentAnnouncer announcer_;
    // What the run uses, of its own: no folder, file access, support files nor clock of the
    // session's.
    UserFolders folders_;
    FileAccess access_;
    SupportFiles support_;
    StillClock clock_;
    CompileContext context_{folders_, access_, support_, clock_};
    std::unique_ptr<Document> other_ = std::make_unique<Document>(announcer_);
    Heard heard_{announcer_};
    Heard heardSession_{SessionAnnouncer()};
};

TEST_F(OtherDocument, ADeletedNetlistTellsItsOwnObservers) {
    EXPECT_FALSE(other_->DeleteNetlist(QStringLiteral("N1")));
    EXPECT_TRUE(heard_.debugLines.contains(QStringLiteral("DESTROY: Wire")))
        << heard_.debugLines.join(u'|').toStdString();
    EXPECT_TRUE(heard_.lines.contains(
        QStringLiteral("changed %1")
            .arg(DocumentChanges(DocumentChange::Netlists | DocumentChange::Modified).toInt())));
    ExpectSessionUntouched();
}

TEST_F(OtherDocument, ACompileRunReadsAndMarksItsOwnDocument) {
    CompileRun run(CompileSource::Program(*other_), libraries, context_);
    NoQuestions decisions;
    ASSERT_TRUE(run.Load(decisions));
    run.Run(decisions);
    run.Release();
    EXPECT_EQ(Script().Calls({"ProgramName="}), std::vector<std::string>{"ProgramName=other b"});
    EXPECT_NE(other_->LastCompileDate(), 0);
    EXPECT_TRUE(other_->DocumentModified());
    EXPECT_TRUE(heard_.lines.contains(
        QStringLiteral("changed %1").arg(DocumentChanges(DocumentChange::Modified).toInt())));
    ExpectSessionUntouched();
}

TEST_F(OtherDocument, AnImportRolledBackTellsItsOwnObservers) {
    {
        DocumentRollback rollback(*other_);
        ASSERT_TRUE(AddNetlistData(*other_, QStringLiteral("N2")));
        heard_.Clear();
        MessageReport told;
        rollback.Restore(told);
        EXPECT_TRUE(told.IsEmpty());
    }
    EXPECT_EQ(GetNetlist(*other_, QStringLiteral("N2")), nullptr);
    EXPECT_EQ(other_->Netlists().Count(), 2);
    EXPECT_TRUE(heard_.debugLines.contains(QStringLiteral("DESTROY: Wire")));
    EXPECT_FALSE(heard_.lines.isEmpty());
    ExpectSessionUntouched();
}

}  // namespace
