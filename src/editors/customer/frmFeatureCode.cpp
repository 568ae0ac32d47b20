/*
 * Builds and runs the window that pairs a feature code with netlist names and keeps the document's
 * FeatureCodes equal to the lower list. The user types a code, picks names in the combo and adds
 * each to the overlay list. Add Feature Code then joins them as code,name1,name2 and appends that
 * text to the lower list. Every add and remove rewrites FeatureCodes from the whole list.
 * StoreShown lets a close or a save add a code still left in the box.
 */
#include "editors/customer/frmFeatureCode.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "editors/customer/modCustomerForms.h"
#include "model/Document.h"
#include "model/modCustomerData.h"
#include "platform/Prompter.h"
#include "platform/widgets/StorableTextBoxes.h"

namespace {

// The code of a stored text: the part before the first comma (a text without one is a code
// on its own).
QString CodeOf(const QString& text) { return text.section(QLatin1Char(','), 0, 0); }

}  // namespace

frmFeatureCode::frmFeatureCode(Document& document, QWidget* owner)
    : CCustomerWindow(document, QStringLiteral("Enter Feature Codes"), 8445, 7725, owner),
      txtFeatureCode_(new QLineEdit(this)),
      cbNetlists_(new QComboBox(this)),
      btnAddNetlist_(new QPushButton(QStringLiteral("Add Netlist"), this)),
      lstOverlays_(new QListWidget(this)),
      btnAddFeatureCode_(new QPushButton(QStringLiteral("Add Feature Code"), this)),
      lstFeatureCodes_(new QListWidget(this)),
      btnRemoveFeatureCode_(new QPushButton(QStringLiteral("Remove Feature Code"), this)),
      btnExit_(new QPushButton(QStringLiteral("Exit"), this)) {
    setObjectName(QStringLiteral("frmFeatureCode"));
    // Each control takes its object name and tool tip from one row of this table; Exit's null tip
    // is skipped. Buttons lose auto-default, so focus alone never makes one answer Enter; only a
    // button set as default later does.
    const struct {
        QWidget* widget;
        const char* name;
        const char* tip;
    } controls[] = {
        {txtFeatureCode_, "txtFeatureCode", "Enter Feature Code."},
        {cbNetlists_, "cbNetlists", "Choose a netlist name."},
        {btnAddNetlist_, "btnAddNetlist", "Add Netlist name."},
        {lstOverlays_, "lstOverlays", "List of Netlists associated with this Feature Code."},
        {btnAddFeatureCode_, "btnAddFeatureCode", "Add to list of Feature Codes below."},
        {lstFeatureCodes_, "lstFeatureCodes", "List of Feature Codes and associated netlists."},
        {btnRemoveFeatureCode_, "btnRemoveFeatureCode", "Remove from list of Feature Codes below."},
        {btnExit_, "btnExit", nullptr},
    };
    for (const auto& control : controls) {
        control.widget->setObjectName(QString::fromLatin1(control.name));
        if (control.tip) control.widget->setToolTip(QString::fromLatin1(control.tip));
        // qobject_cast gives null for the line edit, combo and lists, so only the four push
        // buttons are changed.
        if (auto* button = qobject_cast<QPushButton*>(control.widget))
            button->setAutoDefault(false);
    }
    // A comma ends the code in the stored text: the box refuses it.
    txtFeatureCode_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), this));
    // A keystroke the validator refuses beeps instead of changing the text.
    connect(txtFeatureCode_, &QLineEdit::inputRejected, this, [] { Beep(); });
    // The filter feeds eventFilter below, which reacts when this box loses focus.
    txtFeatureCode_->installEventFilter(this);

    QFont labelFont = font();
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    const auto label = [this, &labelFont](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setFont(labelFont);
        l->setBuddy(buddy);
        return l;
    };
    // The upper frame puts the entry column (code, combo, Add Netlist) beside the overlay list;
    // both get stretch 1, so they share the width equally.
    auto* upper = new QGroupBox(this);
    auto* entry = new QVBoxLayout;
    entry->addWidget(label(QStringLiteral("Feature Code:"), txtFeatureCode_));
    entry->addWidget(txtFeatureCode_);
    entry->addSpacing(fontMetrics().height());
    entry->addWidget(label(QStringLiteral("Netlist Name:"), cbNetlists_));
    entry->addWidget(cbNetlists_);
    entry->addWidget(btnAddNetlist_, 0, Qt::AlignLeft);
    entry->addStretch();
    auto* overlays = new QVBoxLayout;
    overlays->addWidget(label(QStringLiteral("List of Netlists:"), lstOverlays_));
    overlays->addWidget(lstOverlays_);
    overlays->addWidget(btnAddFeatureCode_, 0, Qt::AlignRight);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->addLayout(entry, 1);
    upperLayout->addLayout(overlays, 1);

    // The lower frame takes all spare height (stretch 1 below), so the feature code list grows
    // with the window.
    auto* lower = new QGroupBox(QStringLiteral("List of Feature Codes"), this);
    auto* list = new QVBoxLayout(lower);
    list->addWidget(lstFeatureCodes_);
    list->addWidget(btnRemoveFeatureCode_, 0, Qt::AlignRight);

    // The stretch above Exit holds it at the bottom of its own frame on the right.
    auto* right = new QGroupBox(this);
    auto* exit = new QVBoxLayout(right);
    exit->addStretch();
    exit->addWidget(btnExit_);

    auto* left = new QVBoxLayout;
    left->addWidget(upper);
    left->addWidget(lower, 1);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addWidget(right);

    connect(btnAddNetlist_, &QPushButton::clicked, this, [this] { btnAddNetlist_Click(); });
    connect(btnAddFeatureCode_, &QPushButton::clicked, this, [this] { btnAddFeatureCode_Click(); });
    connect(btnRemoveFeatureCode_, &QPushButton::clicked, this,
            [this] { btnRemoveFeatureCode_Click(); });
    connect(btnExit_, &QPushButton::clicked, this, [this] { close(); });
}

// The stored texts are shown exactly as they are. The index signal is hooked only after the combo
// is filled, so filling it never changes the default button; only later choices do.
void frmFeatureCode::Load() {
    FillNetlistCombo(Doc(), *cbNetlists_);
    for (const QString& text : Doc().FeatureCodes()) lstFeatureCodes_->addItem(text);
    // From now on a change of the netlist name makes Enter add that netlist.
    connect(cbNetlists_, &QComboBox::currentIndexChanged, this,
            [this] { btnAddNetlist_->setDefault(true); });
}

// This runs after each add and remove, so FeatureCodes always holds every row in list order.
void frmFeatureCode::StoreCodes() {
    QStringList texts;
    for (int r = 0; r < lstFeatureCodes_->count(); ++r) texts << lstFeatureCodes_->item(r)->text();
    SetFeatureCodes(Doc(), texts);
}

// Leaving the code box makes Add Netlist the default, so Enter then adds the chosen name. The
// event still goes on to the base class's filter.
bool frmFeatureCode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFeatureCode_ && event->type() == QEvent::FocusOut) {
        btnAddNetlist_->setDefault(true);
    }
    return CCustomerWindow::eventFilter(watched, event);
}

// Adds the current name unless nothing is chosen (index -1) or that exact name is already listed.
// After an add the combo moves to the next name, so repeated clicks walk down it: with three names
// and index 0, one click lists name 0 and selects index 1. On the last name the add happens but
// selection and focus stay. When nothing is added, the combo only takes the focus.
void frmFeatureCode::btnAddNetlist_Click() {
    const int index = cbNetlists_->currentIndex();
    const QString name = cbNetlists_->currentText();
    if (index >= 0 &&
        lstOverlays_->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        lstOverlays_->addItem(name);
        if (index < cbNetlists_->count() - 1) {
            cbNetlists_->setCurrentIndex(index + 1);
            cbNetlists_->setFocus();
        }
        return;
    }
    cbNetlists_->setFocus();
}

// Only the code part of each row is compared, exactly and case-sensitively, so "A1,N1" and "A1,"
// both hold code A1.
bool frmFeatureCode::CodeExists(const QString& code) const {
    for (int r = 0; r < lstFeatureCodes_->count(); ++r) {
        if (CodeOf(lstFeatureCodes_->item(r)->text()) == code) return true;
    }
    return false;
}

// An empty code sends the focus back to the box. An empty combo (no names offered, index -1) sends
// it to Add Netlist. Neither adds anything; names in the overlay list are optional.
void frmFeatureCode::btnAddFeatureCode_Click() {
    const QString code = txtFeatureCode_->text();
    if (code.isEmpty()) {
        txtFeatureCode_->setFocus();
        return;
    }
    if (cbNetlists_->currentIndex() < 0) {
        btnAddNetlist_->setFocus();
        return;
    }
    AddTypedCode();
}

// An empty box has nothing to add and gives true; otherwise AddTypedCode's result is returned to
// the caller.
bool frmFeatureCode::StoreShown() {
    // A code typed and not added yet is added as Add Feature Code adds it.
    return txtFeatureCode_->text().isEmpty() || AddTypedCode();
}

bool frmFeatureCode::AddTypedCode() {
    const QString code = txtFeatureCode_->text();
    // The storability check comes before the duplicate check; either failure leaves the box, the
    // overlays and the list untouched.
    if (StorableTextBoxes::Refused({txtFeatureCode_})) return false;
    if (CodeExists(code)) {
        txtFeatureCode_->setFocus();
        MsgBox(QStringLiteral("Feature Code already exists."), MsgButtons::OKOnly,
               MsgIcon::Critical);
        return false;
    }
    QString text = code;
    for (int r = 0; r < lstOverlays_->count(); ++r) {
        text += QLatin1Char(',') + lstOverlays_->item(r)->text();
    }
    // With no netlists the text still ends in a comma: code A1 becomes "A1,", and CodeOf still
    // reads A1.
    if (lstOverlays_->count() == 0) text += QLatin1Char(',');
    lstFeatureCodes_->addItem(text);
    // FeatureCodes is written before the entry area is reset.
    StoreCodes();
    txtFeatureCode_->clear();
    // The area is reset for the next code: combo back to the first name, overlays emptied, focus
    // in the code box.
    cbNetlists_->setCurrentIndex(0);
    lstOverlays_->clear();
    txtFeatureCode_->setFocus();
    return true;
}

// A row that is current but not selected counts as nothing chosen. takeItem detaches the item and
// delete frees it; then FeatureCodes is rewritten.
void frmFeatureCode::btnRemoveFeatureCode_Click() {
    const QListWidgetItem* item = lstFeatureCodes_->currentItem();
    if (!item || !item->isSelected()) {
        txtFeatureCode_->setFocus();
        return;
    }
    delete lstFeatureCodes_->takeItem(lstFeatureCodes_->row(item));
    // Once the list has run empty the button stays off while the window is open.
    if (lstFeatureCodes_->count() == 0) btnRemoveFeatureCode_->setEnabled(false);
    StoreCodes();
}
