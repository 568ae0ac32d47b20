// The session root and the shell's document it holds: a session has its own document, table
// windows and factories, and tears them down in the order it owns them.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentTestAccess.h"
#include "HeadlessDetailForm.h"
#include "HeadlessTableForm.h"
#include "HeadlessWindows.h"
#include "ModelTestFixture.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CConnectorTable.h"
#include "model/CWireTable.h"
#include "model/modNetlists.h"
#include "platform/SessionServices.h"
#include "reports/modReportFrame.h"
#include "shell/SessionDocument.h"

namespace {

class DocumentSession : public ModelTest {};

// A session opened inside another starts with no document and no table windows, has its own,
// and gives the other's back when it closes.
TEST_F(DocumentSession, ASessionHasItsOwnDocumentAndItsTableWindows) {
    State().NamedAs(SystemPath(QStringLiteral("outer.qvf")));
    const Document* outerDocument = &State();
    HeadlessTableForm outer;
    {
        SessionServices session;
        EXPECT_EQ(OpenState(), nullptr);
        DocumentTestAccess::OpenEmpty();
        EXPECT_NE(&State(), outerDocument);
        EXPECT_TRUE(State().DocumentPath().Text().isEmpty());
        State().NamedAs(SystemPath(QStringLiteral("inner.qvf")));
        EXPECT_TRUE(ITableForm::AllForms().isEmpty());
        EXPECT_FALSE(ITableForm::IsLive(&outer));
        HeadlessTableForm inner;
        EXPECT_EQ(ITableForm::AllForms(), QList<ITableForm*>{&inner});
    }
    EXPECT_EQ(OpenState(), outerDocument);
    EXPECT_EQ(State().DocumentPath().Text(), QStringLiteral("outer.qvf"));
    EXPECT_EQ(ITableForm::AllForms(), QList<ITableForm*>{&outer});
}

// What a session's teardown shows: each table window's unload (whether its table still
// stands) and the end of an object of the session's bag (whether the document is gone by then).
QStringList& TeardownLog() {
    static QStringList log;
    return log;
}

class UnloadWitness final : public HeadlessTableForm {
public:
    void Unload() override {
        TeardownLog() << (ParentTable() && !ParentTable()->IsDestroyed()
                              ? QStringLiteral("window unloaded, its table standing")
                              : QStringLiteral("window unloaded after its table"));
        HeadlessTableForm::Unload();
    }
};

struct BagWitness {
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    ~BagWitness() {
        TeardownLog() << (OpenState() ? QStringLiteral("bag object gone before the document")
                                      : QStringLiteral("bag object gone after the document"));
    }
};

// The root destroys in the order it owns: a document still open first (its tables' windows
// unloaded while the tables stand), then the bag, whatever was made first.
TEST_F(DocumentSession, TheSessionRootTearsTheDocumentDownBeforeItsBag) {
    TeardownLog().clear();
    std::weak_ptr<CNetList> main;
    {
        SessionServices session;
        session.Own<BagWitness>();  // made before the document
        HeadlessWindows::Use();
        HeadlessWindows::RegisterForEveryTable(
            [](int16_t) { return std::make_unique<UnloadWitness>(); });
        DocumentTestAccess::OpenEmpty();
        NewDocument({QStringLiteral("First")});
        main = State().MainNetlist();
        for (CNetList* netlist :
             {State().MainNetlist().get(), GetNetlist(State(), QStringLiteral("First")).get()}) {
            ITableForm* wires = TableFormOf(netlist->WireTable);
            ASSERT_NE(wires, nullptr);
            wires->Show();
        }
    }
    EXPECT_TRUE(main.expired());
    EXPECT_EQ(TeardownLog(), QStringList({QStringLiteral("window unloaded, its table standing"),
                                          QStringLiteral("window unloaded, its table standing"),
                                          QStringLiteral("bag object gone after the document")}));
}

// The window, dialog and report factories are installed in a session: a session starts without
// any, and a factory the session owns goes when the session does, never at exit; a fresh
// document keeps them.
TEST_F(DocumentSession, FormFactoriesLiveAndDieWithTheirSession) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    CConnectorTable connectors;
    {
        SessionServices session;
        EXPECT_EQ(TableFormFactory::Installed(), nullptr);
        EXPECT_EQ(TableFormOf(connectors), nullptr);
        EXPECT_EQ(DetailFormOf(connectors), nullptr);
        EXPECT_EQ(CreateReportForm(connectors), nullptr);
        TableFormFactory& forms = session.Own<TableFormFactory>();
        forms.Register(CConnectorTable::kKind,
                       [held] { return std::make_unique<HeadlessTableForm>(); });
        forms.RegisterDetail(CConnectorTable::kKind,
                             [held] { return std::make_unique<HeadlessDetailForm>(); });
        InstallTableWindows(&forms, SessionAnnouncer());
        held.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    // The outer session keeps the headless factories the fixture installed.
    const TableFormFactory* outer = TableFormFactory::Installed();
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(outer->Create(connectors), nullptr);
    EXPECT_NE(CreateReportForm(connectors), nullptr);
    DocumentTestAccess::OpenEmpty();
    EXPECT_NE(TableFormFactory::Installed()->Create(connectors), nullptr);
}

}  // namespace
