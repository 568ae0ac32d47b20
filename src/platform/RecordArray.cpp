/*
 * Keeps a grid of Variants, rows by columns, in one row-major vector, with rows numbered from 1
 * and columns from 0 as Index takes them. Registered observers hear of each change before and
 * after it: cell edits as CellsChanged, row inserts and removals as paired about-to and done
 * calls, and anything that reorders rows or changes the width as AboutToReset and ResetDone. Every
 * mutation calls Touch. Writes report how far they reached through Written or AllWritten, beside
 * emptyFrom_, the index from which cells are still Empty. A move leaves its source with no rows,
 * and destruction tells any remaining observers before the cells' texts are released.
 */
#include "platform/RecordArray.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {
// At returns a reference to this constant for a cell out of range, so it must outlive every call,
// which a constant at namespace scope does.
const Variant kEmpty;
}

RecordArray::RecordArray(int rows, int columns) { ReDim(rows, columns); }

// Observers are left out of the initialiser list, so a copy starts with none of the original's.
RecordArray::RecordArray(const RecordArray& other)
    : rows_(other.rows_),
      columns_(other.columns_),
      cells_(other.cells_),
      emptyFrom_(other.emptyFrom_),
      revision_(other.revision_) {}

RecordArray::RecordArray(RecordArray&& other) noexcept
    : rows_(other.rows_),
      columns_(other.columns_),
      cells_(std::move(other.cells_)),
      emptyFrom_(other.emptyFrom_),
      revision_(other.revision_) {
    // The source keeps its column count, so it stays a valid table with no rows.
    other.Touch();
    other.rows_ = 0;
    other.cells_.clear();
    other.emptyFrom_ = 0;
}

RecordArray& RecordArray::operator=(const RecordArray& other) {
    if (this == &other) return *this;
    // Rows and columns may both change, so observers hear one reset around the whole exchange of
    // contents.
    Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    // The old cells' texts are released before cells_ takes the other array's cells.
    ReleaseCells(0);
    rows_ = other.rows_;
    columns_ = other.columns_;
    cells_ = other.cells_;
    emptyFrom_ = other.emptyFrom_;
    revision_ = other.revision_;
    Report([](RecordArrayObserver* o) { o->ResetDone(); });
    return *this;
}

RecordArray& RecordArray::operator=(RecordArray&& other) noexcept {
    if (this == &other) return *this;
    Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    ReleaseCells(0);
    rows_ = other.rows_;
    columns_ = other.columns_;
    cells_ = std::move(other.cells_);
    emptyFrom_ = other.emptyFrom_;
    revision_ = other.revision_;
    other.Touch();
    other.rows_ = 0;
    other.cells_.clear();
    other.emptyFrom_ = 0;
    Report([](RecordArrayObserver* o) { o->ResetDone(); });
    return *this;
}

// Moves every row into the returned array, which this array's observers hear as a reset; this
// array keeps its columns and has no rows.
RecordArray RecordArray::TakeRows() {
    Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    RecordArray rows(std::move(*this));
    Report([](RecordArrayObserver* o) { o->ResetDone(); });
    return rows;
}

RecordArray::~RecordArray() {
    // Mostly none: a table lets go of its rows before they go.
    if (!observers_.IsEmpty()) {
        // Each observer still registered is told that the array is gone.
        for (RecordArrayObserver* o : observers_.TakeAll()) o->ArrayDestroyed();
    }
    ReleaseCells(0);
}

void RecordArray::ReleaseCells(std::size_t from) noexcept {
    // Releases the texts of the cells from index `from` to the end, ahead of those cells being
    // dropped or overwritten.
    if (from < cells_.size()) Variant::ReleaseTexts(cells_.data() + from, cells_.size() - from);
}

void RecordArray::AddObserver(RecordArrayObserver* observer) { observers_.Add(observer); }

void RecordArray::RemoveObserver(RecordArrayObserver* observer) { observers_.Remove(observer); }

template <class Change>
void RecordArray::Report(Change&& change) {
    // With no observer, nothing is called.
    if (observers_.IsEmpty()) return;
    // One observer (a table the document follows, no window on it) is told without a copy.
    if (RecordArrayObserver* single = observers_.Single()) {
        change(single);
        return;
    }
    // An observer may remove itself while it is told.
    for (RecordArrayObserver* o : observers_.List()) {
        // Contains skips an observer that an earlier one's handler removed.
        if (observers_.Contains(o)) change(o);
    }
}

void RecordArray::TakeStamps() {
    // Each call reserves 65536 stamp values from a counter shared by the process, from stampNext_
    // up to stampEnd_; the first call gets 0 to 65536 and the second 65536 to 131072, because
    // fetch_add hands each caller its own block.
    constexpr std::uint64_t kBlock = std::uint64_t(1) << 16;
    static std::atomic<std::uint64_t> nextBlock{0};
    stampNext_ = nextBlock.fetch_add(kBlock, std::memory_order_relaxed);
    stampEnd_ = stampNext_ + kBlock;
}

void RecordArray::ReportCellsChanged(int firstRow, int lastRow) {
    Report([&](RecordArrayObserver* o) { o->CellsChanged(firstRow, lastRow); });
}

bool RecordArray::ReDim(int rows, int columns) {
    // Negative sizes change nothing and answer false.
    if (rows < 0 || columns < 0) return false;
    const int oldRows = rows_;
    // A new column count moves every cell, so it is reported as a reset; a change of rows alone is
    // reported as rows added or removed at the end, so 3 rows grown to 5 reports
    // RowsAboutToBeInserted(4, 2).
    const bool reset = columns != columns_;
    if (reset) {
        Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    } else if (rows > oldRows) {
        Report(
            [&](RecordArrayObserver* o) { o->RowsAboutToBeInserted(oldRows + 1, rows - oldRows); });
    } else if (rows < oldRows) {
        Report([&](RecordArrayObserver* o) { o->RowsAboutToBeRemoved(rows + 1, oldRows - rows); });
    }
    Touch();
    if (columns == columns_) {
        // With the same width, the rows that stay keep their places, so only the texts of the
        // cells cut off are released before the resize.
        ReleaseCells(std::size_t(rows) * std::size_t(columns));
        cells_.resize(std::size_t(rows) * std::size_t(columns));
        // New cells are Empty: the cells from emptyFrom_ on still are.
        emptyFrom_ = std::min(emptyFrom_, cells_.size());
    } else {
        // With a new width, each kept cell moves to its place at the new stride; going from 2
        // columns to 3, row 2 column 1 moves from index 3 to index 4.
        std::vector<Variant> cells(std::size_t(rows) * std::size_t(columns));
        const int keepRows = std::min(rows, rows_);
        const int keepColumns = std::min(columns, columns_);
        for (int r = 0; r < keepRows; ++r) {
            for (int c = 0; c < keepColumns; ++c) {
                cells[std::size_t(r) * columns + c] =
                    std::move(cells_[std::size_t(r) * columns_ + c]);
            }
        }
        cells_ = std::move(cells);
        // Only the kept block can hold values; every cell after it is new and Empty.
        emptyFrom_ = std::size_t(keepRows) * std::size_t(columns);
    }
    // The sizes change only once the cells are in place, between the two reports.
    rows_ = rows;
    columns_ = columns;
    if (reset) {
        Report([](RecordArrayObserver* o) { o->ResetDone(); });
    } else if (rows > oldRows) {
        Report([&](RecordArrayObserver* o) { o->RowsInserted(oldRows + 1, rows - oldRows); });
    } else if (rows < oldRows) {
        Report([&](RecordArrayObserver* o) { o->RowsRemoved(rows + 1, oldRows - rows); });
    }
    return true;
}

Variant RecordArray::Get(int row, int column, bool* ok) const {
    const bool valid = IsValid(row, column);
    if (ok) *ok = valid;
    // Out of range answers Empty, and sets *ok false when ok is given.
    return valid ? cells_[Index(row, column)] : Variant();
}

bool RecordArray::Set(int row, int column, const Variant& value) {
    if (!IsValid(row, column)) return false;
    // Writing the value already there changes nothing and tells no observer.
    if (cells_[Index(row, column)] == value) return true;
    Touch();
    // Written gets the index one past the cell written.
    Written(Index(row, column) + 1);
    cells_[Index(row, column)] = value;
    Report([&](RecordArrayObserver* o) { o->CellsChanged(row, row); });
    return true;
}

Variant* RecordArray::Cell(int row, int column) {
    Touch();
    if (!IsValid(row, column)) return nullptr;
    // The caller writes through the pointer after this: views repaint later, so reporting now
    // shows the written value.
    Report([&](RecordArrayObserver* o) { o->CellsChanged(row, row); });
    Written(Index(row, column) + 1);
    return &cells_[Index(row, column)];
}

const Variant* RecordArray::Cell(int row, int column) const {
    return IsValid(row, column) ? &cells_[Index(row, column)] : nullptr;
}

const Variant& RecordArray::At(int row, int column) const {
    // The reference points into cells_, so it holds only until the vector's size next changes.
    return IsValid(row, column) ? cells_[Index(row, column)] : kEmpty;
}

bool RecordArray::InsertRow(int row) { return InsertRows(row, 1); }

bool RecordArray::InsertRows(int row, int count) {
    // row may be rows_+1 to append, and count 0 succeeds with no report.
    if (row < 1 || row > rows_ + 1 || count < 0) return false;
    if (count == 0) return true;
    Report([&](RecordArrayObserver* o) { o->RowsAboutToBeInserted(row, count); });
    Touch();
    const std::size_t first = std::size_t(row - 1) * columns_;
    // For example, with 3 columns, row 2 and count 2, six Empty cells go in from index 3.
    cells_.insert(cells_.begin() + std::ptrdiff_t(first), std::size_t(count) * columns_, Variant());
    // The cells from emptyFrom_ on moved down by the Empty rows put in before them.
    if (emptyFrom_ > first) emptyFrom_ += std::size_t(count) * columns_;
    rows_ += count;
    Report([&](RecordArrayObserver* o) { o->RowsInserted(row, count); });
    return true;
}

bool RecordArray::InsertRows(int row, std::vector<Variant> cells) {
    // The block must be whole rows, and with no columns no row can be formed.
    if (row < 1 || row > rows_ + 1 || columns_ == 0 || cells.size() % std::size_t(columns_) != 0) {
        return false;
    }
    const int count = int(cells.size() / std::size_t(columns_));
    if (count == 0) return true;
    Report([&](RecordArrayObserver* o) { o->RowsAboutToBeInserted(row, count); });
    Touch();
    if (cells_.empty()) {
        cells_ = std::move(cells);  // an empty table takes the block as it is, with no copy
    } else {
        const auto at = cells_.begin() + std::ptrdiff_t(std::size_t(row - 1) * columns_);
        cells_.insert(at, std::make_move_iterator(cells.begin()),
                      std::make_move_iterator(cells.end()));
    }
    // The inserted cells may hold values anywhere, so the whole array counts as written.
    AllWritten();
    rows_ += count;
    Report([&](RecordArrayObserver* o) { o->RowsInserted(row, count); });
    return true;
}

int RecordArray::AppendRow() {
    const int row = rows_ + 1;
    Report([&](RecordArrayObserver* o) { o->RowsAboutToBeInserted(row, 1); });
    Touch();
    // emptyFrom_ stays where it is, because the added cells lie at the end and are Empty.
    cells_.resize(cells_.size() + std::size_t(columns_));
    ++rows_;
    Report([&](RecordArrayObserver* o) { o->RowsInserted(row, 1); });
    return row;
}

bool RecordArray::RemoveRow(int row) { return RemoveRows(row, 1); }

bool RecordArray::RemoveRows(int row, int count) {
    // The range must end by the last row: row 4 with count 2 needs at least 5 rows.
    if (count < 0 || row < 1 || row > rows_ || count > rows_ - row + 1) return false;
    if (count == 0) return true;
    Report([&](RecordArrayObserver* o) { o->RowsAboutToBeRemoved(row, count); });
    Touch();
    const auto first = cells_.begin() + std::ptrdiff_t(std::size_t(row - 1) * columns_);
    cells_.erase(first, first + std::ptrdiff_t(std::size_t(count) * columns_));
    // Cells move up only: each from emptyFrom_ on comes from a place further down.
    emptyFrom_ = std::min(emptyFrom_, cells_.size());
    rows_ -= count;
    Report([&](RecordArrayObserver* o) { o->RowsRemoved(row, count); });
    return true;
}

int RecordArray::RemoveRowSet(std::vector<int> rows) {
    // Rows are sorted, made unique and cut to 1..rows_, so the answer counts only rows actually
    // removed; {5, 2, 2, 9} on 6 rows removes rows 2 and 5 and answers 2.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 1 || r > rows_; }),
        rows.end());
    if (rows.empty()) return 0;
    // A single row goes through RemoveRow and its narrower report.
    if (rows.size() == 1) return RemoveRow(rows.front()) ? 1 : 0;
    Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    Touch();
    std::size_t write = 0;
    std::size_t next = 0;
    // One forward pass moves the kept rows up: write counts the rows kept so far, and next points
    // at the next row to drop.
    for (int r = 1; r <= rows_; ++r) {
        if (next < rows.size() && rows[next] == r) {
            ++next;
            continue;
        }
        // Rows before the first dropped row are already in place and are not moved.
        if (write != std::size_t(r - 1)) {
            for (int c = 0; c < columns_; ++c) {
                // The source row r lies further down than the target, so it has not been
                // overwritten yet.
                cells_[write * columns_ + c] = std::move(cells_[Index(r, c)]);
            }
        }
        ++write;
    }
    cells_.resize(write * std::size_t(columns_));
    emptyFrom_ = std::min(emptyFrom_, cells_.size());  // cells moved up only
    rows_ = int(write);
    Report([](RecordArrayObserver* o) { o->ResetDone(); });
    return int(rows.size());
}

bool RecordArray::PermuteRows(const std::vector<int>& newOrder) {
    if (int(newOrder.size()) != rows_) return false;
    // seen is indexed by row number from 1, so it needs rows_+1 slots; a repeated or out-of-range
    // entry rejects the order before anything is reported.
    std::vector<bool> seen(std::size_t(rows_) + 1, false);
    for (int old : newOrder) {
        if (old < 1 || old > rows_ || seen[old]) return false;
        seen[old] = true;
    }
    Report([](RecordArrayObserver* o) { o->AboutToReset(); });
    Touch();
    std::vector<Variant> cells(cells_.size());
    for (int r = 1; r <= rows_; ++r) {
        // newOrder[r-1] names the old row that becomes row r, so {3, 1, 2} puts old row 3 first.
        const int old = newOrder[r - 1];
        for (int c = 0; c < columns_; ++c) cells[Index(r, c)] = std::move(cells_[Index(old, c)]);
    }
    cells_ = std::move(cells);
    // Rows moved around can put values past the old emptyFrom_, so the whole array counts as
    // written.
    AllWritten();
    Report([](RecordArrayObserver* o) { o->ResetDone(); });
    return true;
}

std::vector<Variant> RecordArray::Row(int row) const {
    // A row out of range answers an empty vector.
    if (row < 1 || row > rows_) return {};
    const auto first = cells_.begin() + std::ptrdiff_t(std::size_t(row - 1) * columns_);
    return std::vector<Variant>(first, first + columns_);
}

bool RecordArray::SetRow(int row, const std::vector<Variant>& cells) {
    // A shorter vector sets the first cells of the row and leaves the rest as they are.
    if (row < 1 || row > rows_ || int(cells.size()) > columns_) return false;
    // When the given cells equal the row's first cells, nothing changes and no observer is told.
    if (std::equal(cells.begin(), cells.end(), cells_.begin() + std::ptrdiff_t(Index(row, 0)))) {
        return true;
    }
    Touch();
    for (int c = 0; c < int(cells.size()); ++c) cells_[Index(row, c)] = cells[c];
    // Written gets the index just past the last cell set.
    Written(Index(row, 0) + cells.size());
    Report([&](RecordArrayObserver* o) { o->CellsChanged(row, row); });
    return true;
}
