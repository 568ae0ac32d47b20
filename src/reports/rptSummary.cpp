#include "reports/rptSummary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/CComponentTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/HashSlots.h"
#include "platform/SessionServices.h"
#include "reports/modReportFrame.h"

namespace {
// The session's summary report.
struct SummaryReport {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Reports;
    std::unique_ptr<rptSummary> report;
};
std::unique_ptr<rptSummary>& Summary() {
    return SessionServices::Current().Own<SummaryReport>().report;
}

// A text that two cells share exactly when they are equal as stored (kind and value).
QString CellKey(const Variant& cell) {
    QString key(QChar(u'A' + int(cell.type())));
    if (cell.type() == Variant::Type::String) return key + cell.ToString();
    if (cell.IsNumberType()) return key + QString::number(cell.ToDouble(), 'g', 17);
    return key;
}

// Whether two cells have the same key, without making the keys of texts (most cells).
bool SameKey(const Variant& a, const Variant& b) {
    if (a.type() != b.type()) return false;
    if (a.type() == Variant::Type::String) return a.StringView() == b.StringView();
    return CellKey(a) == CellKey(b);
}

// A hash of a cell's key; `seed` chains the cells of a key of several.
std::uint32_t KeyHash(const Variant& cell, std::uint32_t seed = 0) {
    if (cell.type() == Variant::Type::String) {
        const QStringView text = cell.StringView();
        return HashSlots::Hash(text.data(), std::size_t(text.size()) * sizeof(QChar), seed);
    }
    const QString key = CellKey(cell);
    return HashSlots::Hash(key.data(), std::size_t(key.size()) * sizeof(QChar), ~seed);
}

// Rows of a table by the key of one of their cells, lowest row first. The keys are the table's
// own cells: nothing is allocated per row, so the index grows with the rows and stays small.
class RowIndex {
public:
    RowIndex(const RecordArray& cells, int column)
        : cells_(cells), column_(column), next_(std::size_t(cells.UpperBound()) + 1, 0) {
        for (int row = 1; row <= cells.UpperBound(); ++row) {
            const Variant& cell = cells.At(row, column);
            const std::uint32_t hash = KeyHash(cell);
            const std::uint32_t key = Find(cell, hash);
            if (key == 0) {
                keys_.push_back({row, row});
                slots_.Insert(hash, std::uint32_t(keys_.size()));
            } else {
                Key& known = keys_[key - 1];
                next_[std::size_t(known.last)] = row;
                known.last = row;
            }
        }
    }
    // The first row whose cell has the key of `cell`, 0 when none; then the next row of the
    // same key, 0 after the last.
    int First(const Variant& cell) const {
        const std::uint32_t key = Find(cell, KeyHash(cell));
        return key == 0 ? 0 : keys_[key - 1].first;
    }
    int Next(int row) const { return next_[std::size_t(row)]; }

private:
    struct Key {
        int first;
        int last;
    };
    std::uint32_t Find(const Variant& cell, std::uint32_t hash) const {
        return slots_.Find(hash, [&](std::uint32_t key) {
            return SameKey(cells_.At(keys_[key - 1].first, column_), cell);
        });
    }

    const RecordArray& cells_;
    int column_;
    std::vector<Key> keys_;
    HashSlots slots_;
    std::vector<int> next_;
};

// The record array of a netlist's table, or an empty one when the table is missing.
const RecordArray& CellsOf(const CTable* table) {
    static const RecordArray empty;
    return table ? table->gridarray : empty;
}
}  // namespace

rptSummary::rptSummary() {
    HeaderHeight = kHeaderHeight;
    DetailHeight = 270;
    AddPageHeader(*this, kPageWidth);

    const ReportFont font = ReportFont::Arial(8);
    auto caption = [&](const QString& name, int left, int width, int top, const QString& text) {
        AddHeaderLabel(name, QRect(left, top, width, 270), font, Qt::AlignHCenter, text);
        AddHeaderRule(QLine(left, top + 270, left + width, top + 270));
    };
    caption("lblFrom", 3690, 4500, 1080, "From");
    caption("lblTo", 8640, 4500, 1080, "To");
    struct Field {
        const char* caption;
        int column;
        int left;
        int width;
        Qt::Alignment alignment;
    };
    static const Field fields[] = {
        {"Wire", 0, 0, 1620, Qt::AlignLeft},
        {"Color(s)", 1, 1710, 1620, Qt::AlignLeft},
        {"Conn/Device", 3, 3690, 1710, Qt::AlignLeft},
        {"Pin/Number", 4, 5490, 1710, Qt::AlignLeft},
        {"Fixture/Side", 5, 7290, 900, Qt::AlignHCenter},
        {"Conn/Dev", 7, 8640, 1710, Qt::AlignLeft},
        {"Pin/Number", 8, 10440, 1710, Qt::AlignLeft},
        {"Fixture/Side", 9, 12240, 900, Qt::AlignHCenter},
        {"Group", 10, 13500, 720, Qt::AlignLeft},
    };
    for (const Field& field : fields) {
        caption(QStringLiteral("lblCaption%1").arg(field.column), field.left, field.width, 1440,
                field.caption);
        AddDetailField(QStringLiteral("txtColumn%1").arg(field.column),
                       QRect(field.left, 0, field.width, 270), font, field.alignment);
    }
}

rptSummary& rptSummary::Instance() {
    std::unique_ptr<rptSummary>& summary = Summary();
    if (!summary) summary = std::make_unique<rptSummary>();
    return *summary;
}

void rptSummary::ReleaseInstance() { Summary().reset(); }

void rptSummary::ReportStart() {
    // Each order has a name of its own, as the Print Reports dialog names it: the preview's
    // title and the file a print to PDF proposes.
    Caption =
        Sort ? QStringLiteral("Wire Summary (by group)") : QStringLiteral("Wire Summary (by wire)");
    if (source_) SetReportHeader(*this, *source_, QStringLiteral("Wire Summary"));
    Landscape = true;
    BuildWorkArray(source_ ? source_->CurrentNetlist().get() : nullptr);
}

void rptSummary::BuildWorkArray(const CNetList* netlist) {
    row_ = 0;
    const RecordArray& wires =
        CellsOf(netlist ? netlist->GetTable(CWireTable::kTableIndex) : nullptr);
    work_ = RecordArray(wires.UpperBound(), kWorkColumns);
    for (int row = 1; row <= wires.UpperBound(); ++row) {
        work_.SetCells(row, kWire, wires.At(row, CWireTable::colWire),
                       wires.At(row, CWireTable::colBaseColor));
    }
    if (!netlist) return;
    FindEnds(*netlist);
    NumberGroups();
    if (Sort) SortByGroup();
}

void rptSummary::FindEnds(const CNetList& netlist) {
    const RecordArray& pins = CellsOf(netlist.GetTable(CPinTable::kTableIndex));
    const RecordArray& components = CellsOf(netlist.GetTable(CComponentTable::kTableIndex));
    const RecordArray& splices = CellsOf(netlist.GetTable(CSpliceTable::kTableIndex));
    const RowIndex pinsByWire(pins, CPinTable::colWire);
    const RowIndex side1ByWire(components, CComponentTable::colWire1);
    const RowIndex side2ByWire(components, CComponentTable::colWire2);
    const RowIndex splicesByWire(splices, CSpliceTable::colWire);
    const Variant side1("Side 1");
    const Variant side2("Side 2");
    const Variant spliceText("SPLICE");
    const Variant noDetail("");

    for (int row = 1; row <= work_.UpperBound(); ++row) {
        const Variant& wire = work_.At(row, kWire);
        int found = 0;
        auto store = [&](int kind, const Variant& place, const Variant& number,
                         const Variant& detail) {
            const int base = found == 0 ? kEnd1Kind : kEnd2Kind;
            work_.SetCells(row, base, Variant(int16_t(kind)), place, number, detail);
            ++found;
        };
        for (int pin = pinsByWire.First(wire); pin != 0 && found < 2; pin = pinsByWire.Next(pin)) {
            store(kPin, pins.At(pin, CPinTable::colConnector), pins.At(pin, CPinTable::colPin),
                  pins.At(pin, CPinTable::colTestPoint));
        }
        if (found < 2) {
            // Components row by row, side 1 before side 2 within a row.
            int a = side1ByWire.First(wire);
            int b = side2ByWire.First(wire);
            while (found < 2 && (a != 0 || b != 0)) {
                const bool first = b == 0 || (a != 0 && a <= b);
                const int component = first ? a : b;
                if (first) {
                    a = side1ByWire.Next(a);
                } else {
                    b = side2ByWire.Next(b);
                }
                store(kComponent, components.At(component, CComponentTable::colType),
                      components.At(component, CComponentTable::colNumber), first ? side1 : side2);
            }
        }
        for (int splice = splicesByWire.First(wire); splice != 0 && found < 2;
             splice = splicesByWire.Next(splice)) {
            store(kSplice, spliceText, splices.At(splice, CSpliceTable::colNumber), noDetail);
        }
    }
}

// Each row takes the group of the last earlier row that shares one of its ends (place and
// number), or the next new number when none does. An end that was not found matches nothing.
void rptSummary::NumberGroups() {
    // Each end (place and number) seen so far: the row it was first seen in, whose cells are its
    // key, and the last row that has it.
    struct End {
        int keyRow;
        int keyBase;
        int lastRow;
    };
    std::vector<End> ends;
    HashSlots endSlots;
    const auto findEnd = [&](int row, int base, std::uint32_t hash) {
        return endSlots.Find(hash, [&](std::uint32_t n) {
            const End& end = ends[n - 1];
            return SameKey(work_.At(end.keyRow, end.keyBase + 1), work_.At(row, base + 1)) &&
                   SameKey(work_.At(end.keyRow, end.keyBase + 2), work_.At(row, base + 2));
        });
    };
    std::vector<int16_t> group(std::size_t(work_.UpperBound()) + 1, 0);
    int16_t counter = 0;
    for (int row = 1; row <= work_.UpperBound(); ++row) {
        std::array<std::uint32_t, 2> found = {0, 0};
        std::array<std::uint32_t, 2> hashes = {0, 0};
        std::array<bool, 2> present = {false, false};
        int earlier = 0;
        for (int n = 0; n < 2; ++n) {
            const int base = n == 0 ? kEnd1Kind : kEnd2Kind;
            if (work_.At(row, base).IsEmpty()) continue;
            present[n] = true;
            hashes[n] = KeyHash(work_.At(row, base + 2), KeyHash(work_.At(row, base + 1)));
            found[n] = findEnd(row, base, hashes[n]);
            if (found[n] != 0) earlier = std::max(earlier, ends[found[n] - 1].lastRow);
        }
        group[std::size_t(row)] = earlier ? group[std::size_t(earlier)] : ++counter;
        work_.Set(row, kGroup, Variant(group[std::size_t(row)]));
        for (int n = 0; n < 2; ++n) {
            if (!present[n]) continue;
            const int base = n == 0 ? kEnd1Kind : kEnd2Kind;
            // Both ends of a row may be the same end: the second finds the first's entry.
            std::uint32_t number = found[n] != 0 ? found[n] : findEnd(row, base, hashes[n]);
            if (number == 0) {
                ends.push_back({row, base, row});
                number = std::uint32_t(ends.size());
                endSlots.Insert(hashes[n], number);
            }
            ends[number - 1].lastRow = row;
        }
    }
}

void rptSummary::SortByGroup() {
    std::vector<int> order(std::size_t(work_.UpperBound()));
    // Each row's group read once, not at every comparison.
    std::vector<double> groups(order.size() + 1);
    for (std::size_t n = 0; n < order.size(); ++n) {
        order[n] = int(n) + 1;
        groups[n + 1] = work_.At(order[n], kGroup).ToDouble();
    }
    std::stable_sort(order.begin(), order.end(), [&groups](int a, int b) {
        return groups[std::size_t(a)] < groups[std::size_t(b)];
    });
    work_.PermuteRows(order);
}

bool rptSummary::FormatDetail() {
    ++row_;
    if (work_.UpperBound() < row_) return false;
    static const int columns[] = {0, 1, 3, 4, 5, 7, 8, 9, 10};
    for (int n = 0; n < int(std::size(columns)); ++n) {
        DetailField(n).text = NullToString(work_.At(row_, columns[n]));
    }
    return true;
}
