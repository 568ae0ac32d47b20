#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class RecordArray;

// Counts of cell texts that the table look-ups (CountMatches, CountExactMatches, FirstRowIs and
// CountDistinct) answer from while a command checks row after row: pasting thousands of rows
// would otherwise walk the whole table for every look-up of every row.
//
// The command hands its index to the look-ups it makes (the row checks of a paste); a look-up
// given none walks the table. What a look-up needs of a table is counted at its first use and
// kept while the table is unchanged, or changed only by rows the command reports through
// RowAdded. Any other change makes the next look-up count again, so an answer is
// always the one a walk of the table would give.
class CellMatchIndex {
public:
    CellMatchIndex();
    ~CellMatchIndex();
    CellMatchIndex(const CellMatchIndex&) = delete;
    CellMatchIndex& operator=(const CellMatchIndex&) = delete;

    // Row `row` of `grid` is new (inserted and written), and nothing else in `grid` changed since
    // its Revision() was `revisionBefore`: the counts take the row in.
    void RowAdded(const RecordArray& grid, int row, std::uint64_t revisionBefore);
    // Rows row..row+count-1 of `grid` were just inserted as one block, and nothing else in `grid`
    // changed since its Revision() was `revisionBefore`: they stay out of the counts until
    // RowAdded takes each in, in order, so that every row of the block is looked up against the
    // table as it stood before the rows after it.
    void RowsPending(const RecordArray& grid, int row, int count, std::uint64_t revisionBefore);

    // How a cell's text is compared: trimmed (CountMatches) or as stored (CellIs). A cell that
    // cannot be read as text never matches either way.
    enum class Compare { Trimmed, Exact };

    // The columns a look-up compares (1 to 3), in order.
    struct Columns {
        std::array<int32_t, 3> at{};
        int size = 0;
        bool operator==(const Columns& other) const {
            return size == other.size &&
                   std::equal(at.begin(), at.begin() + size, other.at.begin());
        }
    };
    // What a look-up asks for: a text in each of its columns. It refers to the caller's texts,
    // so it lives no longer than the call it is made for.
    struct LookUp {
        Columns columns;
        std::array<const QString*, 3> values{};
        void Add(int32_t column, const QString& value) {
            values[std::size_t(columns.size)] = &value;
            columns.at[std::size_t(columns.size++)] = column;
        }
    };

    // Rows that hold what `look` asks for, row `excludeRow` left out (-1: none).
    int32_t Count(const RecordArray& grid, Compare compare, const LookUp& look, int32_t excludeRow);
    // The first row whose cell in `column` is exactly `value`; 0 when none.
    int FirstRow(const RecordArray& grid, int32_t column, const QString& value);
    // CountDistinct's answer (see modValidation.h).
    int32_t Distinct(const RecordArray& grid, const QString& value, int32_t col, const QString& key,
                     int32_t col2, int16_t flag);

    // Whether row `row` holds what `look` asks for (what a walk of the table asks).
    static bool RowMatches(const RecordArray& grid, int row, Compare compare, const LookUp& look);

private:
    struct Counts;
    // The counts are keyed by one text per row: a single column's text itself, or the texts of
    // several columns joined. The key of what `look` asks for (in `scratch_` when it has
    // several columns).
    const QString& KeyOf(const LookUp& look);
    Counts& CountsFor(const RecordArray& grid, int kind, const Columns& columns);
    // Whether `row` of `grid` is a pending row, not yet taken in.
    bool IsPending(const RecordArray& grid, int row) const;

    // Rows first..end-1 of a grid wait for RowAdded.
    struct Pending {
        const RecordArray* grid;
        int first;
        int end;
    };

    std::vector<std::unique_ptr<Counts>> counts_;
    std::vector<Pending> pending_;
    QString scratch_;  // a look-up's key, kept to reuse its storage
};
