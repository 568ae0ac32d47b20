/*
 * Tests renaming, deleting and refused changes of netlists on a second Document that has its own
 * DocumentAnnouncer, kept beside the session's document. SetUp builds that document with MAIN,
 * Alpha, Beta and Gamma, customer lists naming them, and a Sequence whose steps name them, then
 * clears its modified mark and the recordings. One Told instance listens to the document's
 * announcer and another listens to the session's, so each test can also check that the session
 * heard nothing. The helpers read back netlist names, MAIN's directory column, the Sequence
 * parameters and the customer names, so whole lists can be compared.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "AnnouncerObserver.h"
#include "ModelTestFixture.h"
#include "model/CAssemblyOrderList.h"
#include "model/CAssemblyRec.h"
#include "model/CColorTable.h"
#include "model/CNetlistInfo.h"
#include "model/CNetlistInfoList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistRefusal.h"

namespace {

using C = DocumentChange;

// What an announcer tells about the netlists, at once, and its reports.
class Told final : public AnnouncerObserver {
public:
    using AnnouncerObserver::AnnouncerObserver;

    // Each notice is kept as a short phrase such as "renamed Alpha to Delta", so a whole sequence
    // of notices can be compared as one list.
    QStringList notices;
    QList<DocumentChanges> reports;
    // Destroyed tables are kept as pointers and compared by identity; the tables themselves may
    // already be gone.
    QList<const CTable*> tablesGone;

    void DocumentChanged(DocumentChanges changes) override { reports << changes; }
    void DocumentNoticed(const DocumentNotice& notice) override {
        using K = DocumentNotice::Kind;
        // The netlist's current name is used when the notice carries a netlist; otherwise the name
        // comes from the notice's text.
        const QString name = notice.netlist ? notice.netlist->NetlistName() : notice.text;
        switch (notice.kind) {
            case K::NetlistHidden:
                notices << QStringLiteral("hidden ") + name;
                break;
            case K::NetlistShown:
                notices << QStringLiteral("shown ") + name;
                break;
            case K::NetlistClosing:
                notices << QStringLiteral("closing ") + name;
                break;
            case K::NetlistRemoved:
                notices << QStringLiteral("removed ") + name;
                break;
            case K::NetlistRenamed:
                notices << QStringLiteral("renamed ") + notice.oldText + QStringLiteral(" to ") +
                               name;
                break;
            case K::NetlistDeleted:
                notices << QStringLiteral("deleted ") + name;
                break;
            case K::TableDestroyed:
                tablesGone << notice.table;
                break;
            default:
                break;
        }
    }
    // SetUp calls this last, so the notices from building the fixture never count in a test's
    // expectations.
    void Clear() {
        notices.clear();
        reports.clear();
        tablesGone.clear();
    }
};

// leftJustified pads with spaces and does not cut longer text, so "TEST" at width 15 becomes
// "TEST" followed by eleven spaces.
QString Padded(const char* text, int width) {
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

// A document of its own, beside the session's (which holds a netlist Alpha too): MAIN, Alpha,
// Beta and Gamma; a Sequence whose TEST step names alpha and whose PAUSE step names Gamma; every
// customer list naming the three.
class DocumentNetlistsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The session's document gets MAIN and Alpha here; ExpectSessionUntouched later checks
        // that it still has exactly these two.
        EnsureMainNetlist(State());
        ASSERT_TRUE(AddNetlistData(State(), QStringLiteral("Alpha")));

        Document& d = *document_;
        // The returned MAIN is needed because its sequence tables are filled in below.
        std::shared_ptr<CNetList> main = EnsureMainNetlist(d);
        // Each name adds one netlist info and one ordered assembly entry. With the single feature
        // code, that gives the seven customer names the refusal test counts.
        for (const QString name : {"Alpha", "Beta", "Gamma"}) {
            ASSERT_TRUE(AddNetlistData(d, name));
            d.NetlistInfos().Add(name, QStringLiteral("P") + name, QStringLiteral("S"), 1, true);
            d.AssemblyOrder().Add(name, true);
        }
        d.FeatureCodes().Add(QStringLiteral("FC1,Alpha,Beta"));
        // TEST names a netlist, PAUSE does not.
        CSystemSequenceTable& list = *main->SequenceListTable;
        // The grid is sized to two rows before AddRecord_v1 fills rows 1 and 2.
        list.ReDimGrid(2, list.gridColumns);
        ASSERT_TRUE(list.AddRecord_v1(1, Padded("TEST", 15), Padded("0", 2), Padded("2", 2),
                                      Padded("0", 6), Padded("9999", 6), Padded("Test", 50),
                                      Padded("1.0", 8)));
        ASSERT_TRUE(list.AddRecord_v1(2, Padded("PAUSE", 15), Padded("0", 2), Padded("0", 2),
                                      Padded("0", 6), Padded("9999", 6), Padded("Pause", 50),
                                      Padded("1.0", 8)));
        CSequenceTable& sequence = *main->SequenceTable;
        sequence.ReDimGrid(2, sequence.gridColumns);
        // The step parameter is the lower-case "alpha", so a rename of Alpha reaching it shows
        // that the match ignores case.
        ASSERT_TRUE(sequence.AddRecord_v1(1, 1, QStringLiteral("TEST"), QStringLiteral("alpha"),
                                          QString(), QStringLiteral("1"), 0, 0));
        ASSERT_TRUE(sequence.AddRecord_v1(2, 2, QStringLiteral("PAUSE"), QStringLiteral("Gamma"),
                                          QString(), QStringLiteral("1"), 0, 0));
        // The modified mark is cleared after building, so a test finds it set only by its own
        // change.
        d.SetModified(false);
        told_.Clear();
        toldSession_.Clear();
    }

    // Gives access to the fixture's own document, not the session's.
    Document& D() { return *document_; }
    static QStringList Names(const Document& document) {
        QStringList names;
        for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
            names << netlist->NetlistName();
        }
        return names;
    }
    // Column 1 of MAIN's grid, read over rows 1 to RowCount, holds the names of the variant
    // netlists.
    QStringList Directory() {
        QStringList names;
        const RecordArray& rows = D().MainNetlist()->gridarray;
        for (int row = 1; row <= rows.RowCount(); ++row) names << rows.At(row, 1).ToString();
        return names;
    }
    QStringList Parameters() {
        QStringList parameters;
        const RecordArray& rows = D().MainNetlist()->SequenceTable->gridarray;
        for (int row = 1; row <= rows.RowCount(); ++row) {
            parameters << rows.At(row, CSequenceTable::colParameter).ToString();
        }
        return parameters;
    }
    // The names are read in a fixed order (infos, then assembly order, then feature codes), and
    // the expected lists follow that order.
    QStringList CustomerNames() {
        QStringList names;
        for (const auto& info : D().NetlistInfos()) names << info->m_sNetlistName;
        for (const auto& rec : D().AssemblyOrder()) names << rec->m_sNetlist;
        for (const QString& code : D().FeatureCodes()) names << code;
        return names;
    }
    // The session's document and its announcer heard nothing of the other document's changes.
    void ExpectSessionUntouched() {
        EXPECT_EQ(Names(State()), QStringList({"MAIN", "Alpha"}));
        EXPECT_EQ(toldSession_.notices, QStringList());
        EXPECT_EQ(toldSession_.reports, QList<DocumentChanges>());
        EXPECT_FALSE(State().DocumentModified());
    }

    // Declaration order matters here: the announcer is built before the document and the recorders
    // that take it by reference, and it is destroyed after them.
    DocumentAnnouncer announcer_;
    std::unique_ptr<Document> document_ = std::make_unique<Document>(announcer_);
    Told told_{announcer_};
    // This recorder listens to the session's announcer and must stay empty throughout these tests.
    Told toldSession_{SessionAnnouncer()};
};

// A rename reaches the key (the netlist goes last), MAIN's directory, the Sequence's netlist
// steps and the customer lists, told once by the document's own announcer; a delete takes the
// netlist from all of them, what shows it told it goes first.
TEST_F(DocumentNetlistsTest, RenameAndDeleteOnADocumentNotTheSessions) {
    // A refusal converts to false when the change went through. The spaces and the lower case in "
    // alpha " still find Alpha.
    EXPECT_FALSE(D().RenameNetlist(QStringLiteral(" alpha "), QStringLiteral("Delta")));
    EXPECT_EQ(told_.notices, QStringList({"renamed Alpha to Delta"}));
    EXPECT_EQ(told_.reports, QList<DocumentChanges>({C::Netlists | C::Modified}));
    EXPECT_TRUE(D().DocumentModified());
    EXPECT_EQ(Names(D()), QStringList({"MAIN", "Beta", "Gamma", "Delta"}));
    // The lookup ignores case. The index stays 1, matching Delta's row in the directory, even
    // though the netlist now comes last in the document's list.
    EXPECT_EQ(GetNetlist(D(), QStringLiteral("delta"))->netlistIndex(), 1);
    EXPECT_EQ(Directory(), QStringList({"Delta", "Beta", "Gamma"}));
    EXPECT_EQ(Parameters(), QStringList({"Delta", "Gamma"}));  // PAUSE names no netlist
    EXPECT_EQ(CustomerNames(),
              QStringList({"Delta", "Beta", "Gamma", "Delta", "Beta", "Gamma", "FC1,Delta,Beta"}));
    ExpectSessionUntouched();

    QString beta = QStringLiteral("Beta");
    // Making Beta current is why the delete below tells "hidden Beta" first and leaves no current
    // netlist.
    ASSERT_TRUE(SelectNetlist(D(), beta).Ok());
    const std::shared_ptr<CNetList> gone = D().CurrentNetlist();
    D().SetModified(false);
    told_.Clear();
    EXPECT_FALSE(D().DeleteNetlist(QStringLiteral("beta")));
    // Windows that show the netlist are told it is hidden before it is deleted, closed and
    // removed.
    EXPECT_EQ(told_.notices,
              QStringList({"hidden Beta", "deleted Beta", "closing Beta", "removed Beta"}));
    EXPECT_EQ(told_.reports, QList<DocumentChanges>({C::Netlists | C::Modified}));
    EXPECT_EQ(D().CurrentNetlist(), nullptr);
    // The caller's pointer keeps the netlist alive, but it no longer belongs to any document.
    EXPECT_EQ(gone->OwningDocument(), nullptr);
    EXPECT_EQ(Names(D()), QStringList({"MAIN", "Gamma", "Delta"}));
    EXPECT_EQ(Directory(), QStringList({"Delta", "Gamma"}));
    EXPECT_EQ(CustomerNames(), QStringList({"Delta", "Gamma", "Delta", "Gamma", "FC1,Delta"}));

    // Forced, a netlist the Sequence names goes too (the manual netlist turned off).
    told_.Clear();
    // Without Forced, this delete is refused because the Sequence names Gamma, as the refusal test
    // shows.
    EXPECT_FALSE(D().DeleteNetlist(QStringLiteral("Gamma"), Document::Deletion::Forced));
    EXPECT_EQ(Names(D()), QStringList({"MAIN", "Delta"}));
    EXPECT_TRUE(told_.notices.contains("deleted Gamma"));
    ExpectSessionUntouched();
}

// A variant holds MAIN's kinds of table without owning them; when it goes, its document's
// announcer is told they go, and the session's hears nothing.
TEST_F(DocumentNetlistsTest, AVariantsMainOnlyTableTellsItsOwnDocument) {
    const std::shared_ptr<CNetList> beta = GetNetlist(D(), QStringLiteral("Beta"));
    // The table is held by Beta but reports no owning netlist, since it is one of MAIN's kinds of
    // table.
    const CTable* colors = beta->ColorTable.get();
    ASSERT_EQ(colors->netlist(), nullptr);
    EXPECT_EQ(colors->HoldingNetlist(), beta.get());
    EXPECT_FALSE(D().DeleteNetlist(QStringLiteral("Beta")));
    EXPECT_TRUE(told_.tablesGone.contains(colors));
    EXPECT_EQ(toldSession_.tablesGone, QList<const CTable*>());
    ExpectSessionUntouched();
}

// Each refusal says why in the user's words and changes nothing, telling nothing.
TEST_F(DocumentNetlistsTest, RefusalsSayWhyAndChangeNothing) {
    using D_ = Document::Deletion;
    // The message text, including its CR LF line break, must match exactly.
    const QString inSequence = QStringLiteral(
        "All occurrences of 'Gamma' in the Sequence Table must be \r\nremoved before deleting "
        "'Gamma'.");
    struct Case {
        const char* what;
        std::function<NetlistRefusal(Document&)> change;
        QString text;
        MsgIcon icon;
    };
    // MAIN cannot be renamed or deleted and is answered as "Netlist not found". A forced delete of
    // the manual netlist gives the same answer, because this document has none.
    const Case cases[] = {
        {"rename of no netlist", [](Document& d) { return d.RenameNetlist("Nope", "X"); },
         "Netlist not found", MsgIcon::None},
        {"rename of MAIN", [](Document& d) { return d.RenameNetlist("main", "X"); },
         "Netlist not found", MsgIcon::None},
        {"reserved name, any case",
         [](Document& d) { return d.RenameNetlist("Alpha", " manual netlists"); },
         "Netlist Name is Reserved!", MsgIcon::Exclamation},
        {"another's name", [](Document& d) { return d.RenameNetlist("Alpha", " beta "); },
         "Netlist Exists!", MsgIcon::Exclamation},
        {"the manual netlist, by command",
         [](Document& d) { return d.DeleteNetlist("MANUAL NETLISTS"); },
         "Manual Netlist must be deselected in File|Properties!", MsgIcon::Exclamation},
        {"named in the Sequence, whatever the step",
         [](Document& d) { return d.DeleteNetlist("Gamma"); }, inSequence, MsgIcon::None},
        {"delete of no netlist", [](Document& d) { return d.DeleteNetlist("Nope"); },
         "Netlist not found", MsgIcon::None},
        {"delete of MAIN", [](Document& d) { return d.DeleteNetlist("MAIN", D_::Forced); },
         "Netlist not found", MsgIcon::None},
        {"forced, of no netlist",
         [](Document& d) { return d.DeleteNetlist("MANUAL NETLISTS", D_::Forced); },
         "Netlist not found", MsgIcon::None},
    };
    // Each case runs against the same document, so the checks after it also show that the earlier
    // refusals left everything as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NetlistRefusal refused = c.change(D());
        EXPECT_TRUE(refused);
        EXPECT_EQ(refused.text, c.text);
        EXPECT_EQ(refused.icon, c.icon);
        EXPECT_EQ(told_.notices, QStringList());
        EXPECT_EQ(told_.reports, QList<DocumentChanges>());
        EXPECT_FALSE(D().DocumentModified());
        EXPECT_EQ(Names(D()), QStringList({"MAIN", "Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(Parameters(), QStringList({"alpha", "Gamma"}));
        // The seven names are three netlist infos, three assembly entries and one feature code.
        EXPECT_EQ(CustomerNames().size(), 7);
    }
    // The name rule the dialogs ask before they change anything.
    EXPECT_FALSE(D().NetlistNameRefusal(QStringLiteral("Delta")));
    EXPECT_EQ(D().NetlistNameRefusal(QStringLiteral("gamma")).text, "Netlist Exists!");
    EXPECT_FALSE(D().RenameRefusal(QStringLiteral("Alpha")));
    ExpectSessionUntouched();
}

}  // namespace
