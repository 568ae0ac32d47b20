#include "editors/common/ClipboardLines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editors/common/CopyDataText.h"
#include "editors/common/modGridSupport.h"
#include "editors/common/modValidationBox.h"
#include "model/CTable.h"
#include "model/CellMatchIndex.h"
#include "model/modValidation.h"
#include "platform/StorableText.h"
#include "platform/widgets/TableGrid.h"

ClipboardLines::ClipboardLines(CTable& table, TableGrid& grid, const QList<int>& copiedColumns)
    : table_(table), grid_(grid), copiedColumns_(copiedColumns) {}

QStringList ClipboardLines::Copy(const QList<int>& rows) const {
    return CopyDataText::Make(
        table_.TableIndex, rows.size() * copiedColumns_.size(), [&](QStringList& values) {
            for (int row : rows) {
                for (int col : copiedColumns_) {
                    values << GridModel::VariantText(table_.gridarray.At(row, col)).trimmed();
                }
            }
        });
}

QList<Variant> ClipboardLines::Cells(const QList<int>& rows) const {
    const int columns = table_.gridarray.ColumnCount();
    QList<Variant> cells;
    cells.reserve(rows.size() * columns);
    for (int row : rows) {
        for (int col = 0; col < columns; ++col) cells << table_.gridarray.At(row, col);
    }
    return cells;
}

QSet<int> ClipboardLines::HiddenColumns() const {
    QSet<int> hidden;
    const QVector<GridColumn>& columns = grid_.Model().Columns();
    for (int g = 0; g < columns.size(); ++g) {
        if (grid_.isColumnHidden(g)) hidden.insert(columns.at(g).arrayColumn);
    }
    return hidden;
}

bool ClipboardLines::FitsInDocument(const RecordArray& rows, int row) const {
    for (int col : copiedColumns_) {
        const Variant& cell = rows.At(row, col);
        if (cell.IsString() && !StorableText::FitsInDocument(cell.StringView())) return false;
    }
    return true;
}

ClipboardLines::Stop ClipboardLines::Paste(const QStringList& buffer, int target,
                                           const QList<Variant>* cells) {
    const int k = int(copiedColumns_.size());
    if (k == 0) return {};
    RecordArray& rows = table_.gridarray;
    const int count = CopyDataText::CountOf(buffer);
    const int wanted = count > 0 ? (count + k - 1) / k : 0;
    const int fits = std::clamp(kMaxTableRows - rows.RowCount(), 0, wanted);

    // The rows go in as one block (one move of the rows below, one notice to the view), then
    // each is checked in turn against the table as it stood before the rows after it, as if
    // they were pasted one by one: the look-ups count the block's rows only once checked.
    const auto columns = std::size_t(rows.ColumnCount());
    // A pasted row holds what the copied row held, whole and cell for cell (an empty cell empty,
    // a number a number, the cells the text does not carry as they were; a text as it went out,
    // trimmed). Rows from outside hold their texts, an empty one as an empty cell, as a row typed
    // with it left out; a column the window hides (by the document's options) is left empty, as
    // typing leaves it.
    const bool asCopied = cells && cells->size() == qsizetype(wanted) * qsizetype(columns);
    const QSet<int> hidden = asCopied ? QSet<int>() : HiddenColumns();
    std::vector<Variant> added;
    added.reserve(std::size_t(fits) * columns);
    for (int r = 0; r < fits; ++r) {
        const std::size_t first = added.size();
        added.resize(first + columns);  // a row at a time, written while it is in the cache
        if (asCopied) {
            std::copy_n(cells->cbegin() + qsizetype(r) * qsizetype(columns), columns,
                        added.begin() + std::ptrdiff_t(first));
        }
        for (int j = 0; j < k; ++j) {
            const int col = copiedColumns_[j];
            Variant& cell = added[first + std::size_t(col)];
            if (asCopied ? !cell.IsString() : hidden.contains(col)) continue;
            const QString text = CopyDataText::ValueAt(buffer, r * k + j);
            cell = text.isEmpty() ? Variant() : Variant(text);
        }
    }
    CellMatchIndex index;
    // A block refused from its first row leaves the table as it was: no change to report.
    const TableChangeReport::Trial trial(table_.ChangeReport());
    const std::uint64_t revision = rows.Revision();
    if (fits > 0 && rows.InsertRows(target, std::move(added))) {
        index.RowsPending(rows, target, fits, revision);
        for (int r = 0; r < fits; ++r) {
            const int row = target + r;
            index.RowAdded(rows, row, rows.Revision());
            int32_t errCol = 0;
            const int32_t code = table_.CheckRecord(
                grid_.RowTexts(row), errCol, 0, Variant(int32_t(row)), Variant(int32_t(0)), &index);
            table_.Refusals().Show();
            // A code the table keeps out of its box still says why the paste stopped.
            if (code != 0 && !table_.ShowsCodeInBox(code)) {
                ShowValidationError(code, table_.FieldDef(errCol));
            }
            if (code != 0) {
                // The refused row stays for the user to mend, the cursor on the value refused;
                // the rows after it are not pasted. A row holding a text no document can store
                // goes too: no save could succeed with it.
                const int kept = FitsInDocument(rows, row) ? 1 : 0;
                if (fits - r - kept > 0) rows.RemoveRows(row + kept, fits - r - kept);
                grid_.SetBookmark(row);
                grid_.SetCol(errCol);
                grid_.setFocus();
                return {kept ? row : 0, errCol};
            }
        }
        grid_.SetBookmark(target + fits - 1);
    }
    if (fits < wanted) RefuseFullTable(rows);
    return {};
}
