/*
 * Keeps at most one "Processing ..." window per session. Its pointer lives in a NewsWindow that
 * the current SessionServices owns; Load makes the window on demand, Loaded answers it, and Unload
 * or the destructor clears it. The window is a fixed-size tool dialog with a message label above a
 * progress bar that starts hidden. Every setter paints at once through PaintPending.
 */
#include "shell/frmNews.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include "platform/SessionServices.h"
#include "platform/widgets/PaintPending.h"
#include "platform/widgets/Twips.h"

namespace {

// The one window of the session.
struct NewsWindow {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    // The QPointer turns null by itself if the window is deleted elsewhere.
    QPointer<frmNews> instance;
};

QPointer<frmNews>& Instance() { return SessionServices::Current().Own<NewsWindow>().instance; }

}  // namespace

frmNews& frmNews::Load(QWidget* owner) {
    QPointer<frmNews>& instance = Instance();
    // A window that is already loaded is answered as it is; a later owner is ignored.
    if (!instance) instance = new frmNews(owner);
    return *instance;
}

frmNews* frmNews::Loaded() { return Instance().data(); }

void frmNews::Unload() {
    QPointer<frmNews>& instance = Instance();
    if (!instance) return;
    frmNews* window = instance.data();
    // The pointer is cleared before the delete, so the destructor finds nothing to clear.
    instance = nullptr;
    window->hide();
    delete window;
}

frmNews::frmNews(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmNews"));
    setWindowTitle(QStringLiteral("Processing ..."));
    // Closing only hides the window; only Unload deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const int width = TwipsToPixelsX(kWidth, this);
    const int height = TwipsToPixelsY(kHeight, this);
    setFixedSize(width, height);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    // The bar is a strip 120 twips high along the bottom, and the label fills the rest.
    const int bar = TwipsToPixelsY(120, this);
    lblMsg->setGeometry(0, 0, width, height - bar);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(0, height - bar, width, bar);
    ProgressBar1->hide();

    // Centred on the owner, or on the screen without one.
    QRect area;
    if (owner) {
        area = owner->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Moved back by half its size so its centre lands on the area's centre. With no owner and no
    // screen, the default position stays.
    if (area.isValid()) move(area.center() - QPoint(width / 2, height / 2));
}

frmNews::~frmNews() {
    // Clears the session's pointer only when it still names this window.
    if (Instance().data() == this) Instance() = nullptr;
}

void frmNews::SetMessage(const QString& text) {
    lblMsg->setText(text);
    PaintPending();
}

void frmNews::StartProgress(const QString& text, int maximum) {
    lblMsg->setText(text);
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->show();
    PaintPending();
}

void frmNews::SetProgress(int value) {
    ProgressBar1->setValue(value);
    PaintPending();
}

QString frmNews::Message() const { return lblMsg->text(); }
