/*
 * Builds a frameless start-up window that stays on top, with the program picture beside the name,
 * platform, release and maker labels, sized to fit and centred on screen. Any key or a click on
 * the picture closes it, and because of WA_DeleteOnClose the window then deletes itself.
 */
#include "shell/frmSplash.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ReleaseText.h"
#include "platform/widgets/CentreOnScreen.h"
#include "shell/ProgramPicture.h"

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Strong focus lets the window take keyboard focus so that keyPressEvent receives the keys.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(ProgramPicture(160));
    // The filter routes presses on the picture label to eventFilter; clicks elsewhere on the
    // window do nothing.
    Image1_->installEventFilter(this);

    auto* name = new QLabel(QStringLiteral("VORN-QEX"), this);
    name->setObjectName(QStringLiteral("lblProductName"));
    QFont big = name->font();
    big.setPointSize(26);
    big.setBold(true);
    name->setFont(big);
    auto* platform = new QLabel(QStringLiteral("Linux"), this);
    platform->setObjectName(QStringLiteral("lblPlatform"));
    auto* lblVersion = new QLabel(GetReleaseText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* maker = new QLabel(ProgramMakerText(), this);
    maker->setObjectName(QStringLiteral("lblCompany"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(platform);
    texts->addWidget(lblVersion);
    texts->addStretch();
    texts->addWidget(maker);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(18);
    layout->addWidget(Image1_);
    layout->addLayout(texts);
    setStyleSheet(QStringLiteral("frmSplash { border: 2px solid palette(dark); }"));

    // The window is sized before centring so that the centring uses its final size.
    adjustSize();
    CentreOnScreen(*this);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1_ && event->type() == QEvent::MouseButtonPress) {
        close();
        // Returning true consumes the press so the label never sees it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
