#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ModelTestFixture.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

using C = DocumentChange;

// Records each report it is told.
class Recorder final : public DocumentObserver {
public:
    QList<DocumentChanges> reports;
    QStringList netlistNotices;  // the netlists' notices, told at once
    std::function<void(DocumentChanges)> onReport;
    int settled = 0;  // DocumentSettled told

    void DocumentChanged(DocumentChanges changes) override {
        reports << changes;
        if (onReport) onReport(changes);
    }
    void DocumentSettled() override { ++settled; }
    void DocumentNoticed(const DocumentNotice& notice) override {
        using K = DocumentNotice::Kind;
        const QString at = QString::number(notice.position);
        switch (notice.kind) {
            case K::NetlistAdded:
                netlistNotices << QStringLiteral("added ") + notice.text + QStringLiteral(" at ") +
                                      at;
                break;
            case K::NetlistRemoved:
                netlistNotices << QStringLiteral("removed ") + notice.text +
                                      QStringLiteral(" at ") + at;
                break;
            case K::NetlistRenamed:
                netlistNotices << QStringLiteral("renamed ") + notice.oldText +
                                      QStringLiteral(" to ") + notice.text;
                break;
            case K::NetlistsCleared:
                netlistNotices << QStringLiteral("cleared");
                break;
            default:
                break;
        }
    }
};

class DocumentAnnouncerTest : public ModelTest {};

TEST_F(DocumentAnnouncerTest, ReportsFollowTheBatches) {
    struct Case {
        const char* what;
        std::function<void(DocumentAnnouncer&)> change;
        QList<DocumentChanges> reports;
    };
    const Case cases[] = {
        // Outside a batch every change is told at once.
        {"unbatched",
         [](DocumentAnnouncer& a) {
             a.Announce(C::Modified);
             a.Announce(C::Settings);
         },
         {C::Modified, C::Settings}},
        // A batch gathers its changes into one report at its end.
        {"one batch",
         [](DocumentAnnouncer& a) {
             const DocumentAnnouncer::Batch batch(a);
             a.Announce(C::Opened);
             a.Announce(C::Modified);
             a.Announce(C::Opened);
         },
         {C::Opened | C::Modified}},
        // Nested batches report once, when the outermost ends.
        {"nested batches",
         [](DocumentAnnouncer& a) {
             const DocumentAnnouncer::Batch outer(a);
             {
                 const DocumentAnnouncer::Batch inner(a);
                 a.Announce(C::Closed);
             }
             a.Announce(C::Opened);
         },
         {C::Closed | C::Opened}},
        // A batch in which nothing changed tells nothing.
        {"empty batch", [](DocumentAnnouncer& a) { const DocumentAnnouncer::Batch batch(a); }, {}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        DocumentAnnouncer& announcer = SessionAnnouncer();
        announcer.AddObserver(&recorder);
        c.change(announcer);
        announcer.RemoveObserver(&recorder);
        EXPECT_EQ(recorder.reports, c.reports) << c.what;
    }
}

// Each change of the netlists is told at once, even inside a batch (the tab strip follows each
// one, with its position), and comes in the batch's report as well.
TEST_F(DocumentAnnouncerTest, NetlistChangesAreAnnounced) {
    Recorder recorder;
    SessionAnnouncer().AddObserver(&recorder);
    {
        const DocumentAnnouncer::Batch batch(SessionAnnouncer());
        EnsureMainNetlist(State());
        ASSERT_TRUE(AddNetlistData(State(), QStringLiteral("VAR1")));
        State().Netlists().Rename(QStringLiteral("VAR1"), QStringLiteral("VAR2"));
        State().Netlists().Remove(QStringLiteral("VAR2"));
        EXPECT_TRUE(recorder.reports.isEmpty());
        EXPECT_EQ(recorder.netlistNotices,
                  QStringList({"added MAIN at 1", "added VAR1 at 2", "renamed VAR1 to VAR2",
                               "removed VAR2 at 2"}));
    }
    EXPECT_EQ(recorder.reports, QList<DocumentChanges>{C::CurrentNetlist | C::Netlists});
    // Outside a batch the notice comes before the report: what follows the report finds the
    // tabs already there.
    recorder.reports.clear();
    recorder.netlistNotices.clear();
    recorder.onReport = [&](DocumentChanges) {
        recorder.netlistNotices << QStringLiteral("report");
    };
    State().ReleaseNetlists();
    EXPECT_EQ(recorder.netlistNotices, QStringList({"cleared", "report"}));
    SessionAnnouncer().RemoveObserver(&recorder);
}

TEST_F(DocumentAnnouncerTest, AChangeMadeWhileToldComesInTheNextReport) {
    Recorder recorder;
    // The observer answers the first report with a change of its own, as a window that sets a
    // flag while it follows.
    recorder.onReport = [&](DocumentChanges changes) {
        if (changes & C::Opened) SetModified(true);
    };
    SessionAnnouncer().AddObserver(&recorder);
    SessionAnnouncer().Announce(C::Opened);
    EXPECT_EQ(recorder.reports, (QList<DocumentChanges>{C::Opened, C::Modified}));
    SessionAnnouncer().RemoveObserver(&recorder);
}

TEST_F(DocumentAnnouncerTest, AnObserverLeavingWhileToldIsNotToldAgain) {
    Recorder first;
    Recorder second;
    DocumentAnnouncer& announcer = SessionAnnouncer();
    first.onReport = [&](DocumentChanges) { announcer.RemoveObserver(&second); };
    announcer.AddObserver(&first);
    announcer.AddObserver(&second);
    announcer.Announce(C::Saved);
    EXPECT_EQ(first.reports.size(), 1);
    EXPECT_TRUE(second.reports.isEmpty());
    announcer.RemoveObserver(&first);
}

// What follows state of its own (the windows') waits for the document's report of the command
// going on: told once after the outermost batch's report, or at once outside a batch; an
// observer gone by then is not told.
TEST_F(DocumentAnnouncerTest, ThoseWaitingAreToldOnceTheReportSettled) {
    DocumentAnnouncer& announcer = SessionAnnouncer();
    Recorder waiting;
    Recorder gone;
    announcer.AddObserver(&waiting);
    announcer.AddObserver(&gone);
    announcer.TellWhenSettled(&waiting);
    EXPECT_EQ(waiting.settled, 1);
    {
        const DocumentAnnouncer::Batch outer(announcer);
        {
            const DocumentAnnouncer::Batch inner(announcer);
            announcer.TellWhenSettled(&waiting);
            announcer.TellWhenSettled(&waiting);
            announcer.TellWhenSettled(&gone);
            announcer.Announce(C::Modified);
        }
        EXPECT_EQ(waiting.settled, 1);
        announcer.RemoveObserver(&gone);
    }
    EXPECT_EQ(waiting.settled, 2);
    EXPECT_EQ(waiting.reports, QList<DocumentChanges>{C::Modified});
    EXPECT_EQ(gone.settled, 0);
    // A batch with no change of the document still settles those waiting.
    {
        const DocumentAnnouncer::Batch batch(announcer);
        announcer.TellWhenSettled(&waiting);
    }
    EXPECT_EQ(waiting.settled, 3);
    EXPECT_EQ(waiting.reports.size(), 1);
    announcer.RemoveObserver(&waiting);
}

// The session's announcer outlives its documents: an observer subscribed once is told the
// netlists of each document made after.
TEST_F(DocumentAnnouncerTest, AnObserverFollowsEachDocumentOfTheSession) {
    Recorder recorder;
    SessionAnnouncer().AddObserver(&recorder);
    for (const QString& name : {QStringLiteral("FIRST"), QStringLiteral("SECOND")}) {
        DocumentTestAccess::OpenEmpty();
        recorder.netlistNotices.clear();
        EnsureMainNetlist(State());
        ASSERT_TRUE(AddNetlistData(State(), name));
        EXPECT_EQ(recorder.netlistNotices,
                  QStringList({"added MAIN at 1", "added " + name + " at 2"}));
    }
    SessionAnnouncer().RemoveObserver(&recorder);
}

// What a table's rows report marks the document modified: the mark is announced when it
// changes, a change of the row count always (the record count follows it); while a NotAnEdit
// is open (a document read, built or put back) nothing is marked or announced. A write of the
// value held, or rows on trial that all go again, change nothing.
TEST_F(DocumentAnnouncerTest, TableChangesMarkTheDocumentModified) {
    auto main = std::make_shared<CNetList>();
    main->InitMainTables();
    // Its rows mark the document it belongs to.
    main->JoinDocument(State());
    RecordArray& wires = main->WireTable->gridarray;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool modifiedAfter;
        QList<DocumentChanges> reports;
    };
    const Case cases[] = {
        {"a row added", [&] { wires.AppendRow(); }, true, {C::Rows | C::Modified}},
        {"a cell written", [&] { wires.Set(1, 0, Variant(QStringLiteral("W1"))); }, true, {}},
        {"the mark cleared by a save", [] { SetModified(false); }, false, {C::Modified}},
        {"a cell written",
         [&] { wires.Set(1, 0, Variant(QStringLiteral("W2"))); },
         true,
         {C::Modified}},
        {"the mark cleared again", [] { SetModified(false); }, false, {C::Modified}},
        {"the value a cell holds written again",
         [&] { wires.Set(1, 0, Variant(QStringLiteral("W2"))); },
         false,
         {}},
        {"rows put in on trial and taken out again",
         [&] {
             const TableChangeReport::Trial trial(main->WireTable->ChangeReport());
             wires.InsertRows(1, 2);
             wires.RemoveRows(2, 1);
             wires.RemoveRows(1, 1);
         },
         false,
         {}},
        {"rows put in on trial, one kept",
         [&] {
             const TableChangeReport::Trial trial(main->WireTable->ChangeReport());
             wires.InsertRows(2, 2);
             wires.RemoveRows(3, 1);
         },
         true,
         {C::Rows | C::Modified}},
        {"the mark cleared once more", [] { SetModified(false); }, false, {C::Modified}},
        {"rows put back, no edit",
         [&] {
             const DocumentAnnouncer::NotAnEdit restoring(SessionAnnouncer());
             wires.AppendRow();
             wires.Set(2, 0, Variant(QStringLiteral("W3")));
         },
         false,
         {}},
        {"a row removed", [&] { wires.RemoveRow(2); }, true, {C::Rows | C::Modified}},
        {"the table destroyed", [&] { main->WireTable->Destroy(); }, true, {}},
    };
    Recorder recorder;
    SessionAnnouncer().AddObserver(&recorder);
    SetModified(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.reports.clear();
        c.change();
        EXPECT_EQ(IsModified(), c.modifiedAfter);
        EXPECT_EQ(recorder.reports, c.reports);
    }
    SessionAnnouncer().RemoveObserver(&recorder);
    main->Destroy();
}

}  // namespace
