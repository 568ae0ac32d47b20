/*
 * Base dialog of the customer data windows. A session-owned list of guarded pointers tracks the
 * open windows, so Instance reuses an open window of a type and otherwise creates, registers and
 * loads one. Present then shows it, either modally or not. A close event and done both go through
 * RunUnload, which runs once per window: it drops the window from the list, stores what it shows,
 * and unloads it.
 */
#include "editors/customer/CCustomerWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>

#include "platform/SessionServices.h"
#include "platform/widgets/Twips.h"

CCustomerWindow::CCustomerWindow(Document& document, const QString& caption, int widthTwips,
                                 int heightTwips, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      document_(document) {
    // A closed window is deleted; its guarded pointer becomes null and OpenWindows drops it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // The twips sizes are converted with the owner's metrics.
    setFixedSize(TwipsToPixelsX(widthTwips, owner), TwipsToPixelsY(heightTwips, owner));
    setSizeGripEnabled(false);
}

CCustomerWindow::~CCustomerWindow() = default;

namespace {
struct OpenCustomerWindows {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Editors;
    QList<QPointer<CCustomerWindow>> windows;
};
}  // namespace

QList<QPointer<CCustomerWindow>>& CCustomerWindow::OpenWindows() {
    QList<QPointer<CCustomerWindow>>& windows =
        SessionServices::Current().Own<OpenCustomerWindows>().windows;
    // Drops the entries of windows that have already been deleted.
    windows.removeAll(nullptr);
    return windows;
}

// The program's main window, so that the window centres on it and has no task-bar entry of
// its own; none under test.
QWidget* CCustomerWindow::OwnerWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
    }
    return nullptr;
}

void CCustomerWindow::Loaded() {
    OpenWindows().append(this);
    Load();
}

void CCustomerWindow::Present(bool modal) {
    if (modal) {
        // An instance already shown without waiting is hidden first, so exec shows it again as
        // modal.
        if (isVisible()) hide();
        exec();
        return;
    }
    const bool wasOpen = isVisible();
    show();
    if (wasOpen) raise();  // already open behind other windows: bring it forward
    activateWindow();
}

void CCustomerWindow::CloseAll() {
    // Iterates over a copy, since each close removes its window from the list through RunUnload.
    const QList<QPointer<CCustomerWindow>> windows = OpenWindows();
    for (const QPointer<CCustomerWindow>& window : windows) {
        if (!window) continue;
        // Set before close, so closeEvent cannot keep the window open over text that cannot be
        // stored.
        window->closingAll_ = true;
        window->close();
    }
}

bool CCustomerWindow::StoreAll() {
    const QList<QPointer<CCustomerWindow>> windows = OpenWindows();
    for (const QPointer<CCustomerWindow>& window : windows) {
        // Stops at the first window that refuses; the windows after it are not asked to store.
        if (window && !window->StoreShown()) return false;
    }
    return true;
}

void CCustomerWindow::RunUnload() {
    // Close events and done can both arrive for one window; the flag makes the unload run once.
    if (unloaded_) return;
    unloaded_ = true;
    OpenWindows().removeAll(this);
    StoreShown();
    Unload();
}

void CCustomerWindow::closeEvent(QCloseEvent* event) {
    // The user's close leaves a text that cannot be stored in the window, still open.
    if (!closingAll_ && !unloaded_ && !StoreShown()) return event->ignore();
    RunUnload();
    QDialog::closeEvent(event);
}

void CCustomerWindow::done(int result) {
    RunUnload();
    QDialog::done(result);
}

void CCustomerWindow::keyPressEvent(QKeyEvent* event) {
    // Swallowed so QDialog does not reject the window on Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
