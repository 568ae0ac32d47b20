/*
 * Builds the Groups editor on ColorColumnWindow. Describe sets its columns, prompts, F5/F6
 * numbering and the add-new dialog for a missing connector, and the constructor makes empty colour
 * cells show the no-colour text. Each typed cell is checked by the parent table against the row's
 * connector text, and a group number that passes copies that group's colours from its first stored
 * row. A cursor move from Pin into a Base Color that holds no known colour posts message 8, and
 * PostEvent answers it by proposing the group's last colour.
 */
#include "editors/connection/frmGroupTable.h"

#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/widgets/TableGrid.h"

namespace {
// Short names for the CGroupTable column indices; Describe, the cell check, the colour copy and
// the cursor handling all address cells by them.
constexpr int kGroup = CGroupTable::colGroup;
constexpr int kConnector = CGroupTable::colConnector;
constexpr int kPin = CGroupTable::colPin;
constexpr int kBase = CGroupTable::colBaseColor;
constexpr int kStripe = CGroupTable::colStripeColor;
}  // namespace

frmGroupTable::frmGroupTable()
    : ColorColumnWindow(Describe(), TableDescription::Of(CGroupTable::kKind).ColourColumns()) {
    // An empty colour shows as no colour; the stored value stays empty.
    Grid()->Model().SetDisplayText([](int col, const QString& text) {
        // Only the displayed text changes: the model keeps the empty value, so checks and saves
        // still see an empty colour.
        return (col == kBase || col == kStripe) && text.isEmpty() ? ColorColumnController::NoColor()
                                                                  : text;
    });
}

// The display function set in the constructor is removed with the window.
frmGroupTable::~frmGroupTable() { Grid()->Model().SetDisplayText(nullptr); }

TableEditorDescription frmGroupTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CGroupTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmGroupTable");
    // Sequence is built apart from the list so it can be made non-resizable.
    GridColumn sequence{h.Shown(CGroupTable::colSequence), CGroupTable::colSequence, false};
    sequence.resizable = false;
    d.columns = {
        {h.Shown(kGroup), kGroup},
        {h.Shown(kConnector), kConnector},
        {h.Shown(kPin), kPin},
        {h.Shown(kBase), kBase},
        {h.Shown(kStripe), kStripe},
        sequence,
        {h.Shown(CGroupTable::colNetlist), CGroupTable::colNetlist, false},
    };
    d.numberingButtons = true;
    d.nextTip = QStringLiteral("Next Group number (F5)");
    d.sameTip = QStringLiteral("Same Group number (F6)");
    d.keyColumn = kGroup;
    d.deleteManyPrompt = QStringLiteral("Delete Group Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Group Record?");
    d.clearPrompt = QStringLiteral("Clear Groups Table?");
    d.copiedColumns = kind.CopiedColumns();
    // Group is not required, but a row needs connector, pin and both colours before it is written.
    d.requiredColumns = {kConnector, kPin, kBase, kStripe};
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // A NoConnector code opens the connector table's add-new dialog, at the whole-row check as
    // well (addNewAtRowCheck).
    d.addNewCodes = {{ValidationCode::NoConnector, CConnectorTable::kTableIndex}};
    d.addNewAtRowCheck = true;
    d.refusedRowKeepsCell = true;
    return d;
}

// The row's connector text goes to the check as context. Without a parent table every cell passes,
// and only a group number that passes triggers the colour copy.
int32_t frmGroupTable::CheckCell(int col, const QString& text, const Variant& row) {
    CTable* table = ParentTable();
    if (!table) return 0;
    const int32_t code =
        table->CheckField(col, Variant(text), 1, row, Variant(Grid()->ColumnText(kConnector)));
    if (code == 0 && col == kGroup) CopyGroupColors(text);
    return code;
}

void frmGroupTable::CopyGroupColors(const QString& group) {
    const RecordArray& rows = ParentTable()->gridarray;
    // Stored rows are 1-based. Example: group 3 is typed and rows 2 and 5 hold group 3, so row 2's
    // base and stripe go into the edited row and the loop stops; with no match the colours stay as
    // they are.
    for (int r = 1; r <= rows.RowCount(); ++r) {
        if (GridModel::VariantText(rows.At(r, kGroup)) != group) continue;
        Grid()->SetColumnText(kBase, GridModel::VariantText(rows.At(r, kBase)));
        Grid()->SetColumnText(kStripe, GridModel::VariantText(rows.At(r, kStripe)));
        return;
    }
}

// The pin checks count the rows of the connector as the grid holds it.

void frmGroupTable::RowColChange() {
    ColorColumnWindow::RowColChange();
    // col_ still holds the column from before this move, which lets the Pin to Base Color step be
    // told apart from other moves into Base Color.
    const int from = col_;
    col_ = Grid()->Col();
    if (from != kPin || col_ != kBase) return;
    const CColorTable* colours = ColorColumnController::Colors(Doc());
    const QString text = Grid()->ColumnText(kBase);
    // With a colour table, any text it does not know as a colour triggers the proposal; without
    // one, only empty text does.
    if (colours ? !colours->IsColorText(text) : text.isEmpty()) {
        // The proposal runs later from PostEvent, not inside this cursor move.
        Grid()->PostMsg(kLastColorMessage);
    }
}

void frmGroupTable::ProposeLastColor() {
    const auto* groups = dynamic_cast<const CGroupTable*>(ParentTable());
    // Nothing happens if the cursor has left Base Color by the time the message is handled.
    if (!groups || Grid()->Col() != kBase) return;
    const QString last = groups->GetLastColor(Grid()->ColumnText(kGroup), Variant(int32_t(-1)));
    // The result is always recorded as pending, but the cell text is set only for a real colour,
    // not for empty or the no-colour text.
    ColorColumns().SetPendingColor(last);
    if (last.isEmpty() || last == ColorColumnController::NoColor()) return;
    SetCurrentCellText(last);
}

GridDecision frmGroupTable::Error() {
    Beep();
    return ColorColumnWindow::Error();
}

void frmGroupTable::PostEvent(int message) {
    if (message == kLastColorMessage) {
        ProposeLastColor();
    } else {
        ColorColumnWindow::PostEvent(message);
    }
}
