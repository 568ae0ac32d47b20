#include "model/CAutoGen.h"

#include <QPair>
#include <algorithm>
#include <cmath>

#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

namespace {

// A whole number of a text that reads as a number (halves to the even neighbour); false for
// any other text. Numbers beyond 16 bits keep their order instead of failing.
bool WholeNumber(const QString& text, double* value) {
    if (!Variant::IsNumericText(text)) return false;
    VariantError error = VariantError::None;
    const double d = Variant::ParseNumber(text, &error);
    if (error != VariantError::None) return false;
    *value = std::nearbyint(d);
    return true;
}

// A cell's leading number to the nearest 16-bit whole number; 0 for an empty or non-numeric
// cell, the nearest bound for a number beyond 16 bits.
int16_t LeadingCount(const Variant& cell) {
    const double d = std::nearbyint(Variant::Val(NullToString(cell)));
    return int16_t(std::clamp(d, -32768.0, 32767.0));
}

// A text read as a 16-bit whole number; 0 when it is empty or cannot be read.
int16_t ShortOrZero(const QString& text) {
    VariantError error = VariantError::None;
    const int16_t n = Variant(text).ToInteger(&error);
    return error == VariantError::None ? n : 0;
}

bool TextAfter(const QString& x, const QString& t) { return x > t; }

using PointRequest = CAutoGen::PointRequest;
using PointList = CAutoGen::PointList;

// Sorts list[lb..ub] in pin-name order (CAutoGen::PinNameAfter), each name read once.
void SortByPinName(PointList& list, int64_t lb, int64_t ub) {
    if (lb < 0 || ub >= int64_t(list.size()) || ub <= lb) return;
    for (int64_t i = lb; i <= ub; ++i) CAutoGen::KeyByPinName(list[size_t(i)]);
    ShellSortRange(list, lb, ub, [](const PointRequest& x, const PointRequest& t) {
        return CAutoGen::PinNameAfter(x, t);
    });
}

// Sorts the whole list in connector-number order (CAutoGen::ConnectorNumberAfter).
void SortByConnectorNumber(PointList& list) {
    for (PointRequest& entry : list) CAutoGen::KeyByConnectorNumber(entry);
    ShellSortRange(list, 0, int64_t(list.size()) - 1,
                   [](const PointRequest& x, const PointRequest& t) {
                       return CAutoGen::ConnectorNumberAfter(x, t);
                   });
}

void TooManyRows(MessageReport& report) {
    report.Tell(
        QStringLiteral("The fixture table can hold at most %1 rows: the connectors, pins and "
                       "switches ask for more. The fixture table was not generated.")
            .arg(CAutoGen::kMaxRows),
        MsgIcon::Critical);
}

}  // namespace

CAutoGen::CAutoGen(CFixtureTable& fixture, CNetList& source, Document& document,
                   MessageReport& report)
    : fixture_(fixture),
      source_(source),
      document_(document),
      params_(document.ParamList()),
      report_(report) {}

void CAutoGen::KeyByPinName(PointRequest& request) {
    request.keyNumeric = WholeNumber(request.PName, &request.keyNumber);
}

void CAutoGen::KeyByConnectorNumber(PointRequest& request) {
    request.keyNumber = 0;
    request.keyNumeric = WholeNumber(request.CName, &request.keyNumber);
}

bool CAutoGen::Run() {
    CConnectorTable* connectors = CTable::LiveTable<CConnectorTable>(&source_);
    if (!connectors || connectors->gridarray.UpperBound() < 1) return false;
    // The generated table is one change, however many rows it gets.
    const DocumentAnnouncer::Batch batch(document_.Announcer());
    if (!CollectPointRequests()) return false;
    if (!NameSlots()) return false;
    OrderConnectors();
    if (!BuildSwitchPoints()) return false;

    // The start point is checked before any row goes, so that a bad parameter loses nothing.
    const QString start = params_.Val(QStringLiteral("AutoStartTestPoint")).ToString();
    if (CFixtureTable::GetTestPoint(start).isEmpty()) {
        report_.Tell(
            QStringLiteral("The First Test Point \"%1\" is not a valid test point. The "
                           "fixture table was not generated.\nEnter a board 0-15 and a point "
                           "000-127, such as 0-000, as the First Test Point in File > "
                           "Settings.")
                .arg(start),
            MsgIcon::Critical);
        return false;
    }

    FillFromPointList(points_);
    RefreshWindows();
    pins_.clear();
    groups_.clear();
    points_.clear();
    return true;
}

void CAutoGen::AddRowRequests(const RecordArray& rows, int32_t connectorCol, int32_t pinCol,
                              int32_t from, PointList& list) {
    list.reserve(list.size() + size_t(rows.RowCount()));
    for (int row = 1; row <= rows.UpperBound(); ++row) {
        list.push_back({NullToString(rows.At(row, connectorCol)),
                        NullToString(rows.At(row, pinCol)), 0, QString(), from});
    }
}

bool CAutoGen::CollectPointRequests() {
    pins_.clear();
    groups_.clear();
    points_.clear();

    if (const CPinTable* pins = source_.PinTable.get()) {
        AddRowRequests(pins->gridarray, CPinTable::colConnector, CPinTable::colPin,
                       PointRequest::PT, pins_);
    }
    if (!pins_.empty()) {
        SortByPinName(pins_, 0, int64_t(pins_.size()) - 1);
        ReverseRuns(pins_);
    }

    if (const CGroupTable* groups = source_.GroupTable.get()) {
        AddRowRequests(groups->gridarray, CGroupTable::colConnector, CGroupTable::colPin,
                       PointRequest::GT, groups_);
    }
    if (!groups_.empty()) {
        ShellSortRange(groups_, 0, int64_t(groups_.size()) - 1,
                       [](const PointRequest& x, const PointRequest& t) {
                           return TextAfter(x.CName, t.CName);
                       });
        ReverseRuns(groups_);
    }

    points_ = pins_;
    points_.insert(points_.end(), groups_.begin(), groups_.end());
    if (!points_.empty()) {
        ShellSortRange(points_, 0, int64_t(points_.size()) - 1,
                       [](const PointRequest& x, const PointRequest& t) {
                           return TextAfter(x.CName, t.CName);
                       });
    }

    const RecordArray& connectors = source_.ConnectorTable->gridarray;
    int64_t connectorRequests = 0;
    for (int row = 1; row <= connectors.UpperBound(); ++row) {
        const int16_t numPins = LeadingCount(connectors.At(row, CConnectorTable::colPins));
        const Variant& switchCell = connectors.At(row, CConnectorTable::colSwitches);
        const int16_t numSw = LeadingCount(switchCell);
        const int count = numPins != 0 ? numPins : numSw;
        // Checked before the requests are made, so a huge connector table costs no memory.
        connectorRequests += std::max(count, 0);
        if (connectorRequests > kMaxRows) {
            TooManyRows(report_);
            return false;
        }
        const QString name = NullToString(connectors.At(row, CConnectorTable::colConnector));
        const QString switches = NullToString(switchCell);
        for (int n = 1; n <= count; ++n) {
            points_.push_back({name, QString::number(n), numPins, switches, PointRequest::CT});
        }
        if (numPins == 0 && numSw == 0) {
            report_.Tell(QStringLiteral("A connector table entry has '0' pins and '0' switches."),
                         MsgIcon::Critical);
            return false;
        }
    }
    return true;
}

void CAutoGen::ReverseRuns(PointList& list) {
    // Each stretch runs from an entry to the last entry anywhere in the list with the same
    // connector, other connectors' entries in between included. The last indexes can be taken
    // once: a stretch only moves entries before the next start, and a name met at a later
    // start has its last entry beyond every stretch reversed so far.
    QHash<QString, int64_t> lastIndex;
    const int64_t size = int64_t(list.size());
    for (int64_t i = 0; i < size; ++i) lastIndex.insert(list[size_t(i)].CName, i);
    int64_t a = 0;
    while (a < size) {
        const int64_t last = lastIndex.value(list[size_t(a)].CName, a);
        std::reverse(list.begin() + a, list.begin() + last + 1);
        a = last + 1;
    }
}

bool CAutoGen::NameSlots() {
    // The connector names do not change while slots are named: last index per name, and a
    // count of the connector requests per connector and pin, kept up to date as slots take
    // pin names.
    QHash<QString, int64_t> lastIndex;
    QHash<QString, int64_t> firstConnectorRequest;
    QHash<QPair<QString, QString>, int> connectorPins;
    const int64_t size = int64_t(points_.size());
    for (int64_t i = 0; i < size; ++i) {
        const PointRequest& entry = points_[size_t(i)];
        lastIndex.insert(entry.CName, i);
        if (entry.From == PointRequest::CT) {
            ++connectorPins[qMakePair(entry.CName, entry.PName)];
            if (!firstConnectorRequest.contains(entry.CName)) {
                firstConnectorRequest.insert(entry.CName, i);
            }
        }
    }

    QString previous;
    int64_t k = 0;
    for (int64_t i = 0; i < size; ++i) {
        const PointRequest entry = points_[size_t(i)];
        if (entry.CName != previous) k = 0;
        previous = entry.CName;
        if (entry.From == PointRequest::CT) continue;
        if (connectorPins.value(qMakePair(entry.CName, entry.PName)) > 0) continue;
        // A connector that the connector table lacks makes no fixture rows: renaming its own
        // requests would change nothing.
        if (!firstConnectorRequest.contains(entry.CName)) continue;
        const int64_t d = lastIndex.value(entry.CName) - k;
        const bool ownSlot = d >= 0 && d < size && points_[size_t(d)].From == PointRequest::CT &&
                             points_[size_t(d)].CName == entry.CName;
        if (!ownSlot) {
            // More pin names than slots: the next slot down belongs to another connector.
            int slotCount = 0;
            for (const PointRequest& request : points_) {
                if (request.From == PointRequest::CT && request.CName == entry.CName) ++slotCount;
            }
            report_.Tell(
                QStringLiteral("The pins and groups of connector %1 use more pin names than "
                               "its %2 pins. The fixture table was not generated.")
                    .arg(entry.CName)
                    .arg(slotCount),
                MsgIcon::Critical);
            return false;
        }
        PointRequest& slot = points_[size_t(d)];
        --connectorPins[qMakePair(slot.CName, slot.PName)];
        slot.PName = entry.PName;
        ++connectorPins[qMakePair(slot.CName, slot.PName)];
        ++k;
    }
    return true;
}

void CAutoGen::OrderConnectors() {
    PointList numeric;
    PointList named;
    for (PointRequest& entry : points_) {
        if (entry.From != PointRequest::CT) continue;
        (Variant::IsNumericText(entry.CName) ? numeric : named).push_back(std::move(entry));
    }
    SortByConnectorNumber(numeric);
    ShellSortRange(
        named, 0, int64_t(named.size()) - 1,
        [](const PointRequest& x, const PointRequest& t) { return TextAfter(x.CName, t.CName); });
    points_ = std::move(numeric);
    points_.insert(points_.end(), std::make_move_iterator(named.begin()),
                   std::make_move_iterator(named.end()));

    const int64_t size = int64_t(points_.size());
    for (int64_t i = 0; i < size; ++i) {
        if (i > 0 && points_[size_t(i)].CName == points_[size_t(i - 1)].CName) continue;
        const int64_t ub = std::min(i + points_[size_t(i)].NumPins - 1, size - 1);
        SortByPinName(points_, i, ub);
    }
}

void CAutoGen::AddCommonPoint(PointList& list, const QString& connector) const {
    list.push_back({connector, QStringLiteral("COM"), 0, QStringLiteral("0"), PointRequest::ST});
}

bool CAutoGen::BuildSwitchPoints() {
    CParamList& params = params_;
    const CSwitchesTable* switches = source_.SwitchesTable.get();
    if (!params.ValEquals(QStringLiteral("Switches"), 1) || !switches ||
        switches->gridarray.UpperBound() < 1) {
        return true;
    }
    const std::optional<double> switchType = params.ValNumber(QStringLiteral("SwitchType"));
    const int type = switchType && (*switchType == 1 || *switchType == 2 || *switchType == 3)
                         ? int(*switchType)
                         : 0;
    if (type == 0) {
        // Nothing defines the rows of another switch type; refusing keeps the table.
        report_.Tell(
            QStringLiteral("The switch type \"%1\" is not 1, 2 or 3. The fixture table was not "
                           "generated.")
                .arg(params.Val(QStringLiteral("SwitchType")).ToString()),
            MsgIcon::Critical);
        return false;
    }

    // The switch rows of each connector (exact name), and the requests of each connector, in
    // their order.
    QHash<QString, QStringList> switchNames;
    const RecordArray& rows = switches->gridarray;
    for (int row = 1; row <= rows.UpperBound(); ++row) {
        const Variant& connector = rows.At(row, CSwitchesTable::colConnector);
        if (connector.IsNull()) continue;
        switchNames[connector.ToString()].append(
            NullToString(rows.At(row, CSwitchesTable::colSwitch)));
    }
    QHash<QString, std::vector<size_t>> pinsOf;
    for (size_t i = 0; i < points_.size(); ++i) pinsOf[points_[i].CName].push_back(i);

    PointList list;
    list.reserve(points_.size());
    if (type == 1) {
        list.push_back(
            {QStringLiteral("0"), QStringLiteral("COM"), 0, QStringLiteral("0"), PointRequest::ST});
    }
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0 && points_[i].CName == points_[i - 1].CName) continue;
        const PointRequest& first = points_[i];
        if (first.NumPins != 0) {
            for (size_t p : pinsOf.value(first.CName)) list.push_back(points_[p]);
        }
        if (type == 2 && ShortOrZero(first.NumSwitches) != 0) AddCommonPoint(list, first.CName);
        for (const QString& name : switchNames.value(first.CName)) {
            if (type == 3) {
                list.push_back({first.CName, name + QLatin1Char('-'), 0, QStringLiteral("0"),
                                PointRequest::ST});
            }
            list.push_back({first.CName, name, 0, QStringLiteral("0"), PointRequest::ST});
        }
        if (int64_t(list.size()) > kMaxRows) {
            TooManyRows(report_);
            return false;
        }
    }
    points_ = std::move(list);
    return true;
}

bool CAutoGen::FillFromPointList(const PointList& list) {
    // Sized once for the whole list (at most kMaxRows, checked before), not grown row by row.
    QString point = params_.Val(QStringLiteral("AutoStartTestPoint")).ToString();
    const int count = int(std::min<size_t>(list.size(), size_t(kMaxRows)));
    fixture_.ReDimGrid(0, fixture_.gridColumns);
    fixture_.ReDimGrid(int16_t(count), fixture_.gridColumns);
    // An int counter: a 16-bit one wraps after row 32,767.
    for (int row = 1; row <= count; ++row) {
        const PointRequest& request = list[size_t(row - 1)];
        fixture_.AddRecord_v1(row, point, request.CName, request.PName, 0, 0);
        // No point is taken after the last row: a full 2048-point fixture must not warn
        // that the last board was exceeded.
        if (row < count) point = CFixtureTable::GetNextTestPoint(point, report_);
    }
    return true;
}

void CAutoGen::RefreshWindows() {
    // Every netlist's pins, each from the fixture table it uses.
    if (Document* document = source_.OwningDocument()) CPinTable::UpdateAllMuxPoints(*document);
}
