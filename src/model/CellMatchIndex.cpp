/*
 * Answers the table look-ups from kept counts instead of walking every row. CountsFor finds or
 * makes the counts for one grid, kind and column list, and rebuilds them when their stored
 * revision differs from the grid's, leaving out that grid's pending rows. Each set maps a key (one
 * column's text, or several joined by JoinKey) to a row count or a first row, through HashSlots
 * holding 1-based positions into parallel key and value vectors; CountDistinct's kind keeps nested
 * hashes instead. RowsPending and RowAdded keep counts in step with an insert, adopting the grid's
 * new revision or dropping the counts.
 */
#include "model/CellMatchIndex.h"

#include <QHash>
#include <optional>

#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/HashSlots.h"
#include "platform/RecordArray.h"

namespace {

// What a set of counts holds: rows per key (compared trimmed or exactly), the first row per
// exact key, or CountDistinct's texts.
enum Kind { kTrimmed, kExact, kFirstRow, kDistinct };

// The text a cell is compared by, or nullopt when it can never match: a Null cell fails either
// way. Exact takes the stored cell through At, untrimmed; Trimmed reads through Get, which reports
// a failed read in ok, and also fails on a ToString error before trimming.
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

// Writes into `key` the key of the texts of several columns: each after its length, so that
// no two different rows share a key. Reuses the storage `key` holds.
void JoinKey(QString& key, const std::array<QStringView, 3>& texts, int count) {
    qsizetype size = 0;
    // Each text takes two QChars for its length plus its own characters: texts "ab" and "c" give
    // 2+2 + 2+1 = 7 QChars.
    for (int i = 0; i < count; ++i) size += 2 + texts[std::size_t(i)].size();
    // Reserving only when the storage is too small lets a reused key keep its buffer from call to
    // call.
    if (key.capacity() < size) key.reserve(size);
    key.resize(size);
    QChar* out = key.data();
    for (int i = 0; i < count; ++i) {
        const QStringView text = texts[std::size_t(i)];
        // The length goes in as its low then high 16 bits ahead of the text, so "a"+"bc" and
        // "ab"+"c" give different keys.
        const auto length = std::uint32_t(text.size());
        *out++ = QChar(char16_t(length & 0xFFFFu));
        *out++ = QChar(char16_t(length >> 16));
        out = std::copy(text.begin(), text.end(), out);
    }
}

}  // namespace

// One set of counts for one grid, kind and column list; CountsFor tells sets apart by the grid's
// address, the kind and the columns.
struct CellMatchIndex::Counts {
    Counts(const RecordArray& table, int what, const Columns& cols)
        : grid(&table), kind(what), columns(cols) {}

    const RecordArray* grid;
    int kind;
    Columns columns;
    // The grid's Revision() these counts stand for; 0 until Build, and CountsFor rebuilds when it
    // differs from the grid's.
    std::uint64_t revision = 0;
    // Keys as first met, each with its rows (kFirstRow: its first row), found through `places`:
    // a paste adds thousands of keys, and a few large blocks grow more cheaply than a node
    // table.
    std::vector<QString> keys;
    // values[i] belongs to keys[i]: a row count, or for kFirstRow the first row holding that key.
    std::vector<int> values;
    // Maps a key's hash to its 1-based position in keys; 0 from Find means no such key.
    HashSlots places;
    // kDistinct: cell text of the first column -> folded texts of the second -> rows.
    QHash<QString, QHash<QString, int>> distinct;
    int empties = 0;  // kDistinct: Empty cells of the first column

    // Rows skipFirst..skipEnd-1 are left out (pending rows).
    void Build(int skipFirst, int skipEnd) {
        keys.clear();
        values.clear();
        places.Clear();
        // One slot per row is the most keys a build can add; kDistinct uses its QHash and leaves
        // places empty.
        if (kind != kDistinct) places.Reserve(std::size_t(grid->UpperBound()));
        distinct.clear();
        empties = 0;
        // Rows are 1-based and taken in rising order, which kFirstRow relies on, as Take keeps the
        // first row a key meets. With skipFirst = skipEnd = 0 every row is taken; with 5 and 8,
        // rows 5, 6 and 7 stay out.
        for (int row = 1; row <= grid->UpperBound(); ++row) {
            if (row < skipFirst || row >= skipEnd) Add(row);
        }
        // The revision is stored last, so the counts stand for the grid as just read.
        revision = grid->Revision();
    }

    void Add(int row) {
        // A row whose first cell can't be read adds nothing. A non-Null first cell gets its entry
        // even when its second cell is Null or unreadable, then with no texts.
        if (kind == kDistinct) {
            bool ok = false;
            const Variant cell = grid->Get(row, columns.at[0], &ok);
            if (!ok) return;
            if (!cell.IsNull()) {
                QHash<QString, int>& texts = distinct[NullToString(cell)];
                const Variant other = grid->Get(row, columns.at[1], &ok);
                // Second-column texts are case-folded, so texts differing only in letter case
                // count once.
                if (ok && !other.IsNull()) ++texts[NullToString(other).toCaseFolded()];
            }
            // An Empty first cell is counted in empties as well, which Distinct reads.
            if (cell.IsEmpty()) ++empties;
            return;
        }
        const Compare compare = kind == kTrimmed ? Compare::Trimmed : Compare::Exact;
        std::array<QString, 3> texts;
        // A row with any unreadable or Null column is left out of the counts, as RowMatches
        // rejects it the same way.
        for (int i = 0; i < columns.size; ++i) {
            std::optional<QString> text = CellText(*grid, row, columns.at[std::size_t(i)], compare);
            if (!text) return;
            texts[std::size_t(i)] = std::move(*text);
        }
        // A single column is keyed by its text alone, as KeyOf keys a one-column look-up; both
        // sides must build keys alike or look-ups miss.
        if (columns.size == 1) {
            Take(texts[0], row);
        } else {
            QString key;
            JoinKey(key, {texts[0], texts[1], texts[2]}, columns.size);
            Take(key, row);
        }
    }

    // The rows of `key` (kFirstRow: its first row); 0 when none.
    int Value(const QString& key) const {
        // Find is handed the hash and a test on a 1-based position that compares the stored key
        // text, so different keys with equal hashes are told apart.
        const std::uint32_t n = places.Find(std::uint32_t(qHash(key)),
                                            [&](std::uint32_t k) { return keys[k - 1] == key; });
        return n == 0 ? 0 : values[n - 1];
    }

    // A known key has its count raised (kFirstRow keeps its row); a new key is appended with 1 or
    // its row, and its position is stored under its hash.
    void Take(const QString& key, int row) {
        const auto hash = std::uint32_t(qHash(key));
        const std::uint32_t n =
            places.Find(hash, [&](std::uint32_t k) { return keys[k - 1] == key; });
        if (n != 0) {
            if (kind != kFirstRow) ++values[n - 1];  // a first row stays: built in row order
            return;
        }
        keys.push_back(key);
        values.push_back(kind == kFirstRow ? row : 1);
        // The position is keys.size() after the push, so it is never 0, which Find answers for no
        // key.
        places.Insert(hash, std::uint32_t(keys.size()));
    }
};

CellMatchIndex::CellMatchIndex() = default;

CellMatchIndex::~CellMatchIndex() = default;

// Compares column by column with CellText's rules: an unreadable or Null cell fails, and texts
// must be equal exactly.
bool CellMatchIndex::RowMatches(const RecordArray& grid, int row, Compare compare,
                                const LookUp& look) {
    for (int i = 0; i < look.columns.size; ++i) {
        const std::optional<QString> text =
            CellText(grid, row, look.columns.at[std::size_t(i)], compare);
        if (!text || *text != *look.values[std::size_t(i)]) return false;
    }
    return true;
}

// A one-column key is the caller's own text, by reference; a multi-column key lives in scratch_
// and holds only until the next KeyOf call.
const QString& CellMatchIndex::KeyOf(const LookUp& look) {
    if (look.columns.size == 1) return *look.values[0];
    std::array<QStringView, 3> texts;
    for (int i = 0; i < look.columns.size; ++i)
        texts[std::size_t(i)] = *look.values[std::size_t(i)];
    JoinKey(scratch_, texts, look.columns.size);
    return scratch_;
}

// Counts already at the grid's revision come back as they are; new or stale ones are built again,
// leaving out the grid's pending block.
CellMatchIndex::Counts& CellMatchIndex::CountsFor(const RecordArray& grid, int kind,
                                                  const Columns& columns) {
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
    // A grid has at most one pending block, since RowsPending replaces it and RowAdded only
    // shrinks it.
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

// Counts current just before the insert are kept and moved to the new revision, as the new rows
// are pending and not yet due; kFirstRow counts are dropped because an insert moves first rows,
// and counts already stale are dropped too.
void CellMatchIndex::RowsPending(const RecordArray& grid, int row, int count,
                                 std::uint64_t revisionBefore) {
    std::erase_if(pending_, [&grid](const Pending& p) { return p.grid == &grid; });
    // A count of 0 leaves the grid with no pending block.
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

// When row is the block's first, the block shrinks from the front and goes once empty, so rows
// must arrive in block order to leave it.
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
            // Counts current before this row take it in and move on: revision 7 before and 8 now,
            // counts at 7 add the row and become 8, counts at 6 are dropped.
            c.Add(row);
            c.revision = grid.Revision();
            ++it;
        } else {
            // First rows move with an insert: counted again when next asked.
            it = counts_.erase(it);
        }
    }
}

// One is taken off when excludeRow is in range, not pending (so it is counted) and matches, so a
// row being checked doesn't count itself: two rows hold "A" and one is excluded, 2 - 1 = 1.
int32_t CellMatchIndex::Count(const RecordArray& grid, Compare compare, const LookUp& look,
                              int32_t excludeRow) {
    const Counts& counts =
        CountsFor(grid, compare == Compare::Trimmed ? kTrimmed : kExact, look.columns);
    int32_t count = counts.Value(KeyOf(look));
    if (count > 0 && excludeRow >= 1 && excludeRow <= grid.UpperBound() &&
        !IsPending(grid, excludeRow) && RowMatches(grid, excludeRow, compare, look)) {
        --count;
    }
    return count;
}

// Exact comparison on one column, so the value is its own key; 0 when no row holds it.
int CellMatchIndex::FirstRow(const RecordArray& grid, int32_t column, const QString& value) {
    LookUp look;
    look.Add(column, value);
    return CountsFor(grid, kFirstRow, look.columns).Value(value);
}

// found is how many different case-folded second-column texts share the first-column text value.
int32_t CellMatchIndex::Distinct(const RecordArray& grid, const QString& value, int32_t col,
                                 const QString& key, int32_t col2, int16_t flag) {
    Columns columns;
    columns.at = {col, col2, 0};
    columns.size = 2;
    const Counts& counts = CountsFor(grid, kDistinct, columns);
    const auto texts = counts.distinct.constFind(value);
    const int32_t found = texts == counts.distinct.cend() ? 0 : int32_t(texts->size());
    // An Empty cell counts the key unless its text is the value looked for.
    const bool withKey = flag < 1 || (counts.empties > 0 && NullToString(Variant()) != value);
    // The key is folded as the stored texts were before it is looked for.
    const bool keyFound = found > 0 && texts->contains(key.toCaseFolded());
    // The key counts once more only when withKey holds and it is not already among the texts
    // found: found 3, key absent, withKey true gives 4.
    return found + (withKey && !keyFound ? 1 : 0);
}
