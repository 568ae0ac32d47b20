#include "editors/customer/frmNetlistInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "editors/customer/modCustomerForms.h"
#include "model/CNetlistInfoList.h"
#include "model/Document.h"
#include "model/modCustomerData.h"
#include "platform/Prompter.h"
#include "platform/widgets/DigitsValidator.h"
#include "platform/widgets/StorableTextBoxes.h"

namespace {

QPixmap RedDot(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(1, 1, size - 2, size - 2);
    return pixmap;
}

// The first entry of exactly that name.
std::shared_ptr<CNetlistInfo> EntryOf(Document& document, const QString& name) {
    for (const auto& entry : document.NetlistInfos()) {
        if (entry->m_sNetlistName == name) return entry;
    }
    return nullptr;
}

}  // namespace

frmNetlistInfo::frmNetlistInfo(Document& document, QWidget* owner)
    : CCustomerWindow(document, QStringLiteral("Enter Netlist Info"), 5550, 3660, owner),
      cbNetlists_(new QComboBox(this)),
      txtPartID_(new QLineEdit(this)),
      txtAssemblyStation_(new QLineEdit(this)),
      txtMacroID_(new QLineEdit(this)),
      btnUpdate_(new QPushButton(QStringLiteral("Save Changes"), this)),
      btnExit_(new QPushButton(QStringLiteral("Exit"), this)),
      dot_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmNetlistInfo"));
    cbNetlists_->setObjectName(QStringLiteral("cbNetlists"));
    cbNetlists_->setToolTip(QStringLiteral("Select Netlist to Edit"));
    txtPartID_->setObjectName(QStringLiteral("txtPartID"));
    txtAssemblyStation_->setObjectName(QStringLiteral("txtAssemblyStation"));
    txtMacroID_->setObjectName(QStringLiteral("txtMacroID"));
    // The macro number is stored in 16 bits: digits only, at most 32767.
    txtMacroID_->setValidator(new DigitsValidator(32767, txtMacroID_));
    connect(txtMacroID_, &QLineEdit::inputRejected, this, [] { Beep(); });
    btnUpdate_->setObjectName(QStringLiteral("btnUpdate"));
    btnExit_->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* button : {btnUpdate_, btnExit_}) button->setAutoDefault(false);
    dot_->setObjectName(QStringLiteral("dot"));
    const int dotSize = fontMetrics().height() / 2 + 2;
    dot_->setPixmap(RedDot(dotSize));
    dot_->setFixedSize(dotSize, dotSize);
    dot_->hide();

    auto* grid = new QGridLayout;
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Netlist Name:"), cbNetlists_), 0, 0);
    grid->addWidget(dot_, 0, 1);
    grid->addWidget(cbNetlists_, 0, 2);
    grid->addWidget(label(QStringLiteral("Part Name:"), txtPartID_), 1, 0);
    grid->addWidget(txtPartID_, 1, 2);
    grid->addWidget(label(QStringLiteral("Station Name:"), txtAssemblyStation_), 2, 0);
    grid->addWidget(txtAssemblyStation_, 2, 2);
    grid->addWidget(label(QStringLiteral("Use w/ Macro:"), txtMacroID_), 3, 0);
    grid->addWidget(txtMacroID_, 3, 2);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpdate_);
    buttons->addWidget(btnExit_);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addStretch();
    outer->addLayout(buttons);

    connect(cbNetlists_, &QComboBox::activated, this, [this] {
        // What was typed for the name shown before is kept, as leaving the window keeps it; the
        // name chosen starts with nothing left to store.
        if (ShownDiffers() && !StoreEntry()) {
            // The boxes stay with their name until they hold what can be stored.
            const QSignalBlocker block(cbNetlists_);
            cbNetlists_->setCurrentIndex(cbNetlists_->findText(
                unchanged_.m_sNetlistName, Qt::MatchExactly | Qt::MatchCaseSensitive));
            return;
        }
        cbNetlists_Click();
        TakeShownAsStored();
    });
    for (QLineEdit* box : {txtPartID_, txtAssemblyStation_, txtMacroID_}) {
        box->installEventFilter(this);
    }
    connect(btnUpdate_, &QPushButton::clicked, this, [this] { btnUpdate_Click(); });
    connect(btnExit_, &QPushButton::clicked, this, [this] { close(); });
}

void frmNetlistInfo::Load() {
    FillNetlistCombo(Doc(), *cbNetlists_);
    SelectName(0);

    // Entries of names no longer offered go.
    CNetlistInfoList& infos = Doc().NetlistInfos();
    int i = 1;
    while (i <= infos.Count()) {
        const QString name = infos.Item(i)->m_sNetlistName;
        if (cbNetlists_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            ++i;
        } else {
            RemoveNetlistInfo(Doc(), i);
        }
    }

    // One entry per name: the first stays.
    for (int first = 1; first <= infos.Count(); ++first) {
        const QString name = infos.Item(first)->m_sNetlistName;
        for (int later = infos.Count(); later > first; --later) {
            if (infos.Item(later)->m_sNetlistName == name) {
                RemoveNetlistInfo(Doc(), later);
            }
        }
    }
    UpdateMark();
}

void frmNetlistInfo::SelectName(int index) {
    if (index < 0 || index >= cbNetlists_->count()) return;
    {
        const QSignalBlocker block(cbNetlists_);
        cbNetlists_->setCurrentIndex(index);
    }
    cbNetlists_Click();
}

void frmNetlistInfo::cbNetlists_Click() {
    const QString name = cbNetlists_->currentText();
    if (cbNetlists_->currentIndex() < 0) return;
    if (std::shared_ptr<CNetlistInfo> entry = EntryOf(Doc(), name)) {
        txtPartID_->setText(entry->m_sPartID);
        txtAssemblyStation_->setText(entry->m_sStationID);
        txtMacroID_->setText(QString::number(entry->m_nMacroID));
    } else {
        // The name gets its entry when something is stored for it, not by being shown.
        txtPartID_->clear();
        txtAssemblyStation_->clear();
    }
    UpdateMark();
    RememberShown();
}

bool frmNetlistInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == txtPartID_ || watched == txtAssemblyStation_ || watched == txtMacroID_)) {
        BoxLostFocus();
    }
    return CCustomerWindow::eventFilter(watched, event);
}

void frmNetlistInfo::BoxLostFocus() {
    // Exit is held back only as the user goes on to another control here. A click on Exit takes
    // the focus from the box first, and a box saying why a text cannot be kept takes it for its
    // answer: Exit keeps what is shown as it closes the window, so it stays to be clicked.
    const QWidget* now = QApplication::focusWidget();
    if (ShownDiffers() && now && now != btnExit_ && isAncestorOf(now)) {
        btnUpdate_->setDefault(true);
        btnExit_->setEnabled(false);
    }
    UpdateMark();
}

void frmNetlistInfo::btnUpdate_Click() {
    if (!StoreEntry()) return;
    cbNetlists_->setFocus();
    TakeShownAsStored();
}

bool frmNetlistInfo::StoreShown() {
    if (!ShownDiffers()) return true;
    if (!StoreEntry()) return false;
    TakeShownAsStored();
    return true;
}

bool frmNetlistInfo::StoreEntry() {
    if (StorableTextBoxes::Refused({txtPartID_, txtAssemblyStation_})) return false;
    UpdateMark();
    // The boxes belong to the name they were filled for, which the list may have left already.
    const QString name = unchanged_.m_sNetlistName;
    std::shared_ptr<CNetlistInfo> entry = EntryOf(Doc(), name);
    if (!entry && cbNetlists_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        entry = AddNetlistInfo(Doc(), name);
    }
    if (!entry) return true;
    UpdateNetlistInfo(Doc(), *entry, txtAssemblyStation_->text(), txtPartID_->text(), MacroNumber(),
                      BoxesComplete());
    return true;
}

void frmNetlistInfo::TakeShownAsStored() {
    RememberShown();
    btnExit_->setEnabled(true);
    btnUpdate_->setDefault(false);
}

int16_t frmNetlistInfo::MacroNumber() const {
    // The box's validator keeps it to digits within 0..32767.
    return int16_t(txtMacroID_->text().toShort());
}

bool frmNetlistInfo::BoxesComplete() const {
    return !txtPartID_->text().isEmpty() && !txtAssemblyStation_->text().isEmpty() &&
           !txtMacroID_->text().isEmpty() && MacroNumber() != 0;
}

void frmNetlistInfo::UpdateMark() { dot_->setVisible(BoxesComplete()); }

void frmNetlistInfo::RememberShown() {
    unchanged_.m_sNetlistName = cbNetlists_->currentText();
    unchanged_.m_sPartID = txtPartID_->text();
    unchanged_.m_sStationID = txtAssemblyStation_->text();
    unchangedMacro_ = txtMacroID_->text();
}

bool frmNetlistInfo::ShownDiffers() const {
    return txtPartID_->text() != unchanged_.m_sPartID ||
           txtAssemblyStation_->text() != unchanged_.m_sStationID ||
           txtMacroID_->text() != unchangedMacro_;
}
