#include "legacy/modNetlistFiles.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <initializer_list>

#include "document/modTokenizer.h"
#include "legacy/ArchiveUnpacker.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modMemberLines.h"
#include "legacy/modOldVorn.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/RowCells.h"
#include "model/TableDescription.h"
#include "platform/ExternalProgram.h"
#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/Variant.h"
#include "platform/WaitSeconds.h"

namespace {

// The field (from 0) of column `column` of table class T on a line of a netlist member: the
// members' lines are laid out as the PID file's (TableColumn::pidField, from 1).
template <class T>
int MemberField(int column) {
    return TableDescription::Of(T::kKind).PidField(column) - 1;
}

constexpr int kConverterTimeoutMs = 60 * 1000;
// oldxlat's exit codes after a conversion and after a failure.
constexpr int kConverted = 1;
constexpr int kConverterFailed = 2;

// Whether the converter stopped at the file size bound it was given: it then fails in the
// system's words for a file too large, which it speaks in the C locale whatever the user's.
bool StoppedAtTheBound(const ProgramResult& result) {
    if (result.status != ProgramResult::Status::Finished || result.exitCode != kConverterFailed) {
        return false;
    }
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    if (!c) return false;
    return result.standardError.trimmed().endsWith(QByteArray(": ") + ::strerror_l(EFBIG, c));
}

// A connector of the .bft with its switch counts.
struct ConnectorCounts {
    QString name;
    qint32 wed = 0;
    qint32 pol = 0;
};

// One member of the netlist: its lines are read, the table sized to them, and each line split
// and handed to `add` with its row and sequence number; the status bar counts the rows.
class NetlistReader {
public:
    NetlistReader(OldArchiveImport& import, const SystemPath& folder, const QString& title)
        : import_(import),
          folder_(folder),
          title_(title),
          netlist_(*import.Into().CurrentNetlist()) {}

    void Run();

private:
    SystemPath Member(const char* extension) const {
        return import_.MemberIn(folder_, title_, QString::fromLatin1(extension));
    }
    // Reads `path` into `table` (progress `progress` first, unless negative): each line's cells
    // (MemberCells, but the columns in `own`) and its sequence number, handed to `adjust`, are
    // stored through the table's AddRow when it answers true; a line whose number fields hold
    // no whole number leaves its row empty unless `adjust` says otherwise. False when the member
    // cannot be opened.
    template <class Adjust>
    bool ReadMember(const SystemPath& path, int progress, CTable& table, const QString& label,
                    Adjust adjust, std::initializer_list<int> own = {});
    // The cells of the line just split for a row of `table`'s kind: each column from its field,
    // a number column's as a whole number; but the columns in `own`. False when a number field
    // holds none.
    bool MemberCells(const CTable& table, RowCells& cells, std::initializer_list<int> own) const;
    // Turns the .wep member into the connector list `bft`, its bytes counted into the import's.
    // False when the list is not to be read: too large for a table (said in a box), or the
    // import passed its bound (its Refusal set).
    bool RunConverter(const SystemPath& wep, const SystemPath& bft);
    void ReadConnectors(const SystemPath& bft);
    void ReadSwitches();
    // The common-name rewrite of a fixture pin by switch type.
    QString FixturePin(const QString& connector, const QString& pin);

    OldArchiveImport& import_;
    SystemPath folder_;
    QString title_;
    CNetList& netlist_;
    FieldArray fields_;
    QList<ConnectorCounts> connectors_;
    QStringList commonsLeft_;  // connectors whose first fixture common is still to come
};

template <class Adjust>
bool NetlistReader::ReadMember(const SystemPath& path, int progress, CTable& table,
                               const QString& label, Adjust adjust,
                               std::initializer_list<int> own) {
    if (progress >= 0) SetImportProgress(import_.Into(), progress);
    QStringList lines;
    qint64 count = 0;
    if (!ReadMemberLines(path, lines, &count)) return false;
    const int16_t rows = RowsWithinLimit(import_.Told, ShownFileName(path), count);
    table.ReDimGrid(rows, table.gridColumns);
    int32_t sequence = 10;
    for (int row = 1; row <= rows; ++row) {
        QString line = lines[row - 1];
        SplitFields(line, fields_, false);
        RowCells cells;
        const bool numbers = MemberCells(table, cells, own);
        cells[table.SequenceColumn()] = Variant(sequence);
        cells[table.NetlistColumn()] = Variant(int16_t(0));
        if (adjust(cells, numbers)) table.AddRow(int16_t(row), cells);
        sequence += 10;
        ShowRecordStatus(import_.Into(), label, row);
    }
    return true;
}

bool NetlistReader::MemberCells(const CTable& table, RowCells& cells,
                                std::initializer_list<int> own) const {
    bool numbers = true;
    for (const TableColumn& column : table.Description().columns) {
        if (column.pidField == 0 || std::find(own.begin(), own.end(), column.column) != own.end()) {
            continue;
        }
        const QString& field = fields_[column.pidField - 1];
        if (column.pidKind == 'n') {
            qint16 number = 0;
            if (!WholeNumber(field, number)) {
                numbers = false;
                continue;
            }
            cells[column.column] = Variant(int16_t(number));
        } else {
            cells[column.column] = Variant(field);
        }
    }
    return numbers;
}

bool NetlistReader::RunConverter(const SystemPath& wep, const SystemPath& bft) {
    // The converter may write what is left of the import's bound, and no more than a member
    // can hold: a larger list cannot be read. One byte past it shows that it was passed.
    const qint64 room = kMaxImportBytes - import_.UnpackedBytes;
    const qint64 bound = std::clamp<qint64>(room, 0, kMaxMemberBytes);
    const QString program = Paths::ProgramFile(QStringLiteral("oldxlat")).Text();
    const ProgramResult result = ExternalProgram::RunAndWait(
        program, {wep.Text()}, kConverterTimeoutMs, SystemPath(), bound + 1);
    const bool ran = result.status != ProgramResult::Status::NotFound &&
                     result.status != ProgramResult::Status::FailedToStart;
    const qint64 written = ran && IsFileAt(bft) ? FileSizeAt(bft) : 0;
    import_.UnpackedBytes += written;
    const QString member = ShownFileName(wep);
    const QString name = netlist_.NetlistName();
    // A converter that puts its list in place as it writes it is stopped one byte past the
    // bound; ours fails before its list takes its place.
    if (written > bound || StoppedAtTheBound(result)) {
        RemoveFileAt(bft);
        if (room <= kMaxMemberBytes) {
            import_.Refusal = ImportLimitPassed(
                QStringLiteral("unpack and convert to"),
                QStringLiteral("the connector list the converter made of the member ") + member +
                    QStringLiteral(" of the netlist ") + name);
            return false;
        }
        import_.Told.Tell(
            QStringLiteral("Converter failed for ") + name +
                QStringLiteral(": the connector list it made of ") + member +
                QStringLiteral(" is larger than ") +
                QLocale(QLocale::English).toString(kMaxMemberBytes) +
                QStringLiteral(" bytes, more than a table of 32,767 rows of 256 characters "
                               "holds.\r\nThe connectors of ") +
                name +
                QStringLiteral(" and their switches were not imported; its other tables "
                               "were. ") +
                member +
                QStringLiteral(" holds far more connectors than any harness has: check it "
                               "in the archive, then import again."),
            MsgIcon::Critical, QStringLiteral("Import Failed"));
        return false;
    }
    if (result.status == ProgramResult::Status::Finished && result.exitCode == kConverted) {
        return true;
    }
    QString reason = result.errorText;
    if (result.status == ProgramResult::Status::Finished) {
        reason = QStringLiteral("it ended with exit code %1.").arg(result.exitCode);
    }
    import_.Told.Tell(
        QStringLiteral("Converter failed for ") + name + QStringLiteral(": ") + reason,
        MsgIcon::Critical, QStringLiteral("Import Failed"));
    return true;
}

void NetlistReader::ReadConnectors(const SystemPath& bft) {
    CConnectorTable& table = *netlist_.ConnectorTable;
    bool commonWarning = false;
    const bool oneCommon = import_.SwitchType == 2;
    using T = CConnectorTable;
    // Three switch counts (WED, POL, and a third kind) from the switches' field on; the lamp
    // point as one number, board times 128 plus point, in the lamp board's field.
    const int firstSwitches = MemberField<T>(T::colSwitches);
    auto add = [&](RowCells& cells, bool pins) {
        const qint32 wed = FieldCount(fields_[firstSwitches]);
        const qint32 pol = FieldCount(fields_[firstSwitches + 1]);
        const qint64 switches = qint64(wed) + pol + FieldCount(fields_[firstSwitches + 2]);
        const qint32 lamp = FieldCount(fields_[MemberField<T>(T::colLampBoard)]);
        const QString grid = DashToEmpty(fields_[MemberField<T>(T::colGrid)]);
        const QString name = cells.Text(T::colConnector);
        const bool stored = pins && switches <= INT16_MAX && lamp / 128 <= INT16_MAX;
        if (stored) {
            cells[T::colSwitches] = Variant(int16_t(switches));
            cells[T::colLampBoard] = Variant(int16_t(lamp / 128));
            cells[T::colLampPoint] = Variant(int16_t(lamp % 128));
            cells[T::colGrid] = Variant(grid);
        }
        connectors_.append({name, wed, pol});
        if (oneCommon) {
            int kinds = 0;
            for (int f = firstSwitches; f <= firstSwitches + 2; ++f) {
                VariantError error = VariantError::None;
                const double value = Variant::ParseNumber(fields_[f], &error);
                if (error != VariantError::None || value > 0) ++kinds;
            }
            if (kinds > 1) commonWarning = true;
        }
        if (switches > 0) import_.Switches = 1;
        if (lamp > 0) import_.LampPin = 1;
        if (!grid.isEmpty()) import_.GridLocation = 1;
        return stored;
    };
    for (;;) {
        if (ReadMember(bft, 1, table, QStringLiteral("Connector"), add,
                       {T::colSwitches, T::colLampBoard, T::colGrid})) {
            break;
        }
        // The converter's output may come late: the first netlist of an import waits once.
        if (import_.RetryCount++ > 0) return;
        WaitSeconds(import_.ImportClock(), 1);
    }
    if (commonWarning) {
        import_.Told.Tell(
            QStringLiteral("VORN no longer supports multiple switch types with 'One Common "
                           "per Connector'.\r\nCommons names in the Fixture table beginning "
                           "with 'OLD-' will need to be rewired."),
            MsgIcon::None, QStringLiteral("Warning: Changes Required"));
    }
}

void NetlistReader::ReadSwitches() {
    SetImportProgress(import_.Into(), 10);
    CSwitchesTable& table = *netlist_.SwitchesTable;
    const SystemPath dlbPath = Member(".dlb");
    QStringList dlb;
    qint64 dlbCount = 0;
    ReadMemberLines(dlbPath, dlb, &dlbCount);
    qint64 generated = 0;
    for (const ConnectorCounts& c : connectors_) generated += qint64(c.wed) + c.pol;
    const int16_t rows =
        RowsWithinLimit(import_.Told, QStringLiteral("Switches"), generated + dlbCount);
    table.ReDimGrid(rows, table.gridColumns);
    int16_t row = 0;
    int32_t sequence = 10;
    auto add = [&](const QString& connector, const QString& name, const QString& common) {
        if (row >= rows) return false;
        ++row;
        RowCells cells;
        cells[CSwitchesTable::colConnector] = Variant(connector);
        cells[CSwitchesTable::colSwitch] = Variant(name);
        cells[CSwitchesTable::colCommon] = Variant(common);
        cells[CSwitchesTable::colSequence] = Variant(sequence);
        cells[CSwitchesTable::colNetlist] = Variant(int16_t(0));
        table.AddRow(row, cells);
        sequence += 10;
        ShowRecordStatus(import_.Into(), QStringLiteral("Switch"), row);
        return true;
    };
    const bool ownCommons = import_.SwitchType == 3;
    const auto generate = [&](const char* prefix, qint32 ConnectorCounts::*count) {
        for (const ConnectorCounts& c : connectors_) {
            for (qint32 j = 1; j <= c.*count; ++j) {
                const QString name = QString::fromLatin1(prefix) + QString::number(j);
                if (!add(c.name, name, ownCommons ? name + u'-' : QStringLiteral("COM"))) return;
            }
        }
    };
    generate("W0", &ConnectorCounts::wed);
    generate("P0", &ConnectorCounts::pol);
    for (QString line : dlb) {
        SplitFields(line, fields_, false);
        // A switch line has a layout of its own, not the PID file's: the connector first, the
        // switch's name third and its common fourth.
        if (!add(fields_[0], fields_[2], fields_[3])) break;
    }
}

QString NetlistReader::FixturePin(const QString& connector, const QString& pin) {
    if (import_.SwitchType == 2) {
        if (pin == u"WED" || pin == u"POL" || pin == u"COM") {
            if (commonsLeft_.removeOne(connector)) return QStringLiteral("COM");
            return QStringLiteral("OLD-") + pin;
        }
    } else if (import_.SwitchType == 3 && pin.size() == 3) {
        if (pin.startsWith(QStringLiteral("WC"))) return QStringLiteral("W0") + pin[2] + u'-';
        if (pin.startsWith(QStringLiteral("PC"))) return QStringLiteral("P0") + pin[2] + u'-';
    }
    return pin;
}

void NetlistReader::Run() {
    netlist_.netlistType = NetlistType::Wiring;
    SystemPath bft = Member(".bft");
    const SystemPath wep = Member(".wep");
    bool listed = true;
    if (IsFileAt(wep)) {
        // The converter writes its list beside its input, under the input's own name.
        bft = wep.Parent().Join(wep.BaseName() + QStringLiteral(".bft"));
        listed = RunConverter(wep, bft);
        if (!import_.Refusal.isEmpty()) return;
    }
    if (listed) ReadConnectors(bft);
    ReadSwitches();
    for (const ConnectorCounts& c : connectors_) commonsLeft_.append(c.name);

    // The rows of a member whose number fields hold whole numbers; a line of the connections
    // or wires holds no number.
    const auto asRead = [](RowCells&, bool numbers) { return numbers; };
    ReadMember(Member(".bar"), 2, *netlist_.GroupTable, QStringLiteral("Group"), asRead);
    if (!ReadMember(Member(".asn"), 3, *netlist_.FixtureTable, QStringLiteral("Fixture"),
                    [&](RowCells& cells, bool) {
                        using T = CFixtureTable;
                        cells[T::colPin] =
                            Variant(FixturePin(cells.Text(T::colConnector), cells.Text(T::colPin)));
                        return true;
                    })) {
        ++import_.RetryCount;
    }
    // A netlist with wires, splices, pins or components is no group-only netlist.
    const auto opened = [&](bool read) {
        if (read) import_.Group = false;
    };
    opened(ReadMember(Member(".cir"), 5, *netlist_.WireTable, QStringLiteral("Wire"), asRead));
    opened(ReadMember(Member(".spl"), 6, *netlist_.SpliceTable, QStringLiteral("Splice"), asRead));
    opened(ReadMember(Member(".end"), 7, *netlist_.PinTable, QStringLiteral("Pin"),
                      [](RowCells& cells, bool) {
                          if (cells.Text(CPinTable::colWire) == u"*UNC*") {
                              cells[CPinTable::colWire] = Variant(QStringLiteral("(none)"));
                          }
                          return true;
                      }));
    opened(ReadMember(Member(".dev"), 9, *netlist_.ComponentTable, QStringLiteral("Component"),
                      [](RowCells& cells, bool numbers) {
                          static const QHash<QString, QString> kDevices = {
                              {"DIOM", "DIODE"},     {"RESM", "RESISTOR"}, {"PCAP", "P_CAPACITOR"},
                              {"KEL", "K_RESISTOR"}, {"UNET", "UNET"},     {"CAP", "CAPACITOR"}};
                          const QString type = cells.Text(CComponentTable::colType);
                          cells[CComponentTable::colType] = Variant(kDevices.value(type, type));
                          return numbers;
                      }));
    ReadMember(Member(".rev"), -1, *netlist_.ReverseTable, QStringLiteral("Reversible"), asRead);
}

}  // namespace

void ImportNetlistFiles(OldArchiveImport& import, const SystemPath& folder, const QString& title) {
    if (!import.Into().CurrentNetlist()) return;
    NetlistReader(import, folder, title).Run();
}
