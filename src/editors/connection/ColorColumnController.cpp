/*
 * Handles colour entry in a grid's colour columns against MAIN's colour table. Keys come in
 * through KeyPress, which posts message 2 so that Complete runs after the grid has applied the
 * key. Text that is not in the value list comes in through ValueItemError, which writes "(none)",
 * turns "*n" into a name, or offers to add a new colour. Writes are delayed through pendingColor_
 * and message 3, or through a queued call, so they happen after the grid's current commit.
 * lastKey_ is set by KeyDown and read by WriteColor to repeat the user's move.
 */
#include "editors/connection/ColorColumnController.h"

#include <QPointer>
#include <optional>

#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CColorTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid move a key makes from a colour cell; none for any other key.
std::optional<GridMove> MoveOfKey(int key) {
    // Only Tab and the four arrows map to a move. Any other key, Enter for example, gives none, so
    // WriteColor then commits without moving.
    switch (key) {
        case Qt::Key_Tab:
            return GridMove::NextCell;
        case Qt::Key_Left:
            return GridMove::Left;
        case Qt::Key_Up:
            return GridMove::Up;
        case Qt::Key_Right:
            return GridMove::Right;
        case Qt::Key_Down:
            return GridMove::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The string is built once, on the first call. The same string is the list entry for no colour and
// the value WriteColor compares against.
const QString& ColorColumnController::NoColor() {
    static const QString none = QStringLiteral("(none)");
    return none;
}

ColorColumnController::ColorColumnController(TableEditorWindow& window, QVector<int> columns)
    : window_(window), columns_(std::move(columns)) {}

TableGrid& ColorColumnController::Grid() const { return *window_.Grid(); }

// Always MAIN's table, whichever netlist `document`'s window belongs to.
CColorTable* ColorColumnController::Colors(const Document& document) {
    CNetList* main = document.MainNetlist().get();
    return main ? main->ColorTable.get() : nullptr;
}

// Without a colour table, each list holds only "(none)".
void ColorColumnController::LoadColorValueItems() {
    QStringList names;
    if (CColorTable* colors = Colors(window_.Doc())) {
        QList<CColorTable::ValueItem> items;
        colors->FillValueItems(items);
        for (const CColorTable::ValueItem& item : items) names << item.DisplayValue;
    } else {
        names << NoColor();
    }
    for (int col : columns_) Grid().SetValueItems(col, names, true, 10);
}

KeyDecision ColorColumnController::KeyPress(KeyDecision typed) {
    // Keys in other columns come back unchanged, and no completion is posted for them.
    if (!IsColorColumn(Grid().Col())) return typed;
    if (Grid().OpeningByKey() && (typed.key == '/' || typed.key == 8)) {
        // On a cell not yet in edit "/" and Backspace do nothing, and leave nothing pending
        // for the next key.
        return KeyDecision::Swallow();
    }
    // Only a key that the window's filter let through goes to the colour table's own filter, which
    // may replace it.
    if (CColorTable* colors = Colors(window_.Doc()); colors && typed.Typed())
        typed = colors->KeyPress(typed.key);
    // Posted for every key in a colour column that gets this far, so completion runs after the
    // grid has applied the key.
    Grid().PostMsg(kCompleteMessage);
    return typed;
}

bool ColorColumnController::PostEvent(int message) {
    switch (message) {
        case kCompleteMessage:
            Complete();
            return true;
        case kPendingColorMessage:
            WriteColor(pendingColor_);
            return true;
        default:
            return false;
    }
}

void ColorColumnController::Complete() {
    CColorTable* colors = Colors(window_.Doc());
    FilteredLineEdit* editor = Grid().Editor();
    // Without an editor the table is still asked, with EditActive false, so it can beep; nothing
    // is written back.
    if (!colors) return;
    CColorTable::CellEdit cell;
    cell.EditActive = editor != nullptr;
    if (editor) {
        cell.Text = editor->text();
        cell.SelStart = Grid().SelStart();
        cell.SelLength = Grid().SelLength();
    }
    colors->ProcessKeyPress(cell);
    if (cell.Beep) Beep();
    // The table can end the edit by clearing EditActive, and then the editor is left alone.
    if (!editor || !cell.EditActive) return;
    if (editor->text() != cell.Text) editor->setText(cell.Text);  // an edit of the cell
    // If the table answers Text "Blue", SelStart 2 and SelLength 2, the characters "ue" are
    // selected; with SelLength 0 only the cursor is placed at SelStart.
    if (cell.SelLength > 0) {
        editor->setSelection(cell.SelStart, cell.SelLength);
    } else {
        editor->setCursorPosition(cell.SelStart);
    }
}

void ColorColumnController::ValueItemError(int col, const QString& text) {
    if (!IsColorColumn(col)) return;
    // An emptied cell is written as "(none)" through message 3, after the grid has finished the
    // current event.
    if (text.isEmpty()) {
        pendingColor_ = NoColor();
        Grid().PostMsg(kPendingColorMessage);
        return;
    }
    // For "*5", the text "5" goes to GetColors; an empty answer means no colour has that number.
    if (text.startsWith(QLatin1Char('*'))) {
        CColorTable* colors = Colors(window_.Doc());
        const QString name = colors ? colors->GetColors(Variant(text.mid(1))) : QString();
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("Color not defined"), MsgButtons::OKOnly, MsgIcon::Critical);
            if (FilteredLineEdit* editor = Grid().Editor()) editor->setText(QString());
            return;
        }
        // After the commit in progress, as if the name had been typed over the cell and Tab
        // pressed.
        QPointer<TableGrid> grid(&Grid());
        // The QPointer lets the queued call skip the write if the grid has been destroyed in the
        // meantime.
        QMetaObject::invokeMethod(
            grid,
            [this, grid, name] {
                if (grid) WriteColor(name);
            },
            Qt::QueuedConnection);
        return;
    }
    OfferNewColor(text);
}

void ColorColumnController::OfferNewColor(const QString& text) {
    CColorTable* colors = Colors(window_.Doc());
    if (!colors) return;
    const QString color = text.trimmed();
    // Only a valid, new colour name is offered; the table's box says why another is not.
    const bool refused = colors->CheckField(CColorTable::colColor, Variant(color), 0) != 0;
    colors->Refusals().Show();
    // An empty name is never offered, even when the check passes.
    if (refused || color.isEmpty() ||
        MsgBox(QStringLiteral("Add '") + color + QStringLiteral("' as a New Color?"),
               MsgButtons::OKCancel) != MsgResult::OK) {
        return;
    }
    if (!colors->AddNewColor(color)) {  // the table's limit, with its own message
        colors->Refusals().Show();
        return;
    }
    // The lists are refilled first, so the new name is in them when message 3 writes it.
    LoadColorValueItems();
    pendingColor_ = color;
    Grid().PostMsg(kPendingColorMessage);  // commits the colour and moves on
}

void ColorColumnController::WriteColor(const QString& color) {
    TableGrid& grid = Grid();
    // Edit is made active before Editor() is asked for, so the colour goes into the cell's editor.
    grid.SetEditActive(true);
    if (IsColorColumn(grid.Col())) {
        if (FilteredLineEdit* editor = grid.Editor()) editor->setText(color);
    }
    grid.CommitCellEdit();
    grid.setFocus();
    // A chosen colour moves on as Tab does; "(none)" goes on the way the user was moving.
    const int key = color != NoColor() ? int(Qt::Key_Tab) : lastKey_;
    if (const std::optional<GridMove> move = MoveOfKey(key)) {
        // Remembered, so a later "(none)" after a named colour moves as Tab.
        lastKey_ = key;
        window_.MoveOn(*move);
    }
}

void ColorColumnController::FillNoColor() {
    TableGrid& grid = Grid();
    // Only empty colour cells are filled; a colour already in a cell is kept.
    for (int col : columns_) {
        if (grid.ColumnText(col).isEmpty()) grid.SetColumnText(col, NoColor());
    }
}

void ColorColumnController::ShowColorWindow() {
    CColorTable* colors = Colors(window_.Doc());
    ITableForm* form = colors ? TableFormOf(colors) : nullptr;
    // Nothing happens when MAIN has no colour table or that table has no window.
    if (!form) return;
    form->Show();
    form->SetFocus();
}
