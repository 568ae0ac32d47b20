#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "platform/RecordArrayObservers.h"
#include "platform/Variant.h"

// The two-dimensional cell array behind every table: rows 1..RowCount(), columns
// 0..ColumnCount()-1, cells are Variants (Empty when new). Stored as one contiguous block so a
// table of 32,767 rows costs no allocation per cell beyond the cells' own texts.
// Every access is bounds-checked: a bad index answers false / an Empty cell and changes nothing.
//
// Views watch an array through RecordArrayObserver: every change reports which rows moved or
// changed, so a window bound to the array is never stale. Observers belong to the array object,
// not to its contents: a copy starts without any, and assigning into an observed array reports
// a reset to its observers.
class RecordArrayObserver;

class RecordArray {
public:
    RecordArray() = default;
    RecordArray(int rows, int columns);
    RecordArray(const RecordArray& other);
    RecordArray(RecordArray&& other) noexcept;
    RecordArray& operator=(const RecordArray& other);
    RecordArray& operator=(RecordArray&& other) noexcept;
    ~RecordArray();

    // Watching. An observer removes itself before it dies (or after ArrayDestroyed).
    void AddObserver(RecordArrayObserver* observer);
    void RemoveObserver(RecordArrayObserver* observer);

    int RowCount() const { return rows_; }        // N; rows are 1..N
    int ColumnCount() const { return columns_; }  // C; columns are 0..C-1
    int UpperBound() const { return rows_; }      // last row (0 when empty)
    bool IsEmpty() const { return rows_ == 0; }
    bool IsValid(int row, int column) const {
        return row >= 1 && row <= rows_ && column >= 0 && column < columns_;
    }

    // New size; the cells of the overlap keep their values, new cells are Empty.
    // Negative sizes are refused (false).
    bool ReDim(int rows, int columns);
    void Clear() { ReDim(0, columns_); }
    // Hands every row over to the answer (no cell copied) and leaves this array without rows,
    // its columns kept; its observers are told of a reset. Assigning the answer back puts the
    // rows back as they were.
    RecordArray TakeRows();

    // Bounds-checked access. Get answers an Empty value and *ok = false on a bad index.
    // A Set of the value the cell holds already (same kind, same value) is no change: nothing
    // is reported and the revision stays.
    Variant Get(int row, int column, bool* ok = nullptr) const;
    bool Set(int row, int column, const Variant& value);
    // Inline: a table fill writes every cell through it.
    bool Set(int row, int column, Variant&& value) {
        if (!IsValid(row, column)) return false;
        if (cells_[Index(row, column)] == value) return true;
        Touch();
        Written(Index(row, column) + 1);
        cells_[Index(row, column)] = std::move(value);
        if (!observers_.IsEmpty()) ReportCellsChanged(row, row);
        return true;
    }
    // Writes the leading cells of row `row`, one value each from column 0 on (moved in), with one
    // check and one report for the row: a table fill writes whole records through it. False
    // (nothing changed) on a bad row or more values than columns. Always inline: a call per
    // record costs a document read a few percent.
    template <class... Values>
    Q_ALWAYS_INLINE bool SetRowCells(int row, Values&&... values) {
        if (row < 1 || row > rows_ || int(sizeof...(Values)) > columns_) return false;
        WriteCells(row, Index(row, 0), std::forward<Values>(values)...);
        return true;
    }
    // The same from column `column` on: one value each for that column and the ones after it.
    template <class... Values>
    bool SetCells(int row, int column, Values&&... values) {
        if (row < 1 || row > rows_ || column < 0 || column + int(sizeof...(Values)) > columns_) {
            return false;
        }
        WriteCells(row, Index(row, column), std::forward<Values>(values)...);
        return true;
    }
    // Reference to a cell, or nullptr on a bad index.
    Variant* Cell(int row, int column);
    const Variant* Cell(int row, int column) const;
    // The cell on a valid index, else a shared Empty value (read-only convenience).
    const Variant& At(int row, int column) const;

    // Inserts an Empty row so that it becomes row `row` (1..N+1). False when out of range.
    bool InsertRow(int row);
    // Inserts `count` Empty rows before `row` (1..N+1).
    bool InsertRows(int row, int count);
    // Inserts the rows that `cells` holds (row after row, ColumnCount() cells each) so that the
    // first becomes row `row` (1..N+1): one move of the rows below and one report, however many
    // rows. False (nothing changed) when `row` is out of range or `cells` is not whole rows.
    bool InsertRows(int row, std::vector<Variant> cells);
    // Appends an Empty row; answers its number.
    int AppendRow();
    // Removes row `row` (1..N); the rows below move up.
    bool RemoveRow(int row);
    bool RemoveRows(int row, int count);
    // Removes every listed row (any order, repeats and bad numbers ignored) in one pass.
    // Answers the number removed.
    int RemoveRowSet(std::vector<int> rows);
    // Reorders the rows: newOrder[i] is the old row number that becomes row i+1. It must be a
    // permutation of 1..N (else false, nothing changed).
    bool PermuteRows(const std::vector<int>& newOrder);

    // A stamp that changes with every change made through this class (unique across arrays,
    // so an array assigned from another never shows a stamp it had before). Lets callers keep
    // an index of the cells and rebuild it only when the array changed. Writing through a
    // pointer from Cell() counts as a change at the moment Cell() is called.
    std::uint64_t Revision() const { return revision_; }

    // Whole rows as copies (empty vector on a bad row).
    std::vector<Variant> Row(int row) const;
    // Writes the leading cells of a row; cells that hold their values already make no change.
    bool SetRow(int row, const std::vector<Variant>& cells);

private:
    template <class Change>
    void Report(Change&& change);

    std::size_t Index(int row, int column) const {
        return std::size_t(row - 1) * std::size_t(columns_) + std::size_t(column);
    }

    // Every cell written changes the stamp, so it must cost no atomic operation: each thread
    // takes its stamps in blocks from one counter, and no two changes in the process ever get
    // the same stamp.
    void Touch() {
        if (stampNext_ == stampEnd_) TakeStamps();
        revision_ = ++stampNext_;
    }
    static void TakeStamps();
    // Gives up the texts of the cells from `from` on, before they go.
    void ReleaseCells(std::size_t from) noexcept;
    // Cells before `end` may have been written (emptyFrom_ moves up to it).
    void Written(std::size_t end) {
        if (end > emptyFrom_) emptyFrom_ = end;
    }
    // The cells changed places or came from elsewhere: any may hold a text.
    void AllWritten() { emptyFrom_ = cells_.size(); }
    void ReportCellsChanged(int firstRow, int lastRow);
    // SetRowCells and SetCells once checked: the values into the cells of `row` from cell index
    // `first` on. Always inline, as SetRowCells.
    template <class... Values>
    Q_ALWAYS_INLINE void WriteCells(int row, std::size_t first, Values&&... values) {
        Touch();
        Variant* cell = cells_.data() + first;
        if (first >= emptyFrom_) {
            // Cells not written since they were made hold nothing to give back: they are made
            // anew without being read, so a fill does not wait for them to come from memory.
            ((::new (static_cast<void*>(cell++)) Variant(std::forward<Values>(values))), ...);
            emptyFrom_ = first + sizeof...(Values);
        } else {
            ((*cell++ = Variant(std::forward<Values>(values))), ...);
        }
        if (!observers_.IsEmpty()) ReportCellsChanged(row, row);
    }

    static inline thread_local std::uint64_t stampNext_ = 0;
    static inline thread_local std::uint64_t stampEnd_ = 0;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<Variant> cells_;
    // Every cell from this index on is Empty and was not written since it was made.
    std::size_t emptyFrom_ = 0;
    std::uint64_t revision_ = 0;
    RecordArrayObservers observers_;
};

// What a view of a RecordArray is told. Row numbers are the array's (1..N). Each "About" call
// comes before the change, its partner after it.
class RecordArrayObserver {
public:
    virtual ~RecordArrayObserver() = default;
    // `count` rows are inserted so that the first becomes row `row`.
    virtual void RowsAboutToBeInserted(int row, int count) = 0;
    virtual void RowsInserted(int row, int count) = 0;
    // Rows row..row+count-1 are removed.
    virtual void RowsAboutToBeRemoved(int row, int count) = 0;
    virtual void RowsRemoved(int row, int count) = 0;
    // Cells of rows firstRow..lastRow changed (reported as they are written).
    virtual void CellsChanged(int firstRow, int lastRow) = 0;
    // Everything may have changed (new column count, reordered rows, assignment).
    virtual void AboutToReset() = 0;
    virtual void ResetDone() = 0;
    // The array object is going away: the observer is already removed.
    virtual void ArrayDestroyed() = 0;
};
