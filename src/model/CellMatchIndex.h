#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class RecordArray;

// Counts of cell texts that the table look-ups (CountMatches, CountDistinct, FirstRowIs and
// CountRowsAre) answer from while a command checks row after row: pasting thousands of rows would
// otherwise walk the whole table for every look-up of every row.
//
// An object is active from its construction to its destruction (the innermost one when they
// nest); outside any, the look-ups walk the table. What a look-up needs of a table is counted at
// its first use and kept while the table is unchanged, or changed only by rows the command
// reports through RowAdded. Any other change makes the next look-up count again, so an answer is
// always the one a walk of the table would give.
class CellMatchIndex {
public:
    CellMatchIndex();
    ~CellMatchIndex();
    CellMatchIndex(const CellMatchIndex&) = delete;
    CellMatchIndex& operator=(const CellMatchIndex&) = delete;

    // The innermost active index, or null.
    static CellMatchIndex* Active();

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

    // Rows whose cells in `columns` hold `values` (same length, 1..3), row `excludeRow` left out
    // (-1: none).
    int32_t Count(const RecordArray& grid, Compare compare, const QList<int32_t>& columns,
                  const QStringList& values, int32_t excludeRow);
    // The first row whose cell in `column` is exactly `value`; 0 when none.
    int FirstRow(const RecordArray& grid, int32_t column, const QString& value);
    // CountDistinct's answer (see modValidation.h).
    int32_t Distinct(const RecordArray& grid, const QString& value, int32_t col, const QString& key,
                     int32_t col2, int16_t flag);

    // Whether row `row`'s cells in `columns` hold `values` (what a walk of the table asks).
    static bool RowMatches(const RecordArray& grid, int row, Compare compare,
                           const QList<int32_t>& columns, const QStringList& values);

private:
    struct Counts;
    // The texts of a row's cells in `columns` as compared; nullopt when one of them cannot
    // match anything.
    static std::optional<QStringList> RowKey(const RecordArray& grid, int row, Compare compare,
                                             const QList<int32_t>& columns);
    Counts& CountsFor(const RecordArray& grid, int kind, const QList<int32_t>& columns);
    // Whether `row` of `grid` is a pending row, not yet taken in.
    bool IsPending(const RecordArray& grid, int row) const;

    // Rows first..end-1 of a grid wait for RowAdded.
    struct Pending {
        const RecordArray* grid;
        int first;
        int end;
    };

    CellMatchIndex* outer_;
    std::vector<std::unique_ptr<Counts>> counts_;
    std::vector<Pending> pending_;
};
