#include "model/CellMatchIndex.h"

#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/RecordArray.h"

namespace {

thread_local CellMatchIndex* active = nullptr;

// What a set of counts holds: rows per key (compared trimmed or exactly), the first row per
// exact key, or CountDistinct's texts.
enum Kind { kTrimmed, kExact, kFirstRow, kDistinct };

std::optional<QString> CellText(const RecordArray& grid, int row, int col,
                                CellMatchIndex::Compare compare) {
    if (compare == CellMatchIndex::Compare::Exact) {
        const Variant& cell = grid.At(row, col);
        if (cell.IsNull()) return std::nullopt;
        return NullToString(cell);
    }
    bool ok = false;
    const Variant cell = grid.Get(row, col, &ok);
    if (!ok || cell.IsNull()) return std::nullopt;
    VariantError error = VariantError::None;
    const QString text = cell.ToString(&error);
    if (error != VariantError::None) return std::nullopt;
    return Trim(text);
}

}  // namespace

struct CellMatchIndex::Counts {
    Counts(const RecordArray& table, int what, const QList<int32_t>& cols)
        : grid(&table), kind(what), columns(cols) {}

    const RecordArray* grid;
    int kind;
    QList<int32_t> columns;
    std::uint64_t revision = 0;
    QHash<QStringList, int> rows;  // rows per key; kFirstRow: the first row
    // kDistinct: cell text of the first column -> folded texts of the second -> rows.
    QHash<QString, QHash<QString, int>> distinct;
    int empties = 0;  // kDistinct: Empty cells of the first column

    // Rows skipFirst..skipEnd-1 are left out (pending rows).
    void Build(int skipFirst, int skipEnd) {
        rows.clear();
        distinct.clear();
        empties = 0;
        for (int row = 1; row <= grid->UpperBound(); ++row) {
            if (row < skipFirst || row >= skipEnd) Add(row);
        }
        revision = grid->Revision();
    }

    void Add(int row) {
        if (kind == kDistinct) {
            bool ok = false;
            const Variant cell = grid->Get(row, columns[0], &ok);
            if (!ok) return;
            if (!cell.IsNull()) {
                QHash<QString, int>& texts = distinct[NullToString(cell)];
                const Variant other = grid->Get(row, columns[1], &ok);
                if (ok && !other.IsNull()) ++texts[NullToString(other).toCaseFolded()];
            }
            if (cell.IsEmpty()) ++empties;
            return;
        }
        const std::optional<QStringList> key =
            RowKey(*grid, row, kind == kTrimmed ? Compare::Trimmed : Compare::Exact, columns);
        if (!key) return;
        if (kind == kFirstRow) {
            if (!rows.contains(*key)) rows.insert(*key, row);  // built in row order
            return;
        }
        ++rows[*key];
    }
};

CellMatchIndex::CellMatchIndex() : outer_(active) { active = this; }

CellMatchIndex::~CellMatchIndex() { active = outer_; }

CellMatchIndex* CellMatchIndex::Active() { return active; }

std::optional<QStringList> CellMatchIndex::RowKey(const RecordArray& grid, int row, Compare compare,
                                                  const QList<int32_t>& columns) {
    QStringList key;
    key.reserve(columns.size());
    for (int32_t col : columns) {
        std::optional<QString> text = CellText(grid, row, col, compare);
        if (!text) return std::nullopt;
        key << std::move(*text);
    }
    return key;
}

bool CellMatchIndex::RowMatches(const RecordArray& grid, int row, Compare compare,
                                const QList<int32_t>& columns, const QStringList& values) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const std::optional<QString> text = CellText(grid, row, columns[i], compare);
        if (!text || *text != values[i]) return false;
    }
    return true;
}

CellMatchIndex::Counts& CellMatchIndex::CountsFor(const RecordArray& grid, int kind,
                                                  const QList<int32_t>& columns) {
    Counts* counts = nullptr;
    for (const std::unique_ptr<Counts>& c : counts_) {
        if (c->grid == &grid && c->kind == kind && c->columns == columns) counts = c.get();
    }
    if (!counts) {
        counts_.push_back(std::make_unique<Counts>(grid, kind, columns));
        counts = counts_.back().get();
    } else if (counts->revision == grid.Revision()) {
        return *counts;
    }
    int skipFirst = 0;
    int skipEnd = 0;
    for (const Pending& p : pending_) {
        if (p.grid == &grid) {
            skipFirst = p.first;
            skipEnd = p.end;
        }
    }
    counts->Build(skipFirst, skipEnd);
    return *counts;
}

bool CellMatchIndex::IsPending(const RecordArray& grid, int row) const {
    for (const Pending& p : pending_) {
        if (p.grid == &grid && row >= p.first && row < p.end) return true;
    }
    return false;
}

void CellMatchIndex::RowsPending(const RecordArray& grid, int row, int count,
                                 std::uint64_t revisionBefore) {
    std::erase_if(pending_, [&grid](const Pending& p) { return p.grid == &grid; });
    if (count > 0) pending_.push_back(Pending{&grid, row, row + count});
    for (auto it = counts_.begin(); it != counts_.end();) {
        Counts& c = **it;
        if (c.grid != &grid) {
            ++it;
        } else if (c.revision == revisionBefore && c.kind != kFirstRow) {
            c.revision = grid.Revision();  // the counts stand: the new rows are not in them yet
            ++it;
        } else {
            it = counts_.erase(it);
        }
    }
}

void CellMatchIndex::RowAdded(const RecordArray& grid, int row, std::uint64_t revisionBefore) {
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        if (p->grid != &grid || row != p->first) continue;
        if (++p->first >= p->end) pending_.erase(p);
        break;
    }
    for (auto it = counts_.begin(); it != counts_.end();) {
        Counts& c = **it;
        if (c.grid != &grid) {
            ++it;
        } else if (c.revision == revisionBefore && c.kind != kFirstRow) {
            c.Add(row);
            c.revision = grid.Revision();
            ++it;
        } else {
            // First rows move with an insert: counted again when next asked.
            it = counts_.erase(it);
        }
    }
}

int32_t CellMatchIndex::Count(const RecordArray& grid, Compare compare,
                              const QList<int32_t>& columns, const QStringList& values,
                              int32_t excludeRow) {
    const Counts& counts =
        CountsFor(grid, compare == Compare::Trimmed ? kTrimmed : kExact, columns);
    int32_t count = counts.rows.value(values, 0);
    if (count > 0 && excludeRow >= 1 && excludeRow <= grid.UpperBound() &&
        !IsPending(grid, excludeRow) && RowMatches(grid, excludeRow, compare, columns, values)) {
        --count;
    }
    return count;
}

int CellMatchIndex::FirstRow(const RecordArray& grid, int32_t column, const QString& value) {
    return CountsFor(grid, kFirstRow, {column}).rows.value(QStringList{value}, 0);
}

int32_t CellMatchIndex::Distinct(const RecordArray& grid, const QString& value, int32_t col,
                                 const QString& key, int32_t col2, int16_t flag) {
    const Counts& counts = CountsFor(grid, kDistinct, {col, col2});
    const auto texts = counts.distinct.constFind(value);
    const int32_t found = texts == counts.distinct.cend() ? 0 : int32_t(texts->size());
    // An Empty cell counts the key unless its text is the value looked for.
    const bool withKey = flag < 1 || (counts.empties > 0 && NullToString(Variant()) != value);
    const bool keyFound = found > 0 && texts->contains(key.toCaseFolded());
    return found + (withKey && !keyFound ? 1 : 0);
}
