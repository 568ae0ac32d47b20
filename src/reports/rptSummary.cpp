#include "reports/rptSummary.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

#include "model/CComponentTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/SharedState.h"
#include "model/modValidation.h"
#include "reports/modReportFrame.h"

namespace {
// The session's summary report.
struct SummaryReport {
    std::unique_ptr<rptSummary> report;
};
std::unique_ptr<rptSummary>& Summary() { return State().LayerData<SummaryReport>().report; }

// A text that two cells share exactly when they are equal as stored (kind and value).
QString CellKey(const Variant& cell) {
    QString key(QChar(u'A' + int(cell.type())));
    if (cell.type() == Variant::Type::String) return key + cell.ToString();
    if (cell.IsNumberType()) return key + QString::number(cell.ToDouble(), 'g', 17);
    return key;
}

// Rows of a table by the key of one of their cells, lowest row first.
using RowIndex = QHash<QString, std::vector<int>>;
RowIndex IndexRows(const RecordArray& cells, int column) {
    RowIndex index;
    for (int row = 1; row <= cells.UpperBound(); ++row) {
        index[CellKey(cells.At(row, column))].push_back(row);
    }
    return index;
}

const std::vector<int>& RowsOf(const RowIndex& index, const QString& key) {
    static const std::vector<int> none;
    auto found = index.constFind(key);
    return found == index.constEnd() ? none : *found;
}

// The record array of a netlist's table, or an empty one when the table is missing.
const RecordArray& CellsOf(const CTable* table) {
    static const RecordArray empty;
    return table ? table->gridarray : empty;
}
}  // namespace

rptSummary::rptSummary() {
    Caption = QStringLiteral("Wire Summary");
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
    SetReportHeader(*this, QStringLiteral("Wire Summary"));
    Landscape = true;
    BuildWorkArray(State().CurrentNetlist.get());
}

void rptSummary::BuildWorkArray(const CNetList* netlist) {
    row_ = 0;
    const RecordArray& wires =
        CellsOf(netlist ? netlist->GetTable(CWireTable::kTableIndex) : nullptr);
    work_ = RecordArray(wires.UpperBound(), kWorkColumns);
    for (int row = 1; row <= wires.UpperBound(); ++row) {
        work_.Set(row, kWire, wires.At(row, 0));
        work_.Set(row, kColor, wires.At(row, 1));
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
    const RowIndex pinsByWire = IndexRows(pins, 2);
    const RowIndex side1ByWire = IndexRows(components, 2);
    const RowIndex side2ByWire = IndexRows(components, 3);
    const RowIndex splicesByWire = IndexRows(splices, 1);

    for (int row = 1; row <= work_.UpperBound(); ++row) {
        const QString wire = CellKey(work_.At(row, kWire));
        int found = 0;
        auto store = [&](int kind, const Variant& place, const Variant& number,
                         const Variant& detail) {
            const int base = found == 0 ? kEnd1Kind : kEnd2Kind;
            work_.Set(row, base, Variant(int16_t(kind)));
            work_.Set(row, base + 1, place);
            work_.Set(row, base + 2, number);
            work_.Set(row, base + 3, detail);
            ++found;
        };
        for (int pin : RowsOf(pinsByWire, wire)) {
            store(kPin, pins.At(pin, 0), pins.At(pin, 1), pins.At(pin, 3));
            if (found == 2) break;
        }
        if (found < 2) {
            // Components row by row, side 1 before side 2 within a row.
            const std::vector<int>& side1 = RowsOf(side1ByWire, wire);
            const std::vector<int>& side2 = RowsOf(side2ByWire, wire);
            std::size_t a = 0, b = 0;
            while (found < 2 && (a < side1.size() || b < side2.size())) {
                const bool first = b == side2.size() || (a < side1.size() && side1[a] <= side2[b]);
                const int component = first ? side1[a++] : side2[b++];
                store(kComponent, components.At(component, 0), components.At(component, 1),
                      Variant(first ? "Side 1" : "Side 2"));
            }
        }
        if (found < 2) {
            for (int splice : RowsOf(splicesByWire, wire)) {
                store(kSplice, Variant("SPLICE"), splices.At(splice, 0), Variant(""));
                if (found == 2) break;
            }
        }
    }
}

// Each row takes the group of the last earlier row that shares one of its ends (place and
// number), or the next new number when none does. An end that was not found matches nothing.
void rptSummary::NumberGroups() {
    QHash<QString, int> lastRowAt;
    std::vector<int16_t> group(std::size_t(work_.UpperBound()) + 1, 0);
    int16_t counter = 0;
    for (int row = 1; row <= work_.UpperBound(); ++row) {
        std::array<QString, 2> ends;
        int earlier = 0;
        for (int n = 0; n < 2; ++n) {
            const int base = n == 0 ? kEnd1Kind : kEnd2Kind;
            if (work_.At(row, base).IsEmpty()) continue;
            ends[n] = CellKey(work_.At(row, base + 1)) + QChar(u'\x1f') +
                      CellKey(work_.At(row, base + 2));
            earlier = std::max(earlier, lastRowAt.value(ends[n], 0));
        }
        group[std::size_t(row)] = earlier ? group[std::size_t(earlier)] : ++counter;
        work_.Set(row, kGroup, Variant(group[std::size_t(row)]));
        for (const QString& end : ends) {
            if (!end.isEmpty()) lastRowAt[end] = row;
        }
    }
}

void rptSummary::SortByGroup() {
    std::vector<int> order(std::size_t(work_.UpperBound()));
    for (std::size_t n = 0; n < order.size(); ++n) order[n] = int(n) + 1;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return work_.At(a, kGroup).ToDouble() < work_.At(b, kGroup).ToDouble();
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
