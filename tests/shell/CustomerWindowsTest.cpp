// The customer windows with the real main window: a window the data check leaves open goes
// with its document and with the program.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "ShellTestSupport.h"
#include "compile/CCustomerWindow.h"
#include "compile/frmFeatureCode.h"
#include "compile/frmNetlistInfo.h"
#include "compile/frmOrderNetlists.h"
#include "compile/modCustomerForms.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/SharedState.h"
#include "model/modCustomerData.h"

namespace {

class CustomerWindowsInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        session_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    }

    // Opens `path` through File > Open, as a user does.
    void Open(const QString& path) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        Item("mnuOpen")->trigger();
    }

    static QStringList FeatureCodes() {
        QStringList codes;
        for (const QString& code : State().FeatureCodes()) codes << code;
        return codes;
    }
};

TEST_F(CustomerWindowsInMainWindow, WindowLeftOpenByTheCheckGoesWithItsDocument) {
    // Two documents: the first without feature codes, the second with one.
    const QString first = CopyFixture("two_variants.qvf", "FIRST.qvf");
    QString second = CopyFixture("two_variants.qvf", "SECOND.qvf");
    OpenDocument(second, false);
    State().FeatureCodes().Add("B1,MAIN");
    ASSERT_EQ(WriteDocument(second), 6);
    CloseDocument();

    Open(first);
    ASSERT_TRUE(State().DocumentOpen);
    ASSERT_TRUE(FeatureCodes().isEmpty());
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Feature Code data not present", MsgIcon::Exclamation,
                              "VORN-QEX");
        EXPECT_FALSE(CheckCustomerData());
    }
    QPointer<frmFeatureCode> window = CCustomerWindow::Find<frmFeatureCode>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &W());  // centred on the main window
    QTest::keyClicks(window->findChild<QLineEdit*>("txtFeatureCode"), "A1");
    QTest::mouseClick(window->findChild<QWidget*>("btnAddFeatureCode"), Qt::LeftButton);

    Open(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FeatureCodes(), QStringList({"B1,MAIN"}));

    // Exit closes a window still open, before the document goes.
    QPointer<frmOrderNetlists> order = CCustomerWindow::ShowModeless<frmOrderNetlists>();
    Item("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(order.isNull());
    EXPECT_FALSE(State().DocumentOpen);
}

// The check sends the user to the missing data, one window after the other, until the test
// compile may go on.
TEST_F(CustomerWindowsInMainWindow, CheckLeadsTheUserThroughTheMissingData) {
    Open(CopyFixture("two_variants.qvf", "PARTS.qvf"));
    ASSERT_TRUE(State().DocumentOpen);
    State().FeatureCodes().Add("F1,MAIN");
    State().AssemblyOrder().Add("MAIN", false);
    State().NetlistInfos().Add("MAIN", "", "", 0, false);
    ASSERT_EQ(GetCustomerDataStatus(), 3);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "All Morvinel data not present");
        EXPECT_FALSE(CheckCustomerData());
    }
    QPointer<frmNetlistInfo> info = CCustomerWindow::Find<frmNetlistInfo>();
    ASSERT_TRUE(info);
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    auto* names = info->findChild<QComboBox*>("cbNetlists");
    for (int i = 0; i < names->count(); ++i) {
        if (i > 0) QTest::keyClick(names, Qt::Key_Down);
        int n = 0;
        for (const char* box : {"txtPartID", "txtAssemblyStation", "txtMacroID"}) {
            auto* edit = info->findChild<QLineEdit*>(box);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(i + 1) + QString::number(++n));
        }
        QTest::mouseClick(info->findChild<QWidget*>("btnUpdate"), Qt::LeftButton);
    }
    QTest::mouseClick(info->findChild<QWidget*>("btnExit"), Qt::LeftButton);
    EXPECT_EQ(State().NetlistInfos().Count(), names->count());
    EXPECT_EQ(GetCustomerDataStatus(), 2);

    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "The order of assembly is not complete.");
        EXPECT_FALSE(CheckCustomerData());
    }
    QPointer<frmOrderNetlists> order = CCustomerWindow::Find<frmOrderNetlists>();
    ASSERT_TRUE(order);
    QTest::mouseClick(order->findChild<QWidget*>("btnOrderAll"), Qt::LeftButton);
    QTest::mouseClick(order->findChild<QWidget*>("btnExit"), Qt::LeftButton);
    EXPECT_TRUE(CheckCustomerData());
    EXPECT_EQ(State().AssemblyOrder().Count(), State().NetlistInfos().Count());
}

}  // namespace
