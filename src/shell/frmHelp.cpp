/*
 * Shows HTML help in its own top-level window: a toolbar with Back, Forward and Contents above a
 * HelpBrowser. ShowTopic keeps the file's URL as the home page, sets the browser's folder from the
 * file, shows and raises the window, then loads the URL with the topic as its fragment. The
 * browser's history signals enable Back and Forward, and each new source puts its document title
 * in the window's title. Contents reloads the home page.
 */
#include "shell/frmHelp.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/HelpBrowser.h"

namespace {

const QString kCaption = QStringLiteral("VORN-QEX Help");

}  // namespace

// Qt::Window makes it a separate top-level window even with a parent; WA_DeleteOnClose deletes it
// when closed, so a closed help window cannot be shown again.
frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tlbHelp"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(16, 16));
    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));

    back_ = toolbar_->addAction(QIcon::fromTheme(QStringLiteral("go-previous")),
                                QStringLiteral("Back"));
    back_->setObjectName(QStringLiteral("cmdBack"));
    back_->setShortcut(QKeySequence::Back);
    forward_ =
        toolbar_->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("Forward"));
    forward_->setObjectName(QStringLiteral("cmdForward"));
    forward_->setShortcut(QKeySequence::Forward);
    contents_ = toolbar_->addAction(QIcon::fromTheme(QStringLiteral("go-home")),
                                    QStringLiteral("Contents"));
    contents_->setObjectName(QStringLiteral("cmdContents"));
    for (QAction* action : {back_, forward_, contents_}) {
        // The keys act whenever this window is active, not only while the toolbar has focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Both start disabled; the browser's backwardAvailable and forwardAvailable signals enable
    // them once there is history.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents_, &QAction::triggered, this, &frmHelp::ShowContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        // A page without a title shows the plain caption.
        setWindowTitle(title.isEmpty() ? kCaption : title);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(browser_);

    // A readable page at the screen's right, so that the main window's menus and toolbar stay
    // in sight beside it.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    // Width is at most 760 pixels and height at least 400: a 1920 by 1040 area gives 760 by 693,
    // moved to x 1135 (right edge 1919 less 760 less 24) and 48 pixels below the top.
    resize(qMin(760, screen.width() * 2 / 3), qMax(400, screen.height() * 2 / 3));
    move(screen.right() - width() - 24, screen.top() + 48);
}

void frmHelp::ShowTopic(const SystemPath& file, const QString& topic) {
    // The URL holds the path as its text, which the browser's folder makes back into the path.
    home_ = QUrl::fromLocalFile(file.Text());
    browser_->SetFolder(file.Absolute().Parent());
    // Shown first, so that the page is laid out at its real width before it scrolls to the topic.
    show();
    raise();
    activateWindow();
    QUrl url = home_;
    // An empty topic leaves no fragment, so the page opens at its top.
    if (!topic.isEmpty()) url.setFragment(topic);
    browser_->setSource(url);
    browser_->setFocus();
}

void frmHelp::ShowContents() {
    // Before the first ShowTopic home_ is empty and invalid, so Contents does nothing.
    if (home_.isValid()) browser_->setSource(home_);
}
