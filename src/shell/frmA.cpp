/*
 * A top-level debug window with a three-button toolbar and a list of lines. The session keeps a
 * guarded pointer to the last one made. Through it, AddDebugLine and Instance reach that window
 * from anywhere and find nothing once it is destroyed. On and Off switch the session announcer's
 * teardown trace.
 */
#include "shell/frmA.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QResizeEvent>
#include <QToolBar>

#include "model/DocumentAnnouncer.h"
#include "platform/SessionServices.h"
#include "shell/SessionDocument.h"

namespace {
// The session's one debug window.
struct DebugWindow {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    // QPointer becomes null by itself when the window is deleted.
    QPointer<frmA> open;
};
QPointer<frmA>& Open() { return SessionServices::Current().Own<DebugWindow>().open; }
}  // namespace

frmA::frmA(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmA"));
    setWindowTitle(QStringLiteral("Debug Window"));
    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    struct Button {
        const char* key;
        const char* tip;
    };
    for (const Button& b :
         {Button{"On", "Activate Debug Window"}, Button{"Off", "Deactivate Debug Window"},
          Button{"Clear", "Clear Debug Window"}}) {
        QAction* action = Toolbar1_->addAction(QString::fromLatin1(b.key));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        const QString key = QString::fromLatin1(b.key);
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    lstA_ = new QListWidget(this);
    lstA_->setObjectName(QStringLiteral("lstA"));
    resize(480, 320);
    // A newer window replaces an older one as the one that receives lines.
    Open() = this;
}

frmA::~frmA() {
    // Only the registered window clears the pointer, so deleting an older window leaves a newer
    // one registered.
    if (Open() == this) Open() = nullptr;
}

frmA* frmA::Instance() { return Open().data(); }

void frmA::AddDebugLine(const QString& line) {
    if (frmA* open = Instance()) open->lstA_->addItem(line);
}

void frmA::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("On")) {
        SessionAnnouncer().SetTracesTeardown(true);
        lstA_->clear();
    } else if (key == QLatin1String("Off")) {
        SessionAnnouncer().SetTracesTeardown(false);
    } else if (key == QLatin1String("Clear")) {
        lstA_->clear();
    }
}

void frmA::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    const int top = Toolbar1_->sizeHint().height();
    Toolbar1_->setGeometry(0, 0, width(), top);
    // The list starts under the toolbar and is 50 pixels narrower and shorter than the window,
    // never negative: a 480x320 window gives a 430x270 list.
    lstA_->setGeometry(0, top, std::max(0, width() - 50), std::max(0, height() - 50));
}
