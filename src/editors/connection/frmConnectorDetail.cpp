/*
 * Runs the Add New Connector dialog: six boxes, one per connector column, each with a caption, an
 * OK and a Cancel button, and a hidden result box holding "OK" or "CANCEL". Load resets the
 * per-opening state and hides the rows that the document parameters switch off. Place then lays
 * out what is left in twips and sizes the window. Each box is checked through the parent table
 * when it loses the focus. pending_ pins the focus to a refused box, and checked_ tells
 * cmdOK_Click which boxes still need their check. Close ends exec() the same way for OK and
 * Cancel, so callers must read Result().
 */
#include "editors/connection/frmConnectorDetail.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "editors/common/modGridSupport.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/FixedDialog.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/StorableTextBoxes.h"
#include "platform/widgets/Twips.h"

namespace {

// Design layout in twips: the name box under its label, the other boxes one row pitch apart
// with their labels on the right.
constexpr int kLeft = 240;
constexpr int kNameLabelTop = 240;
constexpr int kBoxHeight = 315;
// Index i of each array belongs to box i. Rows after the name box are kRowPitch (480) apart, and
// Load moves rows up from these tops.
constexpr std::array<int, frmConnectorDetail::kBoxes> kTops = {540, 1080, 1560, 2040, 2520, 3000};
constexpr std::array<int, frmConnectorDetail::kBoxes> kWidths = {1875, 495, 495, 495, 495, 1035};
constexpr int kButtonTop = 3600;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;

const char* const kLabels[] = {"Connector Name", "Pins",       "Switches",
                               "Lamp Board",     "Lamp Point", "Grid Location"};

// Converts a rectangle given in twips to pixels for the widget's screen.
QRect Twips(const QWidget* widget, int left, int top, int width, int height) {
    return QRect(TwipsToPixelsX(left, widget), TwipsToPixelsY(top, widget),
                 TwipsToPixelsX(width, widget), TwipsToPixelsY(height, widget));
}

}  // namespace

frmConnectorDetail::frmConnectorDetail()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmConnectorDetail"));
    setWindowTitle(QStringLiteral("Add New Connector"));
    setModal(true);
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new FilteredLineEdit(this);
        box->setObjectName(QStringLiteral("txtData%1").arg(i));
        // The filter runs on each typed character. DetailKeyPress can drop it (false) or replace
        // it with decision.key, which is then what goes into the box.
        box->SetFilter([this, i](QChar& ch) {
            const KeyDecision decision = DetailKeyPress(*this, int16_t(i), int16_t(ch.unicode()));
            if (!decision.Typed()) return false;
            ch = QChar(char16_t(uint16_t(decision.key)));
            return true;
        });
        // textEdited fires only for user edits, not for setText. A value the user changes after a
        // passed check must be checked again by OK.
        connect(box, &QLineEdit::textEdited, this, [this, i] { checked_[size_t(i)] = false; });
        SelectAllOnFocus(box);
        // The dialog watches each box's focus-out through eventFilter, which is where a leaving
        // box gets checked.
        box->installEventFilter(this);
        boxes_[size_t(i)] = box;
        auto* label = new QLabel(QString::fromLatin1(kLabels[i]), this);
        label->setObjectName(QStringLiteral("lblData%1").arg(i));
        label->setBuddy(box);
        labels_[size_t(i)] = label;
    }
    // The hidden result box starts as "CANCEL", so a dialog closed any way other than OK reads as
    // cancelled.
    txtResult_ = new QLineEdit(QStringLiteral("CANCEL"), this);
    txtResult_->setObjectName(QStringLiteral("txtResult"));
    txtResult_->hide();
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // A click on a button takes no focus from the box: it is no leaving of the box to check
    // (OK checks what is left itself, Cancel checks nothing).
    cmdOK_->setFocusPolicy(Qt::TabFocus);
    cmdCancel_->setFocusPolicy(Qt::TabFocus);
    connect(cmdOK_, &QPushButton::clicked, this, &frmConnectorDetail::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmConnectorDetail::cmdCancel_Click);
}

frmConnectorDetail::~frmConnectorDetail() {
    // The boxes are children and are destroyed by the base destructor after this body runs.
    // Removing the filter keeps focus events raised during that teardown from reaching eventFilter
    // on a half-destroyed object.
    for (FilteredLineEdit* box : boxes_) box->removeEventFilter(this);
}

void frmConnectorDetail::EnsureLoaded() const {
    // The const_cast lets const readers such as Text load the dialog on first use. SetText through
    // the registry is what usually triggers this load.
    if (!loaded_) const_cast<frmConnectorDetail*>(this)->Load();
}

// Each opening starts from scratch: result "CANCEL", empty boxes, every row shown and unchecked,
// design tops. The parameters then hide rows.
void frmConnectorDetail::Load() {
    loaded_ = true;
    closing_ = false;
    pending_ = -1;
    txtResult_->setText(QStringLiteral("CANCEL"));
    for (int i = 0; i < kBoxes; ++i) {
        boxes_[size_t(i)]->clear();
        shown_[size_t(i)] = true;
        checked_[size_t(i)] = false;
        tops_[size_t(i)] = kTops[size_t(i)];
    }
    CParamList& params = Doc().ParamList();
    int hidden = 0;
    // A hidden numeric box holds "0", so the stored row still gets a number and OK's checks skip
    // it.
    if (params.ValEquals(QStringLiteral("Switches"), 0)) {
        shown_[CConnectorTable::colSwitches] = false;
        boxes_[CConnectorTable::colSwitches]->setText(QStringLiteral("0"));
        ++hidden;
    }
    if (params.ValEquals(QStringLiteral("LampPin"), 0)) {
        for (int i : {CConnectorTable::colLampBoard, CConnectorTable::colLampPoint}) {
            shown_[size_t(i)] = false;
            boxes_[size_t(i)]->setText(QStringLiteral("0"));
        }
        hidden += 2;
    } else {
        for (int i : {CConnectorTable::colLampBoard, CConnectorTable::colLampPoint}) {
            tops_[size_t(i)] -= hidden * kRowPitch;
        }
    }
    if (params.ValEquals(QStringLiteral("GridLocation"), 0)) {
        shown_[CConnectorTable::colGrid] = false;
        // A hidden Grid Location is left empty rather than "0".
        boxes_[CConnectorTable::colGrid]->setText(QString());
        ++hidden;
    } else {
        // The grid row moves up by every row hidden above it. With Switches 0 and LampPin 0,
        // hidden is 3, so it rises 1440 twips.
        tops_[CConnectorTable::colGrid] -= hidden * kRowPitch;
    }
    // The window and buttons shrink by the same amount. With all four optional rows hidden, the
    // height is 4320 - 1920 = 2400 and the buttons sit at 3600 - 1920 = 1680.
    height_ = kDesignHeight - hidden * kRowPitch;
    buttonTop_ = kButtonTop - hidden * kRowPitch;
    Place();
}

void frmConnectorDetail::Place() {
    // Only the name caption sits above its box. Every other caption goes 120 twips to the right of
    // its box and 30 twips lower.
    labels_[0]->setGeometry(Twips(this, kLeft, kNameLabelTop, kWidths[0], kBoxHeight - 60));
    for (int i = 0; i < kBoxes; ++i) {
        const size_t n = size_t(i);
        boxes_[n]->setGeometry(Twips(this, kLeft, tops_[n], kWidths[n], kBoxHeight));
        boxes_[n]->setVisible(shown_[n]);
        if (i > 0) {
            labels_[n]->setGeometry(
                Twips(this, kLeft + kWidths[n] + 120, tops_[n] + 30, 1500, kBoxHeight - 30));
        }
        labels_[n]->setVisible(shown_[n]);
    }
    cmdOK_->setGeometry(Twips(this, kLeft, buttonTop_, kButtonWidth, kButtonHeight));
    cmdCancel_->setGeometry(
        Twips(this, kLeft + kButtonWidth + 120, buttonTop_, kButtonWidth, kButtonHeight));
    // The width is never less than the title bar needs, so the caption "Add New Connector" is not
    // cut off on wide title fonts.
    setFixedSize(std::max(TwipsToPixelsX(kDesignWidth, this), TitleBarWidth(this)),
                 TwipsToPixelsY(height_, this));
}

QLineEdit* frmConnectorDetail::Box(int index) {
    EnsureLoaded();
    return index >= 0 && index < kBoxes ? boxes_[size_t(index)] : nullptr;
}

QString frmConnectorDetail::Text(int index) const {
    EnsureLoaded();
    return index >= 0 && index < kBoxes ? boxes_[size_t(index)]->text() : QString();
}

void frmConnectorDetail::SetText(int index, const QString& text) {
    EnsureLoaded();
    if (index < 0 || index >= kBoxes) return;
    boxes_[size_t(index)]->setText(text);
    checked_[size_t(index)] = false;
}

// With no selection, SelStart is the cursor position, and SelLength gives 0. Unlike Text, these
// two do not load the dialog first.
int frmConnectorDetail::SelStart(int index) const {
    if (index < 0 || index >= kBoxes) return 0;
    const QLineEdit* box = boxes_[size_t(index)];
    return box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
}

int frmConnectorDetail::SelLength(int index) const {
    if (index < 0 || index >= kBoxes) return 0;
    return int(boxes_[size_t(index)]->selectedText().size());
}

QString frmConnectorDetail::Result() const { return txtResult_->text(); }

void frmConnectorDetail::ShowModal() {
    EnsureLoaded();
    // Centres the dialog over the window that was active when it was called, if there is one.
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this) {
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    boxes_[0]->setFocus();
    // exec() blocks until Close calls done(). The caller then reads Result().
    exec();
}

// Clearing loaded_ makes the next Box, Text, SetText or ShowModal call run Load again, so nothing
// of this opening carries over.
void frmConnectorDetail::Unload() {
    Close();
    loaded_ = false;
}

void frmConnectorDetail::Close() {
    // closing_ stops eventFilter from checking the box that loses the focus as the dialog hides.
    // Only the next Load resets it.
    closing_ = true;
    // done() ends exec() with Accepted for OK and Cancel alike. Callers can tell the two apart
    // only by Result().
    if (isVisible()) done(QDialog::Accepted);
    hide();
    // The next opening starts in the name box, not where this one ended.
    if (QWidget* focus = focusWidget()) focus->clearFocus();
}

bool frmConnectorDetail::eventFilter(QObject* watched, QEvent* event) {
    // Focus-out is ignored while a check is running (its refusal message takes the focus), while
    // closing, and while the dialog is hidden.
    if (event->type() == QEvent::FocusOut && !checking_ && !closing_ && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another application or a popup taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i = 0; i < kBoxes; ++i) {
                if (watched == boxes_[size_t(i)]) {
                    // While a box is refused, pending_ holds its index. The focus-out of any other
                    // box is then ignored, and only the refused box's own leaving checks it again.
                    if (pending_ == -1 || pending_ == i) CheckBox(i);
                    break;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmConnectorDetail::CheckBox(int index) {
    CTable* table = ParentTable();
    // Without a parent table there is nothing to check against, so every value passes.
    if (!table) return true;
    FilteredLineEdit* box = boxes_[size_t(index)];
    int32_t code = 0;
    // checking_ stays set across Refusals().Show(). A message box opened there takes the focus,
    // and that focus-out must not start a nested check.
    checking_ = true;
    code = table->CheckField(index, Variant(box->text()), 0);
    table->Refusals().Show();
    checking_ = false;
    // A non-zero code means refused. The box keeps the focus and becomes pending_ until a later
    // check of it passes.
    if (code != 0) {
        pending_ = index;
        box->setFocus();
        return false;
    }
    if (auto* connectors = dynamic_cast<CConnectorTable*>(table)) {
        // A passing value is rewritten in the connector table's own format before it counts as
        // checked.
        box->setText(connectors->FormatField(index, box->text()));
    }
    checked_[size_t(index)] = true;
    pending_ = -1;
    return true;
}

void frmConnectorDetail::cmdOK_Click() {
    QList<QWidget*> shown;
    for (int i = 0; i < kBoxes; ++i) {
        if (shown_[size_t(i)]) shown << boxes_[size_t(i)];
    }
    // OK stops if StorableTextBoxes::Refused reports a refusal for the shown boxes. Hidden boxes
    // are left out of that test.
    if (StorableTextBoxes::Refused(shown)) return;
    // The boxes left unchecked are checked now, the refused one first: no name or number
    // that its own row check would refuse goes into the table.
    if (pending_ != -1 && !CheckBox(pending_)) return;
    for (int i = 0; i < kBoxes; ++i) {
        if (shown_[size_t(i)] && !checked_[size_t(i)] && !CheckBox(i)) return;
    }
    // Switch rows are only made while the "Switches" parameter is 1. An empty count is stored as
    // "0".
    if (Doc().ParamList().ValEquals(QStringLiteral("Switches"), 1)) {
        QLineEdit* count = boxes_[CConnectorTable::colSwitches];
        if (count->text().isEmpty()) count->setText(QStringLiteral("0"));
        CNetList* current = Doc().CurrentNetlist().get();
        if (auto* switches = current ? CTable::LiveTable<CSwitchesTable>(current) : nullptr) {
            // The count is clamped to 0..32767 so it fits int16_t. For example, "40000" becomes
            // 32767 and "-3" becomes 0.
            const int32_t number = std::clamp<int32_t>(ToLong(Variant(count->text())), 0, 32767);
            switches->AddNewSwitch(boxes_[CConnectorTable::colConnector]->text(), int16_t(number));
        }
    }
    // The result is set before Close, because Close ends exec() and the caller reads Result()
    // right after.
    txtResult_->setText(QStringLiteral("OK"));
    Close();
}

void frmConnectorDetail::cmdCancel_Click() {
    txtResult_->setText(QStringLiteral("CANCEL"));
    Close();
}
