/*
 * Provides one dialog for both adding and renaming a netlist. The static AddNetlist and
 * RenameNetlist each build a dialog, adjust it, show it modally through Ask, and then read the
 * box. Characters pass two checks: eventFilter judges each typed key with NetlistNameKeyPress, and
 * the textEdited handler runs FilterNetlistName on text that arrives any other way. Both beep on a
 * refusal. Cancel, Escape and the close button all empty the box, so callers read an empty answer
 * as a cancel.
 */
#include "shell/frmRenameNetlist.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Document.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/Prompter.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/StorableTextBoxes.h"
#include "shell/SessionDocument.h"

frmRenameNetlist::frmRenameNetlist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRenameNetlist"));
    setWindowTitle(QStringLiteral("Rename Netlist"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblInstructions_ = new QLabel(QStringLiteral("Enter a name for the New Netlist:"), this);
    lblInstructions_->setObjectName(QStringLiteral("lblInstructions"));
    txtNetlist_ = new QLineEdit(this);
    txtNetlist_->setObjectName(QStringLiteral("txtNetlist"));
    txtNetlist_->setMaxLength(kMaxNetlistName);
    // Key presses on the box reach eventFilter before the box handles them.
    txtNetlist_->installEventFilter(this);
    SelectAllOnFocus(txtNetlist_);
    // What the key filter never sees (a paste, a drop) passes the same rule as it comes in.
    connect(txtNetlist_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool refused = false;
        const QString kept = FilterNetlistName(State(), text, refused);
        if (kept != text) {
            // The cursor moves back by the number of characters removed. With the cursor at 6 and
            // two removed it lands at 4, and std::max stops it from going below 0.
            const int cursor = txtNetlist_->cursorPosition() - int(text.size() - kept.size());
            // setText does not emit textEdited, so this handler does not run again.
            txtNetlist_->setText(kept);
            txtNetlist_->setCursorPosition(std::max(0, cursor));
        }
        if (refused) Beep();
    });

    frmOption_ = new QGroupBox(QStringLiteral("Fixture Table Data"), this);
    frmOption_->setObjectName(QStringLiteral("frmOption"));
    optMain_ = new QRadioButton(QStringLiteral("Link to MAIN"), frmOption_);
    optMain_->setObjectName(QStringLiteral("optMain"));
    // "Link to MAIN" is the choice when the user picks nothing.
    optMain_->setChecked(true);
    auto* optUnique = new QRadioButton(QStringLiteral("Unique to Tab"), frmOption_);
    optUnique->setObjectName(QStringLiteral("optUnique"));
    auto* options = new QVBoxLayout(frmOption_);
    options->addWidget(optMain_);
    options->addWidget(optUnique);

    auto* cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The dialog closes only when the box's text can be stored; otherwise it stays open.
        if (!StorableTextBoxes::Refused({txtNetlist_})) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions_);
    layout->addWidget(txtNetlist_);
    layout->addWidget(frmOption_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Only a single printable character typed without Ctrl or Alt is judged here. Every such key is
// consumed (returns true), so the box never inserts the key itself.
bool frmRenameNetlist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNetlist_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Typed characters only; editing keys and shortcuts (a paste among them) pass.
        if (text.size() == 1 && text.at(0).unicode() >= 32 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The rule sees the text without the selection, because the typed character replaces
            // the selection.
            QString rest = txtNetlist_->text();
            if (txtNetlist_->hasSelectedText()) {
                rest.remove(txtNetlist_->selectionStart(), txtNetlist_->selectedText().size());
            }
            const KeyDecision decision =
                NetlistNameKeyPress(State(), static_cast<int16_t>(text.at(0).unicode()), rest);
            if (decision.Refused()) Beep();
            // The inserted character is decision.key, which need not be the one typed.
            if (decision.Typed())
                txtNetlist_->insert(QString(QChar(char16_t(uint16_t(decision.key)))));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box is emptied before reject, so the answer read afterwards is empty.
void frmRenameNetlist::cmdCancel_Click() {
    txtNetlist_->clear();
    reject();
}

void frmRenameNetlist::Ask(const QString& text) {
    txtNetlist_->setText(text);
    SelectAllText(txtNetlist_);
    txtNetlist_->setFocus();
    // Escape and the title bar's close come here as well as the Cancel button.
    connect(this, &QDialog::rejected, txtNetlist_, &QLineEdit::clear);
    exec();
}

// linkToMain is read even after a cancel, and the caller gets an empty name in that case.
QString frmRenameNetlist::AddNetlist(QWidget* parent, const QString& proposal, bool& linkToMain) {
    frmRenameNetlist dialog(parent);
    dialog.setWindowTitle(QStringLiteral("New Netlist"));
    dialog.Ask(proposal);
    linkToMain = dialog.optMain_->isChecked();
    return Trim(dialog.txtNetlist_->text());
}

QString frmRenameNetlist::RenameNetlist(QWidget* parent, const QString& oldName) {
    frmRenameNetlist dialog(parent);
    // The fixture choice applies only to new netlists, so it is hidden here.
    dialog.frmOption_->hide();
    dialog.setWindowTitle(QStringLiteral("Rename Netlist"));
    dialog.lblInstructions_->setText(QStringLiteral("Enter a New Name for the Netlist"));
    dialog.Ask(oldName);
    const QString answer = Trim(dialog.txtNetlist_->text());
    // The answer is upper-cased and compared with UTrim(oldName), so a change of letter case alone
    // counts as unchanged.
    if (answer.isEmpty() || answer.toUpper() == UTrim(oldName)) return QString();
    return answer;
}
