/*
 * Checks how the customer data check reports missing data, and what happens to the window it leads
 * to. The first test rebuilds a document for each case and fills its feature code, assembly order
 * and netlist info lists. It then compares the status code, scripts the message boxes the check
 * must show, and confirms that only ShowCustomerDataWindow opens a window. The second test keeps
 * an observer that closes customer windows as a document closes. It shows that an edit in a window
 * left open does not reach the next document.
 */
#include <QApplication>

#include "CustomerFormTest.h"
#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "ShownTestCompileChecks.h"
#include "compile/modTestCompile.h"
#include "document/modDocumentWriter.h"
#include "editors/customer/frmFeatureCode.h"
#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "model/modCustomerData.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/modUserSettings.h"

namespace {

class CustomerDataCheck : public CustomerFormTest {
protected:
    // The customer windows open now, by objectName.
    static QStringList OpenWindows() {
        // Only visible top-level CCustomerWindow instances count, so a hidden window that still
        // exists is not listed.
        QStringList open;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<CCustomerWindow*>(top) && top->isVisible()) open << top->objectName();
        }
        return open;
    }
};

// Each status gives its boxes (exclamation, OK, the program's title) and answers the list whose
// window, shown for the answer, edits the missing data; the check itself opens none.
TEST_F(CustomerDataCheck, StatusDecidesTheBoxesAndTheWindow) {
    const QString info = "The netlist information is not complete.";
    const QString all = "All Morvinel data not present";
    const QString order = "The order of assembly is not complete.";
    const QString codes = "Feature Code data not present";
    struct Case {
        const char* what;
        bool featureCode;
        QList<bool> ordered;   // AssemblyOrder entries
        QList<bool> complete;  // NetlistInfos entries
        bool cleared;          // ClearCustomerData before the check
        // Compared as the raw number GetCustomerDataStatus returns.
        int status;
        QStringList boxes;
        QString window;
    };
    // For example, "one info incomplete" has a feature code, one ordered entry and two info
    // entries, one of them incomplete. It expects status 1, the info box and then the all-data
    // box, and frmNetlistInfo.
    const Case cases[] = {
        {"no customer data", false, {}, {}, false, 5, {codes}, "frmFeatureCode"},
        {"one info incomplete",
         true,
         {true},
         {true, false},
         false,
         1,
         {info, all},
         "frmNetlistInfo"},
        {"one entry unordered", true, {true, false}, {true}, false, 2, {order}, "frmOrderNetlists"},
        {"info and order", true, {false}, {false}, false, 3, {all}, "frmNetlistInfo"},
        {"everything missing", false, {false}, {false}, false, 8, {all}, "frmNetlistInfo"},
        {"feature codes, other lists empty", true, {}, {}, false, 0, {}, ""},
        {"after ClearCustomerData", true, {true}, {true}, true, 5, {codes}, "frmFeatureCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the document so one row's lists do not carry into the next.
        DocumentTestAccess::OpenEmpty();
        Document({});
        if (c.featureCode) State().FeatureCodes().Add("F1,MAIN");
        for (bool ordered : c.ordered) State().AssemblyOrder().Add("MAIN", ordered);
        for (bool complete : c.complete) State().NetlistInfos().Add("MAIN", "P", "S", 1, complete);
        // Clearing after filling shows that ClearCustomerData empties every list, giving the same
        // status and box as the no-data row.
        if (c.cleared) ClearCustomerData();
        EXPECT_EQ(GetCustomerDataStatus(), c.status);
        {
            // Scoped so the scripted boxes are expected only from the check and the window call.
            PromptScript prompts;
            for (const QString& box : c.boxes) {
                prompts.ExpectMessage(MsgResult::OK, box, MsgIcon::Exclamation, "VORN-QEX");
            }
            const MissingCustomerData missing = CheckCustomerData(State());
            // Only status 0 maps to None; any other status means something is missing.
            EXPECT_EQ(missing == MissingCustomerData::None, c.status == 0);
            for (const auto& shown : prompts.Boxes()) EXPECT_EQ(shown.buttons, MsgButtons::OKOnly);
            // The check alone must open nothing; the window comes only from the next call.
            EXPECT_TRUE(OpenWindows().isEmpty());
            ShowCustomerDataWindow(State(), missing);
        }
        // An exact list comparison, so at most the one named window may be open.
        EXPECT_EQ(OpenWindows(), c.window.isEmpty() ? QStringList() : QStringList{c.window});
        CloseCustomerWindows();
        // Posted deletions are run so the closed windows are gone before the next case starts.
        Flush();
        EXPECT_TRUE(OpenWindows().isEmpty());
    }
}

// The shell as the main window is: as a document closes, it closes the customer windows.
class ClosingShell final : public DocumentObserver {
public:
    ClosingShell() { SessionAnnouncer().AddObserver(this); }
    ~ClosingShell() override { SessionAnnouncer().RemoveObserver(this); }
    ClosingShell(const ClosingShell&) = delete;
    ClosingShell& operator=(const ClosingShell&) = delete;

    void DocumentChanged(DocumentChanges) override {}
    void DocumentClosing() override { CloseCustomerWindows(); }
};

// A feature codes window left open by the check goes with its document: the next document
// keeps the feature codes it was read with.
TEST_F(CustomerDataCheck, WindowLeftOpenGoesWithItsDocument) {
    // Must exist before the documents are opened so its DocumentClosing runs when the first
    // document is replaced.
    const ClosingShell shell;
    LoadUserFolders(SessionObjects::Current().folders);
    LoadCommSettings(SessionObjects::Current().comm);
    const QString dir = TestEnv::NewTempDir();
    const QString first = dir + "/first.qvf";
    QString second = dir + "/second.qvf";
    // The second file gets one code, B1,NET1; the first is written after clearing and has none.
    Document({"NET1"});
    State().FeatureCodes().Add("B1,NET1");
    ASSERT_TRUE(WriteDocument(second));
    ClearCustomerData();
    ASSERT_TRUE(WriteDocument(first));
    State().NamedAs(SystemPath(first));

    QString path = first;
    SessionDocumentKeeper::Open(SystemPath(path), false);
    // The first document opened with no codes, so the check below finds feature codes missing.
    ASSERT_EQ(State().FeatureCodes().Count(), 0);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Feature Code data not present");
        ShowCustomerDataWindow(State(), CheckCustomerData(State()));
    }
    auto* window = CCustomerWindow::Find<frmFeatureCode>();
    ASSERT_NE(window, nullptr);
    // Adding A1 through the window changes the first document's state.
    QTest::keyClicks(Child<QWidget>(window, "txtFeatureCode"), "A1");
    Click(window, "btnAddFeatureCode");

    SessionDocumentKeeper::Open(SystemPath(second), false);
    // Deletes the window closed as the first document closed, so Find returns null.
    Flush();
    EXPECT_EQ(CCustomerWindow::Find<frmFeatureCode>(), nullptr);
    // The second document holds only what it was written with; A1 did not follow it.
    ASSERT_EQ(State().FeatureCodes().Count(), 1);
    EXPECT_EQ(*State().FeatureCodes().Item(1), "B1,NET1");
}

}  // namespace
