#include "shell/frmAbout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ReleaseText.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowPlacement.h"
#include "shell/ProgramPicture.h"
#include "shell/frmSystemInfo.h"

namespace {

// The constructor reads the section and two keys below, and SavePosition writes them; values are
// positions in twips, not pixels.
const QString kSection = QStringLiteral("Default Settings");
const QString kLeftKey = QStringLiteral("About Form Left");
const QString kTopKey = QStringLiteral("About Form Top");

// A stored position in twips; `fallback` when none or not a number.
double StoredTwips(const QString& key, double fallback) {
    // PlausibleTwips yields an optional, so an absent or rejected setting falls through value_or
    // to `fallback`.
    return PlausibleTwips(SettingsStore::GetSetting(SettingsStore::kApplication, kSection, key),
                          false)
        .value_or(fallback);
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About VORN-QEX"));
    // Only a title and a close button, with the fixed-size hint: the layout below fixes the size,
    // so resizing or maximising has no use.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing deletes the dialog, which runs the destructor and so SavePosition; a caller must not
    // use its pointer after the dialog is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(ProgramPicture(96));
    auto* title = new QLabel(QStringLiteral("VORN-QEX"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    title->setFont(big);
    auto* platform = new QLabel(QStringLiteral("Linux"), this);
    platform->setObjectName(QStringLiteral("lblPlatform"));
    auto* lblVersion = new QLabel(GetReleaseText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* lblBuild = new QLabel(QStringLiteral("Build: 6.0.293"), this);
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    auto* maker = new QLabel(ProgramMakerText(), this);
    maker->setObjectName(QStringLiteral("lblCompany"));
    auto* warning = new QLabel(
        QStringLiteral("Warning: this program is protected by copyright law. Copying or "
                       "distributing it, or any part of it, without permission may result in "
                       "civil and criminal penalties."),
        this);
    warning->setObjectName(QStringLiteral("lblDisclaimer"));
    warning->setWordWrap(true);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter presses.
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(platform);
    texts->addWidget(lblVersion);
    texts->addWidget(lblBuild);
    texts->addSpacing(8);
    texts->addWidget(maker);
    auto* upper = new QHBoxLayout;
    upper->addWidget(picture, 0, Qt::AlignTop);
    upper->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(warning, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(bottom);
    // Without a minimum width the word-wrapped warning could be laid out as a tall, narrow column.
    warning->setMinimumWidth(300);
    // With SetFixedSize the dialog takes its layout's size hint; adjustSize applies it now, so
    // width() and height() are final before the centring below uses them.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    // Where it was last closed; centred on the screen the first time.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the centring works on a 1024 by 768 area at the origin.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double tx = TwipsPerPixelX(this);
    const double ty = TwipsPerPixelY(this);
    // The centring fallback is made in twips, like a stored value, so both go through the same
    // conversion back to pixels: a 1920-pixel-wide screen and a 520-pixel-wide dialog give 700
    // pixels, or 10500 twips if tx is 15.
    const double left = StoredTwips(kLeftKey, (area.width() - width()) / 2.0 * tx);
    const double top = StoredTwips(kTopKey, (area.height() - height()) / 2.0 * ty);
    // KeepOnScreen gets the whole rectangle, with the dialog's size, and only its top-left corner
    // is used for the move.
    move(KeepOnScreen(QRect(QPoint(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this)), size()))
             .topLeft());
    // finished comes on accept, reject and done alike, so any way of closing saves the position
    // while the dialog is still in place.
    connect(this, &QDialog::finished, this, [this] { SavePosition(); });
}

// Covers a dialog destroyed without finishing, such as with its parent; after finished this call
// does nothing.
frmAbout::~frmAbout() { SavePosition(); }

void frmAbout::SavePosition() {
    // Only the first call writes; later calls return at once.
    if (saved_) return;
    saved_ = true;
    // Pixels are turned into twips for storage: x() of 700 with 15 twips per pixel is stored as
    // "10500".
    SettingsStore::SaveSetting(SettingsStore::kApplication, kSection, kLeftKey,
                               QString::number(x() * TwipsPerPixelX(this)));
    SettingsStore::SaveSetting(SettingsStore::kApplication, kSection, kTopKey,
                               QString::number(y() * TwipsPerPixelY(this)));
}

void frmAbout::StartSysInfo() {
    // The page is a child of the about dialog, so it is deleted with it; each click makes a new
    // page.
    auto* page = new frmSystemInfo(this);
    page->show();
    page->raise();
}
