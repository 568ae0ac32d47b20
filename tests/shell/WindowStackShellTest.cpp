// Which table window has the keys once another goes, driven by keys and clicks through the real
// main window: the one under the closed window in stacking order, the status bar with it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modTableWindows.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "platform/widgets/TableGrid.h"

namespace {

using namespace GridKeys;

class WindowStack : public ShellTest {
protected:
    // Captions of the shown windows, bottom to top.
    QStringList Stack() {
        QStringList captions;
        for (QMdiSubWindow* child : W().MdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            if (child->isVisible()) captions << child->windowTitle();
        }
        return captions;
    }
    QMdiSubWindow* Shown(const QString& caption) {
        for (QMdiSubWindow* child : W().MdiArea()->subWindowList()) {
            if (child->isVisible() && child->windowTitle() == caption) return child;
        }
        return nullptr;
    }
    // The caption of the window that has the keys: the one holding the focus, which the area
    // must call its active one too; empty when none.
    QString KeysGoTo() {
        QWidget* focus = QApplication::focusWidget();
        QMdiSubWindow* active = W().MdiArea()->activeSubWindow();
        if (!focus || !active || !active->isVisible() || !active->isAncestorOf(focus)) {
            return QString();
        }
        return active->windowTitle();
    }
    // Clicks the close button in the title bar of the window `caption`, as the user does.
    void ClickClose(const QString& caption) {
        QMdiSubWindow* child = Shown(caption);
        ASSERT_NE(child, nullptr) << caption.toStdString();
        QStyleOptionTitleBar option;
        option.initFrom(child);
        option.titleBarFlags = child->windowFlags();
        option.titleBarState = child->windowState();
        option.subControls = QStyle::SC_All;
        option.text = child->windowTitle();
        option.rect = QRect(0, 0, child->width(),
                            child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child));
        const QPoint button = child->style()
                                  ->subControlRect(QStyle::CC_TitleBar, &option,
                                                   QStyle::SC_TitleBarCloseButton, child)
                                  .center();
        QTest::mouseMove(child, button);
        QTest::mouseClick(child, Qt::LeftButton, {}, button);
        Settle();
        ASSERT_EQ(Shown(caption), nullptr) << caption.toStdString() << " still shows";
    }
    // Types `text` to whatever has the focus, as the user's keys go.
    static void TypeToFocus(const QString& text) {
        for (QChar ch : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, ch.toLatin1());
            Settle();
        }
    }
    QString RecordCount() { return PanelText(W(), 3); }
    QString RecordsOf(const QString& caption, int16_t tableIndex) {
        return caption + ": " +
               QString::number(
                   State().CurrentNetlist()->GetTable(tableIndex)->gridarray.RowCount()) +
               " Records";
    }
};

// View All, Window > Cascade, then the front window closed with its close button, again and
// again: each time the window under it takes the keys, the others keep their order, and the
// status bar counts the rows of the window that has the keys.
TEST_F(WindowStack, ClosingTheFrontWindowHandsTheKeysToTheOneUnderIt) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf", "STACK.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    QTest::keyClick(&W(), Qt::Key_F1, Qt::ShiftModifier);  // View All
    Settle();
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuWindow", Qt::Key_C));  // Cascade
    // The closed menu hands the activation back to the window through the event loop.
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    Settle();
    QStringList stack = Stack();
    ASSERT_GE(stack.size(), 4) << stack.join(", ").toStdString();
    ASSERT_EQ(KeysGoTo().toStdString(), stack.last().toStdString());
    while (stack.size() > 1) {
        const QString front = stack.takeLast();
        SCOPED_TRACE(front.toStdString());
        ASSERT_NO_FATAL_FAILURE(ClickClose(front));
        EXPECT_EQ(Stack().join(", ").toStdString(), stack.join(", ").toStdString());
        EXPECT_EQ(KeysGoTo().toStdString(), stack.last().toStdString());
        EXPECT_TRUE(RecordCount().startsWith(stack.last() + ": ")) << RecordCount().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(ClickClose(stack.last()));
    EXPECT_EQ(KeysGoTo(), QString());
    EXPECT_EQ(RecordCount(), QString());
}

// After Hide All (the Sequence window hidden, not closed) and Shift+F3, F4, F5, the window
// closed last hands its keys on: typed text goes into the window under it, and the record
// count is that window's; the last one closed leaves none, and no count.
TEST_F(WindowStack, WindowsShownAfterHideAllHandTheKeysOn) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf", "HIDDEN.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    QTest::keyClick(&W(), Qt::Key_F12, Qt::ControlModifier);  // Sequence > Show
    QTest::keyClick(&W(), Qt::Key_F2, Qt::ShiftModifier);     // Hide All
    Settle();
    ASSERT_EQ(Stack(), QStringList());
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) {
        QTest::keyClick(&W(), key, Qt::ShiftModifier);
        Settle();
    }
    ASSERT_EQ(Stack(), QStringList({"Connectors", "Wires", "Pins"}));
    ASSERT_EQ(KeysGoTo(), "Pins");

    ASSERT_NO_FATAL_FAILURE(ClickClose("Pins"));
    EXPECT_EQ(KeysGoTo(), "Wires");
    EXPECT_EQ(RecordCount(), RecordsOf("Wires", CWireTable::kTableIndex));
    // The keys go into the Wires window: Ctrl+End goes to the new-row line, the name typed
    // there opens a row of Wires.
    auto* wires = dynamic_cast<TableEditorWindow*>(
        TableFormOf(State().CurrentNetlist()->GetTable(CWireTable::kTableIndex)));
    ASSERT_NE(wires, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
    Settle();
    ASSERT_NO_FATAL_FAILURE(TypeToFocus("W99"));
    ASSERT_NE(wires->Grid()->Editor(), nullptr);
    EXPECT_EQ(wires->Grid()->Editor()->text(), "W99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();

    ASSERT_NO_FATAL_FAILURE(ClickClose("Wires"));
    EXPECT_EQ(KeysGoTo(), "Connectors");
    EXPECT_EQ(RecordCount(), RecordsOf("Connectors", CConnectorTable::kTableIndex));
    ASSERT_NO_FATAL_FAILURE(ClickClose("Connectors"));
    EXPECT_EQ(KeysGoTo(), QString());
    EXPECT_EQ(RecordCount(), QString());
}

}  // namespace
