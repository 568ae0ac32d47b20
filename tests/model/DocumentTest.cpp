/*
 * Exercises the document state behind the model fixture. It covers start values, the modified and
 * changed-since-compile flags and what they announce, the status panels, a few small helpers,
 * looking up a component's side, and tearing down netlists with the trace that teardown writes. It
 * also checks that a nested SessionServices scope has its own document, table windows and form
 * factories and gives the outer ones back when it closes. Every test goes through ModelTest's
 * State() and Window(), and Window() records announcements, panel texts and debug lines so the
 * tests can assert on them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <optional>

#include "DocumentTestAccess.h"
#include "HeadlessDetailForm.h"
#include "HeadlessWindows.h"
#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "TestEnv.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "model/CComponent.h"
#include "model/CConnectorTable.h"
#include "model/CMacro.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CWireTable.h"
#include "model/ComponentLookup.h"
#include "model/DocumentMarks.h"
#include "model/NetlistTeardown.h"
#include "model/SessionSettings.h"
#include "model/StatusText.h"
#include "model/modValidation.h"
#include "platform/Collection.h"
#include "platform/Paths.h"
#include "platform/ReleaseText.h"
#include "platform/SessionServices.h"
#include "reports/modReportFrame.h"

namespace {

// Adds nothing to ModelTest, so each test gets that fixture's fresh document and headless window.
class DocumentTest : public ModelTest {};

// The document the fixture opens has no path, a zero compile date, no change flags and no netlists
// at all.
TEST_F(DocumentTest, StartValues) {
    const Document& s = State();
    EXPECT_TRUE(s.DocumentPath().isEmpty());
    EXPECT_EQ(s.LastCompileDate(), 0);
    EXPECT_FALSE(s.ChangedSinceCompile());
    EXPECT_FALSE(s.DocumentModified());
    EXPECT_EQ(s.MainNetlist, nullptr);
    EXPECT_EQ(s.CurrentNetlist, nullptr);
    EXPECT_FALSE(s.HasNetlists());
}

// Setting and then clearing the flag announce Modified once each, so the count is 2.
TEST_F(DocumentTest, SetModified) {
    SetModified(true);
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(State().ChangedSinceCompile());
    SetModified(false);
    EXPECT_FALSE(IsModified());
    EXPECT_TRUE(State().ChangedSinceCompile());  // only a compile clears it
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Modified), 2);
}

// What is no table row marks the document as an edit does, and is no edit while a read or a
// restore keeps edits out; what it tells besides is told either way.
TEST_F(DocumentTest, EditsOfWhatIsNoTableRow) {
    // notAnEdit chooses whether the parameter change runs under a NotAnEdit guard; modifiedAfter
    // is the flag the test then expects.
    struct Case {
        const char* name;
        bool notAnEdit;
        bool modifiedAfter;
    };
    for (const Case& c : {Case{"an edit", false, true}, Case{"within NotAnEdit", true, false}}) {
        // Each case starts unmodified with no recorded announcements, so the counts below belong
        // to that case alone.
        SetModified(false);
        Window().Announced.clear();
        {
            // The optional is engaged only for the quiet case, and it lives to the end of this
            // block, so SetParameters runs inside the guard and the checks after the block run
            // outside it.
            std::optional<DocumentAnnouncer::NotAnEdit> quiet;
            if (c.notAnEdit) quiet.emplace();
            State().SetParameters({{QStringLiteral("Notes"), Variant(QStringLiteral("n"))}});
        }
        EXPECT_EQ(IsModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(State().ParamList().Val(QStringLiteral("Notes")).ToString(), "n") << c.name;
        // Settings is announced once in both cases; only the Modified flag and its announcement
        // differ.
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Settings), 1) << c.name;
        EXPECT_EQ(Window().AnnouncedCount(DocumentChange::Modified), c.modifiedAfter ? 1 : 0)
            << c.name;
    }
}

// The flag is stored in the current TableWindowState, and turning it on announces RecordCount
// once.
TEST_F(DocumentTest, SetShowRecordCount) {
    SetShowRecordCount(true);
    EXPECT_TRUE(TableWindowState::Current().ShowRecordCount);
    EXPECT_EQ(Window().AnnouncedCount(DocumentChange::RecordCount), 1);
    SetShowRecordCount(false);
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
}

// Panels are numbered from 1, and the status text goes into the third panel (index 2).
TEST_F(DocumentTest, StatusPanels) {
    SetStatusText(QStringLiteral("hello"));
    EXPECT_EQ(Window().Panels[2], "hello");
    SetPanelText(1, QStringLiteral("one"));
    // Numbers 4 and 0 fall outside the three panels and change nothing, so the list stays {"one",
    // "", "hello"}.
    SetPanelText(4, QStringLiteral("ignored"));
    SetPanelText(0, QStringLiteral("ignored"));
    EXPECT_EQ(Window().Panels, QStringList({"one", "", "hello"}));
    ClearStatusText();
    EXPECT_EQ(Window().Panels[2], "");
}

TEST_F(DocumentTest, SmallHelpers) {
    EXPECT_EQ(GetReleaseText(), "Release:  1j");
    struct ShortCase {
        const char* text;
        bool expected;
    };
    // By these cases IsShortNumber accepts at most four characters that read as a number: "2.5"
    // passes, while "12345", "12A" and the empty string do not.
    for (const ShortCase& c :
         {ShortCase{"1234", true}, ShortCase{"12345", false}, ShortCase{"12A", false},
          ShortCase{"", false}, ShortCase{"2.5", true}, ShortCase{"9", true}}) {
        EXPECT_EQ(IsShortNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
    // Increment reports through its result whether it could add one: at 32767 it returns false and
    // leaves the value unchanged.
    int16_t n = 32766;
    EXPECT_TRUE(Increment(n));
    EXPECT_EQ(n, 32767);
    EXPECT_FALSE(Increment(n));  // overflow: no wrap
    EXPECT_EQ(n, 32767);

    // One item is added with the key "k" and one without a key; after ClearCollection neither the
    // count nor the key remains.
    Collection<QString> c;
    c.Add(QStringLiteral("a"), QStringLiteral("k"));
    c.Add(QStringLiteral("b"));
    ClearCollection(c);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Contains(QStringLiteral("k")));
}

TEST_F(DocumentTest, GetComponentSide) {
    CComponent diode;
    diode.ComponentName = QStringLiteral("DIODE");
    diode.Side1 = QStringLiteral("ANODE");
    diode.Side2 = QStringLiteral("CATHODE");
    // The copy shares the name but has another Side2, so the lookups below show which of two
    // components with the same name is used.
    CComponent second = diode;
    second.Side2 = QStringLiteral("OTHER");
    State().ComponentLibrary().Add(diode);
    State().ComponentLibrary().Add(second);
    // The name is trimmed and matched without regard to case, and the first component added wins:
    // "CATHODE", not "OTHER".
    EXPECT_EQ(GetComponentSide(QStringLiteral("  diode "), 2), "CATHODE");
    EXPECT_EQ(GetComponentSide(QStringLiteral("DIODE"), 1), "ANODE");
    // Any side other than 1 (0 and 3 here) gives Side2; a name that is not in the library gives an
    // empty string.
    EXPECT_EQ(GetComponentSide(QStringLiteral("DIODE"), 0), "CATHODE");
    EXPECT_EQ(GetComponentSide(QStringLiteral("DIODE"), 3), "CATHODE");
    EXPECT_EQ(GetComponentSide(QStringLiteral("RESISTOR"), 1), "");
}

// With no document open, the teardown still resets the copy buffer to one empty string and writes
// no trace lines.
TEST_F(DocumentTest, DestroyAllNetlistsWithoutDocument) {
    DestroyAllNetlists();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer, QStringList{QString()});
    EXPECT_FALSE(State().HasNetlists());
    EXPECT_TRUE(Window().DebugLines.isEmpty());
}

TEST_F(DocumentTest, TeardownOrderAndTrace) {
    NewDocument({QStringLiteral("First"), QStringLiteral("Second")});
    // Tracing is switched on before the teardown so that DestroyAllNetlists writes its lines to
    // the window's DebugLines.
    SessionSettings::Current().DebugTrace = true;
    State().ComponentLibrary().Add(CComponent());
    State().MacroLibrary().Add(CMacro());
    State().NetlistInfos().Add(QStringLiteral("First"), "", "", 0, false);
    // A weak_ptr watches the main netlist without keeping it alive, so expired() below shows that
    // the teardown released every owner.
    std::weak_ptr<CNetList> main = State().MainNetlist;

    DestroyAllNetlists();

    // Netlists are destroyed in reverse order of creation (Second, then First, then MAIN), each
    // after a "Destroying" line.
    QStringList expected = {QStringLiteral("Destroying: Second")};
    // An added netlist traces nine tables.
    for (const char* t : {"Groups", "Fixture", "Connector", "Wire", "Pin", "Splice", "Component",
                          "Switches", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    expected << QStringLiteral("Destroying: First");
    for (const char* t : {"Groups", "Fixture", "Connector", "Wire", "Pin", "Splice", "Component",
                          "Switches", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    expected << QStringLiteral("Destroying: MAIN");
    // The main netlist traces fourteen tables, among them Color, Message, TestParameter, Sequence
    // and SequenceList, which the other netlists do not list.
    for (const char* t :
         {"Groups", "Fixture", "Connector", "Color", "Wire", "Pin", "Splice", "Component",
          "Message", "TestParameter", "Sequence", "Switches", "SequenceList", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    EXPECT_EQ(Window().DebugLines, expected);

    EXPECT_TRUE(main.expired());
    EXPECT_EQ(State().MainNetlist, nullptr);
    EXPECT_EQ(State().CurrentNetlist, nullptr);
    EXPECT_FALSE(State().HasNetlists());
    // The libraries and netlist list are replaced by empty ones, so the items added above are gone
    // and the counts are 0.
    EXPECT_EQ(State().ComponentLibrary().Count(), 0);  // made again, empty
    EXPECT_EQ(State().MacroLibrary().Count(), 0);
    EXPECT_EQ(State().NetlistInfos().Count(), 0);
    EXPECT_TRUE(ITableForm::AllForms().isEmpty());
    // Turns off the trace flag this test switched on.
    SessionSettings::Current().DebugTrace = false;
}

// With DebugTrace left off, the same teardown writes nothing.
TEST_F(DocumentTest, NoTraceWhileTraceIsOff) {
    NewDocument({QStringLiteral("First")});
    DestroyAllNetlists();
    EXPECT_TRUE(Window().DebugLines.isEmpty());
}

// A session opened inside another starts with no document and no table windows, has its own,
// and gives the other's back when it closes.
TEST_F(DocumentTest, ASessionHasItsOwnDocumentAndItsTableWindows) {
    // The outer document is given a path before the inner session opens, so the checks after the
    // block can tell that this exact document came back.
    DocumentTestAccess::SetPath(QStringLiteral("outer.qvf"));
    const Document* outerDocument = &State();
    HeadlessTableForm outer;
    {
        SessionServices session;
        // A new session has no open document until one is opened in it.
        EXPECT_EQ(OpenState(), nullptr);
        DocumentTestAccess::OpenEmpty();
        EXPECT_EQ(&State(), session.CurrentDocument());
        EXPECT_TRUE(State().DocumentPath().isEmpty());
        DocumentTestAccess::SetPath(QStringLiteral("inner.qvf"));
        EXPECT_TRUE(ITableForm::AllForms().isEmpty());
        // The outer window exists but is not live inside the inner session; only forms made there
        // are listed.
        EXPECT_FALSE(ITableForm::IsLive(&outer));
        HeadlessTableForm inner;
        EXPECT_EQ(ITableForm::AllForms(), QList<ITableForm*>{&inner});
    }
    // Leaving the block destroys the inner session, which brings back the outer document, its path
    // and its single window.
    EXPECT_EQ(OpenState(), outerDocument);
    EXPECT_EQ(State().DocumentPath(), QStringLiteral("outer.qvf"));
    EXPECT_EQ(ITableForm::AllForms(), QList<ITableForm*>{&outer});
}

// What a session's teardown shows: each table window's unload (whether its table still
// stands) and the end of an object of the session's bag (whether the document is gone by then).
QStringList& TeardownLog() {
    // A function-local static, so both witness types append to one list during a session's
    // teardown; the test clears it before use.
    static QStringList log;
    return log;
}

class UnloadWitness final : public HeadlessTableForm {
public:
    void Unload() override {
        // Records whether the window's parent table still existed, and was not yet destroyed, when
        // the window was unloaded.
        TeardownLog() << (ParentTable() && !ParentTable()->IsDestroyed()
                              ? QStringLiteral("window unloaded, its table standing")
                              : QStringLiteral("window unloaded after its table"));
        HeadlessTableForm::Unload();
    }
};

struct BagWitness {
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    // Records whether the current session still had a document at the moment this object was
    // destroyed.
    ~BagWitness() {
        TeardownLog() << (SessionServices::Current().CurrentDocument()
                              ? QStringLiteral("bag object gone before the document")
                              : QStringLiteral("bag object gone after the document"));
    }
};

// The root destroys in the order it owns: a document still open first (its tables' windows
// unloaded while the tables stand), then the bag, whatever was made first.
TEST_F(DocumentTest, TheSessionRootTearsTheDocumentDownBeforeItsBag) {
    TeardownLog().clear();
    std::weak_ptr<CNetList> main;
    {
        SessionServices session;
        // The bag object is made before the document, so the expected log shows that teardown
        // follows ownership, not order of creation.
        session.Own<BagWitness>();  // made before the document
        HeadlessWindows::Use();
        // Every table window in this session is an UnloadWitness, so each unload is logged.
        HeadlessWindows::RegisterForEveryTable(
            [](int16_t) { return std::make_unique<UnloadWitness>(); });
        DocumentTestAccess::OpenEmpty();
        NewDocument({QStringLiteral("First")});
        main = State().MainNetlist;
        // Showing the wire windows of both MAIN and First gives the two unload lines expected
        // below.
        for (CNetList* netlist :
             {State().MainNetlist.get(), GetNetlist(QStringLiteral("First")).get()}) {
            ITableForm* wires = TableFormOf(netlist->WireTable);
            ASSERT_NE(wires, nullptr);
            wires->Show();
        }
    }
    EXPECT_TRUE(main.expired());
    // Both windows unload while their tables stand, and the bag object is destroyed only after the
    // document is gone.
    EXPECT_EQ(TeardownLog(), QStringList({QStringLiteral("window unloaded, its table standing"),
                                          QStringLiteral("window unloaded, its table standing"),
                                          QStringLiteral("bag object gone after the document")}));
}

// The window, dialog and report factories are installed in a session: a session starts without
// any, and a factory the session owns goes when the session does, never at exit; a fresh
// document keeps them.
TEST_F(DocumentTest, FormFactoriesLiveAndDieWithTheirSession) {
    // Both factory lambdas copy held. Resetting the local copy leaves the factory as the only
    // owner, so watch expires exactly when the factory does.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    CConnectorTable connectors;
    {
        SessionServices session;
        // A new session has no factory installed, so the table, detail and report lookups all
        // return null.
        EXPECT_EQ(TableFormFactory::Installed(), nullptr);
        EXPECT_EQ(TableFormOf(connectors), nullptr);
        EXPECT_EQ(DetailFormOf(connectors), nullptr);
        EXPECT_EQ(CreateReportForm(connectors), nullptr);
        TableFormFactory& forms = session.Own<TableFormFactory>();
        forms.Register(CConnectorTable::kKind,
                       [held] { return std::make_unique<HeadlessTableForm>(); });
        forms.RegisterDetail(CConnectorTable::kKind,
                             [held] { return std::make_unique<HeadlessDetailForm>(); });
        // Installs this session's factory, which the session also owns; it goes away with the
        // session, taking the captured pointer with it.
        InstallTableWindows(&forms);
        held.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    // The outer session keeps the headless factories the fixture installed.
    const TableFormFactory* outer = TableFormFactory::Installed();
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(outer->Create(connectors), nullptr);
    EXPECT_NE(CreateReportForm(connectors), nullptr);
    // Opening a fresh document leaves the installed factory in place, and it still makes windows.
    DocumentTestAccess::OpenEmpty();
    EXPECT_NE(TableFormFactory::Installed()->Create(connectors), nullptr);
}

}  // namespace
