/*
 * Runs the modal dialog that picks a wire's base and stripe colour from two editable lists. Both
 * lists are filled from the main netlist's colour table. The dialog filters the key presses of its
 * lists and buttons, so Escape, Enter and typed characters are handled before the controls see
 * them, and typed characters follow the colour field's key rules. Leaving a list for another
 * control of the dialog, or pressing OK, runs LeaveList. LeaveList turns a "*number" entry into
 * its colour's name or offers to add the typed text as a new colour. After ShowModal returns,
 * callers read the chosen colours from hidden boxes 1 and 2 and read "OK" or "CANCEL" through
 * Result.
 */
#include "editors/connection/frmWireDetail.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/CColorTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "platform/Cp1252.h"
#include "platform/Prompter.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/StorableTextBoxes.h"

namespace {
// The only item of both lists when no colour table is available.
const QString kNone = QStringLiteral("(none)");
// The result until cmdOK_Click writes "OK"; Load writes it again, so each showing starts as
// cancelled.
const QString kCancel = QStringLiteral("CANCEL");

// The list's text as typed: without the part that completion selected.
QString TypedText(const QLineEdit* box) {
    // Example: with "RE" typed and completion showing "RED" with "D" selected, the selection
    // starts at 2 with length 1, so the result is "RE".
    QString text = box->text();
    if (box->hasSelectedText()) text.remove(box->selectionStart(), box->selectedText().size());
    return text;
}
}  // namespace

frmWireDetail::frmWireDetail() {
    setObjectName(QStringLiteral("frmWireDetail"));
    setWindowTitle(QStringLiteral("Add New Wire"));
    // No close box, no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    lblData0_ = new QLabel(QStringLiteral("Wire:"), this);
    named(lblData0_, "lblData(0)");
    lblData1_ = new QLabel(QStringLiteral("Base Color:"), this);
    named(lblData1_, "lblData(1)");
    label1_ = new QLabel(QStringLiteral("Stripe Color:"), this);
    named(label1_, "Label1");
    for (int i = 0; i < 3; ++i) {
        txtData_[i] = new QLineEdit(this);
        named(txtData_[i], QStringLiteral("txtData(%1)").arg(i).toLatin1().constData());
    }
    // Box 0 shows the wire name the caller puts in with SetText; boxes 1 and 2 only carry the
    // chosen colours out to the caller.
    txtData_[0]->setEnabled(false);
    txtData_[1]->hide();
    txtData_[2]->hide();
    txtResult_ = new QLineEdit(kCancel, this);
    named(txtResult_, "txtResult");
    txtResult_->hide();
    auto makeList = [this, named](const char* name) {
        auto* list = new QComboBox(this);
        named(list, name);
        list->setEditable(true);
        // Enter never adds typed text as an item; a new colour reaches the lists only through
        // AddNewColor and FillLists.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(14);
        // Routes this list's key presses through eventFilter, and so to ListKey.
        list->installEventFilter(this);
        SelectAllOnFocus(list);
        return list;
    };
    cboColor_ = makeList("cboColor");
    cboColor2_ = makeList("cboColor2");
    lblData1_->setBuddy(cboColor_);
    label1_->setBuddy(cboColor2_);
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    named(cmdOK_, "cmdOK");
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    named(cmdCancel_, "cmdCancel");
    // A click does not take the focus from a list: the click itself runs the list's check.
    for (QPushButton* button : {cmdOK_, cmdCancel_}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmWireDetail::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmWireDetail::cmdCancel_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(lblData0_, 0, 0);
    fields->addWidget(txtData_[0], 0, 1);
    fields->addWidget(lblData1_, 1, 0);
    fields->addWidget(cboColor_, 1, 1);
    fields->addWidget(label1_, 2, 0);
    fields->addWidget(cboColor2_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    KeepTitleWhole(this);
    setTabOrder(cboColor_, cboColor2_);
    setTabOrder(cboColor2_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // The signal is application-wide: every focus change in the program reaches FocusChanged,
    // which keeps only those inside this dialog.
    connect(qApp, &QApplication::focusChanged, this, &frmWireDetail::FocusChanged);
}

// Disconnects while this object is still whole, so focus changes during the base class's teardown
// of the child widgets do not call FocusChanged.
frmWireDetail::~frmWireDetail() { disconnect(qApp, nullptr, this, nullptr); }

QLineEdit* frmWireDetail::Box(int index) const {
    // Any index outside 0..2 gives nullptr: Text then returns an empty string, SetText does
    // nothing, and SelStart and SelLength return 0.
    return index >= 0 && index < 3 ? txtData_[index] : nullptr;
}

QString frmWireDetail::Text(int index) const {
    const QLineEdit* box = Box(index);
    return box ? box->text() : QString();
}

void frmWireDetail::SetText(int index, const QString& text) {
    if (QLineEdit* box = Box(index)) box->setText(text);
}

int frmWireDetail::SelStart(int index) const {
    const QLineEdit* box = Box(index);
    if (!box) return 0;
    // Without a selection the cursor position is returned, e.g. 3 after three characters, while
    // SelLength gives 0.
    return box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
}

int frmWireDetail::SelLength(int index) const {
    const QLineEdit* box = Box(index);
    return box ? int(box->selectedText().size()) : 0;
}

QString frmWireDetail::Result() const { return txtResult_->text(); }

CColorTable* frmWireDetail::Colors() const {
    const auto& main = Doc().MainNetlist();
    // Null when there is no main netlist, no colour table, or the table has been destroyed.
    return main && main->ColorTable && !main->ColorTable->IsDestroyed() ? main->ColorTable.get()
                                                                        : nullptr;
}

void frmWireDetail::FillLists() {
    QStringList items;
    if (CColorTable* colors = Colors()) {
        colors->FillComboItems(items);
    } else {
        items << kNone;
    }
    for (QComboBox* list : {cboColor_, cboColor2_}) {
        // Blocks the lists' signals so that clearing and refilling them emits no index changes.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
    }
}

// Every showing starts again: the result goes back to CANCEL, both lists are refilled and set to
// their first item with its text selected, and the focus goes to the base colour.
void frmWireDetail::Load() {
    txtResult_->setText(kCancel);
    FillLists();
    for (QComboBox* list : {cboColor_, cboColor2_}) {
        list->setCurrentIndex(0);
        SelectAllText(list);
    }
    adjustSize();
    cboColor_->setFocus();
}

void frmWireDetail::ShowModal() {
    Load();
    // Blocks until accept or reject ends the dialog.
    exec();
}

void frmWireDetail::Unload() { hide(); }

bool frmWireDetail::IsEntry(const QComboBox* list) const {
    // Exact, case-sensitive match against the items: "red" is not an entry when the list holds
    // "RED".
    return list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

QComboBox* frmWireDetail::ListOf(const QWidget* widget) const {
    for (QComboBox* list : {cboColor_, cboColor2_}) {
        // Matches the list itself or any widget inside it, such as its line edit; null and
        // unrelated widgets give nullptr.
        if (widget && (widget == list || list->isAncestorOf(widget))) return list;
    }
    return nullptr;
}

bool frmWireDetail::ListKey(QComboBox* list, QKeyEvent* event) {
    QLineEdit* box = list->lineEdit();
    const QString text = event->text();
    // Only a single printable character is checked. While retyping_ is set, the re-sent key goes
    // straight to the list.
    if (!box || text.size() != 1 || text.at(0) < QLatin1Char(' ') || retyping_) return false;
    CColorTable* colors = Colors();
    const CFieldDef* name = colors ? colors->FieldDef(CColorTable::colColor) : nullptr;
    if (!name) return false;
    const QString typed = TypedText(box);
    // The key rules judge the text the user typed, not the completed text.
    const KeyDecision decision = name->KeyPress(Doc(), int16_t(text.at(0).unicode()), typed);
    if (decision.Refused() && name->UseBeep) Beep();
    const int16_t key = decision.key;
    if (key == 0) return true;  // refused, with its beep
    if (key == '/') {
        // Base and stripe are written "BASE/STRIPE": complete the base's stripes.
        QString next = typed.contains(QLatin1Char('/')) ? typed : typed + QLatin1Char('/');
        int32_t start = 0;
        // When FindClosest leaves start above zero, the text from start onward is selected so the
        // next key replaces it; otherwise the cursor goes to the end. An empty typed text leaves
        // start at 0, so "/" alone puts the cursor after the slash.
        if (!typed.isEmpty()) colors->FindClosest(next, start);
        list->setEditText(next);
        if (start > 0) {
            box->setSelection(start, int(next.size()) - start);
        } else {
            box->end(false);
        }
        return true;
    }
    // The key rules kept the character unchanged, so the list handles the original key itself.
    if (QChar(char16_t(key)) == text.at(0)) return false;
    // Upper-cased: the list takes the converted character as if it had been typed.
    retyping_ = true;
    const QString converted = QString(QChar(char16_t(key)));
    // Example: "a" converted to "A" is sent as Qt::Key_A with the text "A" and the original
    // modifiers.
    QKeyEvent retyped(QEvent::KeyPress, QKeySequence(converted)[0].key(), event->modifiers(),
                      converted);
    QApplication::sendEvent(list, &retyped);
    retyping_ = false;
    return true;
}

bool frmWireDetail::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The dialog sees keys before its controls.
        if (key->key() == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                // Shift+Enter moves the focus back one control instead of confirming.
                focusNextPrevChild(false);
            } else if (object == cmdCancel_) {
                cmdCancel_Click();
            } else {
                cmdOK_Click();  // OK is the default button
            }
            return true;
        }
        // Keys on the buttons, and every other event, go to the base class.
        if (QComboBox* list = ListOf(qobject_cast<QWidget*>(object))) return ListKey(list, key);
    }
    return QDialog::eventFilter(object, event);
}

void frmWireDetail::FocusChanged(QWidget* old, QWidget* now) {
    // Focus moves caused by a running check (message boxes, setFocus) and those made while the
    // dialog is hidden are ignored.
    if (checking_ || !isVisible()) return;
    QComboBox* left = ListOf(old);
    // Validated when the focus moves to another control of the dialog.
    if (!left || !now || ListOf(now) == left || !isAncestorOf(now)) return;
    LeaveList(left);
}

void frmWireDetail::LeaveList(QComboBox* list) {
    // An exact item and a blank text pass unchecked, and nothing is checked without a colour
    // table.
    if (IsEntry(list)) return;
    const QString text = list->currentText().trimmed();
    if (text.isEmpty()) return;
    CColorTable* colors = Colors();
    if (!colors) return;
    // Set for the whole check so the boxes it opens do not start another check through
    // FocusChanged; every return below clears it.
    checking_ = true;
    if (text.startsWith(QLatin1Char('*'))) {
        // "*3" looks up the colour numbered "3"; an unknown number clears the list and puts the
        // focus back on it.
        const QString name = colors->GetColors(Variant(text.mid(1)));
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("Color not defined"), MsgButtons::OKOnly, MsgIcon::Critical);
            list->setEditText(QString());
            list->setFocus();
        } else {
            list->setEditText(name);
        }
        checking_ = false;
        return;
    }
    // The list comes forward, its text selected, before the refusal names the letters.
    if (StorableTextBoxes::Refused({list})) {
        checking_ = false;
        return;
    }
    // A new name must do as a colour name (the table reports why not).
    const bool refused = colors->CheckField(CColorTable::colColor, Variant(text), 0) != 0;
    colors->Refusals().Show();
    if (refused || MsgBox(QStringLiteral("Add '") + text + QStringLiteral("' as a New Color?"),
                          MsgButtons::OKCancel) != MsgResult::OK) {
        checking_ = false;
        return;
    }
    // The table can refuse the addition; its reasons are shown and the list keeps the typed text.
    if (!colors->AddNewColor(text)) {
        colors->Refusals().Show();  // the table's limit
        checking_ = false;
        return;
    }
    // Both lists offer the new colour at once; the other keeps its text.
    QComboBox* other = list == cboColor_ ? cboColor2_ : cboColor_;
    const QString otherText = other->currentText();
    FillLists();
    other->setEditText(otherText);
    list->setEditText(text);
    checking_ = false;
}

void frmWireDetail::cmdOK_Click() {
    // A list holding neither "(none)" nor a colour gets its check again; one still not a
    // colour keeps the dialog open.
    for (QComboBox* list : {cboColor_, cboColor2_}) {
        // A blank list falls back to its first item, which is "(none)" when there is no colour
        // table.
        if (list->currentText().trimmed().isEmpty()) list->setCurrentIndex(0);
        if (IsEntry(list)) continue;
        // The base list is checked before the stripe list; a base colour that still fails keeps
        // the focus there and the stripe is not checked.
        LeaveList(list);
        if (!IsEntry(list)) {
            list->setFocus();
            SelectAllText(list);
            return;
        }
    }
    // The chosen names go to the hidden boxes, where the caller reads them through Text(1) and
    // Text(2).
    txtData_[1]->setText(cboColor_->currentText());
    txtData_[2]->setText(cboColor2_->currentText());
    txtResult_->setText(QStringLiteral("OK"));
    accept();
}

void frmWireDetail::cmdCancel_Click() {
    // A click validates the list being left first (a new colour is offered there); Esc does not
    // come here through a click. Letters a document cannot store offer nothing: Cancel cancels.
    QComboBox* list = sender() == cmdCancel_ ? ListOf(focusWidget()) : nullptr;
    if (list && Cp1252::CanEncode(list->currentText())) LeaveList(list);
    // The result is written before reject, so Result reads CANCEL whether or not a check ran.
    txtResult_->setText(kCancel);
    reject();
}
