/*
 * Turns the compiler's message lines into indented explanations that name rows of a netlist's
 * Pins, Connectors, Groups and Fixture tables. Explain matches each line against fixed texts and
 * patterns and hands it to an Explain method. These read indexes that Index and IndexGroups build
 * lazily, from the compile source's rows when there is one and from the table's own grid
 * otherwise. State carried from line to line (connectors already told, errors counted, stopped
 * wires by kind) lets later lines such as the phase summaries and Unreported refer back to earlier
 * ones. SetNetlist clears all of it and comes before a netlist's messages.
 */
#include "compile/CompileDiagnosis.h"

#include <QRegularExpression>

#include "compile/CompileSource.h"
#include "document/modFileCauses.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/ListedText.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/NativeFiles.h"

namespace {

const QString kIndent = QStringLiteral("    ");
const QString kAgain = QStringLiteral("Correct these rows in the Pins table, then compile again.");
// When the connector's own row may be what is wrong.
const QString kAgainOrConnector = QStringLiteral(
    "Correct these rows in the Pins table, or the connector in the Connectors table, then "
    "compile again.");

// Both parts are upper-cased so lookups ignore case. The unit-separator character keeps the parts
// apart: connector "A1" with pin "2" gives "A1\x1f2", and connector "A" with pin "12" gives
// "A\x1f12". Without it both would give "A12".
QString PinKey(const QString& connector, const QString& pin) {
    return connector.toUpper() + u'\x1f' + pin.toUpper();
}

// "a, b and c".
QString Listed(const QStringList& items) { return ListedWithMore(items, int(items.size())); }

// "1 pin", "12 pins".
QString Pins(long count) {
    return count == 1 ? QStringLiteral("1 pin") : QStringLiteral("%1 pins").arg(count);
}

// The wires a phase of the compile writes, by the kind its wiring messages name: what the phase's
// own error line is about.
struct WirePhase {
    QLatin1String line;  // the phase's error line
    QLatin1String kind;  // the kind its wiring messages end in
    QLatin1String one;   // what such a wire is, after its name
    QLatin1String many;  // the same after several names
};
// Explain compares a message with each line exactly. The kind is the key StoppedWire filed that
// phase's wires under, taken from the last word of an earlier "... to solve Net" or "... to output
// a Double" message.
constexpr WirePhase kWirePhases[] = {
    {QLatin1String("ERROR - Simple Nets"), QLatin1String("Net"),
     QLatin1String("which runs from one pin straight to another, was"),
     QLatin1String("each running from one pin straight to another, were")},
    {QLatin1String("ERROR - Double Chains"), QLatin1String("Double"),
     QLatin1String("which ends on a pin that holds more wires, was"),
     QLatin1String("each ending on a pin that holds more wires, were")},
};

// Each sentence becomes its own indented line ending in a newline. An empty list gives empty text,
// the same as a message with nothing to add.
QString Lines(const QStringList& sentences) {
    QString text;
    for (const QString& sentence : sentences) text += kIndent + sentence + u'\n';
    return text;
}

}  // namespace

// Drops every index and all state carried between messages, so the next message rebuilds from the
// new netlist's rows. errorsSeen_ returns to zero, so ExplainGroupOutput refers only to this
// netlist's errors. source_, access_, programFile_ and labelJob_ are left as they are.
void CompileDiagnosis::SetNetlist(const CNetList* netlist) {
    netlist_ = netlist;
    indexed_ = false;
    groupsIndexed_ = false;
    pins_.clear();
    byWire_.clear();
    byPin_.clear();
    connectors_.clear();
    byConnector_.clear();
    told_.clear();
    groups_.clear();
    groupsByPin_.clear();
    fixturePins_.clear();
    errorsSeen_ = 0;
    stoppedWires_.clear();
}

// When a compile source is set, its rows for the table are read instead of the table's own grid.
// Every index below reads through here.
const RecordArray& CompileDiagnosis::Rows(const CTable& table) const {
    return source_ ? source_->Rows(table) : table.gridarray;
}

// Builds at most once per netlist. With no netlist it builds nothing and does not set indexed_, so
// a later call after SetNetlist still indexes.
void CompileDiagnosis::Index() {
    if (indexed_ || !netlist_) return;
    indexed_ = true;
    if (const CPinTable* table = netlist_->PinTable.get()) {
        const RecordArray& grid = Rows(*table);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            PinRow pin{row, Trim(NullToString(grid.At(row, CPinTable::colConnector))),
                       Trim(NullToString(grid.At(row, CPinTable::colPin))),
                       Trim(NullToString(grid.At(row, CPinTable::colWire)))};
            // pins_.size() before the append is the index this row is about to take. Rows sharing
            // a wire, or sharing a connector and pin, end up in one list.
            byWire_[pin.wire].append(int(pins_.size()));
            byPin_[PinKey(pin.connector, pin.pin)].append(int(pins_.size()));
            pins_.append(std::move(pin));
        }
    }
    if (const CConnectorTable* table = netlist_->ConnectorTable.get()) {
        const RecordArray& grid = Rows(*table);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            ConnectorRow connector;
            connector.row = row;
            connector.name = Trim(NullToString(grid.At(row, CConnectorTable::colConnector)));
            VariantError error = VariantError::None;
            // A Pins Qty that does not read as a number leaves counted false. PinProblem,
            // ExplainOpenPins and Unreported then say nothing about that connector's count.
            connector.pins = grid.At(row, CConnectorTable::colPins).ToLong(&error);
            connector.counted = error == VariantError::None;
            const QString key = connector.name.toUpper();
            // A connector name given twice keeps its first row for lookups. Later rows stay in
            // connectors_, so Unreported still sees them.
            if (!byConnector_.contains(key)) byConnector_.insert(key, int(connectors_.size()));
            connectors_.append(std::move(connector));
        }
    }
}

// Only the group messages read the Groups and Fixture tables: most compiles meet none.
void CompileDiagnosis::IndexGroups() {
    // Index comes first because the group messages also walk byPin_, byWire_ and pins_.
    Index();
    if (groupsIndexed_ || !netlist_) return;
    groupsIndexed_ = true;
    if (const CGroupTable* table = netlist_->GroupTable.get()) {
        const RecordArray& grid = Rows(*table);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            GroupRow group{row, Trim(NullToString(grid.At(row, CGroupTable::colGroup))),
                           Trim(NullToString(grid.At(row, CGroupTable::colConnector))),
                           Trim(NullToString(grid.At(row, CGroupTable::colPin)))};
            groupsByPin_[PinKey(group.connector, group.pin)].append(int(groups_.size()));
            groups_.append(std::move(group));
        }
    }
    // A netlist whose fixture is linked to MAIN's is compiled with MAIN's.
    const CFixtureTable* fixture = netlist_->FixtureTable.get();
    // With gridMain set, MAIN's fixture rows are read, but only when the source can give MAIN.
    // Otherwise the netlist's own Fixture table is read.
    if (fixture && fixture->gridMain && source_ && source_->Main()) {
        fixture = source_->Main()->FixtureTable.get();
    }
    if (fixture) {
        const RecordArray& grid = Rows(*fixture);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            fixturePins_.insert(
                PinKey(Trim(NullToString(grid.At(row, CFixtureTable::colConnector))),
                       Trim(NullToString(grid.At(row, CFixtureTable::colPin)))));
        }
    }
}

// opening picks the capitalised form for the start of a sentence. Callers need a netlist set.
QString CompileDiagnosis::PinsTable(bool opening) const {
    return (opening ? QStringLiteral("The Pins table of netlist %1")
                    : QStringLiteral("the Pins table of netlist %1"))
        .arg(netlist_->NetlistName());
}

// Returns indented text to show under the message, or empty text when nothing can be added. The
// file, program-write, label-job and Sequence cases work without a netlist. Every case after them
// returns empty when no netlist is set.
QString CompileDiagnosis::Explain(const QString& message) {
    static const QRegularExpression output(
        QStringLiteral("^UNDEFINED TYPE - Can't open output "
                       "file:\\s+(.+)$"));
    static const QRegularExpression wire(
        QStringLiteral("^ERROR - Wire (.+) not found as a pair in Pins table to solve (\\w+)$"));
    static const QRegularExpression pin(
        QStringLiteral("^ERROR - Conn\\. (.+) Pin (.+) not found in Fix\\. table to output a "
                       "(\\w+)$"));
    static const QRegularExpression openPins(
        QStringLiteral("^ERROR - Conn\\. (.+) entries not found in Fix\\. table to output (\\d+) "
                       "Uncon\\. pins$"));

    QRegularExpressionMatch match = output.match(message);
    if (match.hasMatch()) {
        // A link, a folder, a pipe in the file's place: the control's next line says so.
        const SystemPath file(match.captured(1));
        if (IsLinkAt(file) || (PathExists(file) && !IsFileAt(file))) {
            return QString();
        }
        // The cause comes from the file access the diagnosis holds, asked about the very path the
        // message named.
        return kIndent + ProgramCause(access_, file) + u'\n';
    }
    // The control names neither the file nor the reason.
    if (message == QLatin1String("ERROR - Writing character to binary file") &&
        !programFile_.IsEmpty()) {
        return kIndent + ProgramCause(access_, programFile_) + u'\n';
    }

    // The control names neither the job nor its limit.
    if (message == QLatin1String("UNDEFINED TYPE - EJF input file too large") &&
        !labelJob_.IsEmpty()) {
        return Lines({QStringLiteral("The label job %1 is more than one label command takes: at "
                                     "most 98 lines of label data. Shorten the job in the label "
                                     "program, then compile again.")
                          .arg(labelJob_.Shown())});
    }

    if (message == QLatin1String("ERROR - Sequence Output")) {
        // Without a compile source MAIN is unknown, and nothing is added.
        const std::shared_ptr<CNetList> main = source_ ? source_->Main() : nullptr;
        if (!main || !main->SequenceTable) return QString();
        const RecordArray& sequence =
            source_ ? source_->Rows(*main->SequenceTable) : main->SequenceTable->gridarray;
        // Any step with a non-blank command means the Sequence is not empty, so the failure lies
        // elsewhere and nothing is added.
        for (int row = 1; row <= sequence.RowCount(); ++row) {
            if (!Trim(NullToString(sequence.At(row, CSequenceTable::colCommand))).isEmpty()) {
                return QString();
            }
        }
        return Lines({QStringLiteral(
            "MAIN's Sequence has no steps, so the program would test nothing. Open it with "
            "Sequence > Show (Ctrl+F12) and enter a first step, such as the command TEST with "
            "the parameter MAIN (a full test of the MAIN netlist), then compile again.")});
    }

    // All the messages below are about the netlist's own tables.
    if (!netlist_) return QString();
    // The compiler counts groups where it names the others: the group's own name is said.
    static const QRegularExpression groupPin(
        QStringLiteral("^ERROR - Conn\\. (.+) Pin (.+) not found in Fix\\. table to output "
                       "Group -?\\d+$"));
    match = groupPin.match(message);
    if (match.hasMatch()) {
        // A group pin counts as an error seen, so a later Connector Output line can point back to
        // it.
        ++errorsSeen_;
        return ExplainGroupPin(match.captured(1), match.captured(2));
    }
    if (message == QLatin1String("WARNING - All pins have not been assigned to Fixture pins")) {
        return ExplainUnassignedPins();
    }
    // The phase lines and Connector Output return before the count at the next step. errorsSeen_
    // therefore counts the errors that may have stopped them, never these summaries.
    if (message == QLatin1String("ERROR - Connector Output")) return ExplainGroupOutput();
    for (const WirePhase& phase : kWirePhases) {
        if (message == phase.line) return ExplainWirePhase(phase.kind, phase.one, phase.many);
    }
    static const QRegularExpression groupLoop(
        QStringLiteral("^WARNING - Loopback occured while solving Group (.+) at Conn\\. (.+) Pin "
                       "(.+)$"));
    match = groupLoop.match(message);
    if (match.hasMatch()) {
        return ExplainGroupLoop(match.captured(1), match.captured(2), match.captured(3));
    }
    // Every other ERROR line is counted, even one that no pattern below explains.
    if (message.startsWith(QLatin1String("ERROR - "))) ++errorsSeen_;
    match = wire.match(message);
    if (match.hasMatch()) {
        // captured(2) is the phase kind and captured(1) the wire. The wire is noted so the phase
        // line can name it later.
        StoppedWire(match.captured(2), match.captured(1));
        return ExplainWire(match.captured(1));
    }
    match = pin.match(message);
    if (match.hasMatch()) {
        Index();
        // A pin message names no wire, so every wire on that pin is noted as stopped under the
        // message's kind.
        for (int i : byPin_.value(PinKey(match.captured(1), match.captured(2)))) {
            StoppedWire(match.captured(3), pins_[i].wire);
        }
        return ExplainPin(match.captured(1), match.captured(2));
    }
    match = openPins.match(message);
    if (match.hasMatch()) return ExplainOpenPins(match.captured(1), match.captured(2).toInt());
    return QString();
}

// Gives the first connector-side reason a Pins row can fail, or empty text. The reasons are: the
// connector is missing from the Connectors table; its counted Pins Qty is zero or less (noted in
// told_ so Unreported does not repeat it); or a whole pin number lies outside 1 to Pins Qty. For
// example, Pins Qty 12 with pin "14" is beyond the 12 pins, while a pin named "A3" is no whole
// number and passes.
QString CompileDiagnosis::PinProblem(const PinRow& end) {
    const auto it = byConnector_.constFind(end.connector.toUpper());
    if (it == byConnector_.constEnd()) {
        return QStringLiteral("%1 is not in the Connectors table.").arg(end.connector);
    }
    const ConnectorRow& connector = connectors_[*it];
    if (!connector.counted) return QString();
    if (connector.pins <= 0) {
        told_.insert(end.connector.toUpper());
        return QStringLiteral("%1 has no pins (Pins Qty %2 in the Connectors table, row %3).")
            .arg(end.connector)
            .arg(connector.pins)
            .arg(connector.row);
    }
    bool whole = false;
    const long number = end.pin.toLong(&whole);
    if (whole && (number < 1 || number > connector.pins)) {
        return QStringLiteral("Pin %1 is beyond the %2 of %3 (Connectors table, row %4).")
            .arg(end.pin, Pins(connector.pins), end.connector, QString::number(connector.row));
    }
    return QString();
}

// Lists the other rows on the same connector and pin whose wire differs. The row itself, and any
// repeat of its own wire, are skipped.
QStringList CompileDiagnosis::OthersOnPin(const PinRow& end) const {
    QStringList others;
    for (int i : byPin_.value(PinKey(end.connector, end.pin))) {
        const PinRow& other = pins_[i];
        if (other.wire == end.wire) continue;
        others << QStringLiteral("wire %1 (row %2)").arg(other.wire).arg(other.row);
    }
    return others;
}

// Lists each end the Pins table gives the wire, with its connector problem and any other wire
// sharing its pin. The first sentence is chosen by the number of ends: none, one, two, or more
// (three ends gives "has 3 ends ..., where a wire has two"). The closing advice names the
// Connectors table only when some end had a connector problem.
QString CompileDiagnosis::ExplainWire(const QString& wire) {
    Index();
    QStringList ends;
    QStringList problems;
    bool connectorProblem = false;
    for (int i : byWire_.value(wire)) {
        const PinRow& end = pins_[i];
        ends << QStringLiteral("%1 pin %2 (row %3)").arg(end.connector, end.pin).arg(end.row);
        const QString problem = PinProblem(end);
        if (!problem.isEmpty()) {
            problems << problem;
            connectorProblem = true;
        }
        const QStringList others = OthersOnPin(end);
        if (!others.isEmpty()) {
            problems << QStringLiteral("Pin %1 of %2 also holds %3: two wires on one pin.")
                            .arg(end.pin, end.connector, Listed(others));
        }
    }
    QString first;
    switch (ends.size()) {
        case 0:
            first = QStringLiteral("Wire %1 has no end in %2.").arg(wire, PinsTable());
            break;
        case 1:
            first = QStringLiteral("Wire %1 has one end only in %2: %3.")
                        .arg(wire, PinsTable(), ends.first());
            break;
        case 2:
            first = QStringLiteral("Wire %1 has its two ends in %2: %3.")
                        .arg(wire, PinsTable(), Listed(ends));
            break;
        default:
            first = QStringLiteral("Wire %1 has %2 ends in %3, where a wire has two: %4.")
                        .arg(wire)
                        .arg(ends.size())
                        .arg(PinsTable(), Listed(ends));
            break;
    }
    return Lines(QStringList{first} + problems +
                 QStringList{connectorProblem ? kAgainOrConnector : kAgain});
}

// Explains only when the pin has rows in the Pins table and its first row shows a connector
// problem. Otherwise it returns empty. Every wire on the pin is then listed.
QString CompileDiagnosis::ExplainPin(const QString& connector, const QString& pin) {
    Index();
    const QList<int> rows = byPin_.value(PinKey(connector, pin));
    if (rows.isEmpty()) return QString();
    const QString problem = PinProblem(pins_[rows.first()]);
    if (problem.isEmpty()) return QString();
    QStringList wires;
    for (int i : rows) {
        wires << QStringLiteral("wire %1 (row %2)").arg(pins_[i].wire).arg(pins_[i].row);
    }
    return Lines({problem,
                  QStringLiteral("%1 puts %2 on pin %3 of %4.")
                      .arg(PinsTable(true), Listed(wires), pin, connector),
                  kAgainOrConnector});
}

// given is Pins Qty less the number the compiler reports missing. Pins Qty 10 with 3 missing gives
// "only 7 of them a test point" and "the other 3 pins". Pins Qty 10 with 10 missing gives "none of
// them" and "the 10 pins". Pins Qty 1 with 1 missing gives "it no test point" and "the pin of". An
// unknown or uncounted connector gives empty text.
QString CompileDiagnosis::ExplainOpenPins(const QString& connector, int missing) {
    Index();
    const auto it = byConnector_.constFind(connector.toUpper());
    if (it == byConnector_.constEnd() || !connectors_[*it].counted) return QString();
    const ConnectorRow& row = connectors_[*it];
    const long given = row.pins - missing;
    QString gives;
    if (given > 0) {
        gives = QStringLiteral("only %1 of them a test point").arg(given);
    } else {
        gives = row.pins == 1 ? QStringLiteral("it no test point")
                              : QStringLiteral("none of them a test point");
    }
    QString give;
    if (missing == 1) {
        give = (given > 0 ? QStringLiteral("the other pin of %1 a test point")
                          : QStringLiteral("the pin of %1 a test point"))
                   .arg(connector);
    } else {
        give = (given > 0 ? QStringLiteral("the other %1 pins of %2 test points")
                          : QStringLiteral("the %1 pins of %2 test points"))
                   .arg(missing)
                   .arg(connector);
    }
    return Lines({QStringLiteral("%1 has %2 (Connectors table, row %3), and the Fixture table "
                                 "gives %4; the program tests each pin without a wire from its "
                                 "test point. Give %5 in the Fixture table (or with AutoGen), "
                                 "then compile again.")
                      .arg(connector, Pins(row.pins), QString::number(row.row), gives, give)});
}

// For each counted connector whose Pins Qty is zero or less and that PinProblem has not already
// told, lists the Pins rows using it (case ignored) and marks it told. A connector that no row
// uses is passed over. The result is empty without a netlist.
QString CompileDiagnosis::Unreported() {
    if (!netlist_) return QString();
    Index();
    QString text;
    for (const ConnectorRow& connector : std::as_const(connectors_)) {
        if (!connector.counted || connector.pins > 0) continue;
        if (told_.contains(connector.name.toUpper())) continue;
        QStringList used;
        for (const PinRow& pin : std::as_const(pins_)) {
            if (pin.connector.compare(connector.name, Qt::CaseInsensitive) != 0) continue;
            used << QStringLiteral("pin %1 (row %2)").arg(pin.pin).arg(pin.row);
        }
        if (used.isEmpty()) continue;
        told_.insert(connector.name.toUpper());
        text += Lines({QStringLiteral("Connector %1 has no pins (Pins Qty %2 in the Connectors "
                                      "table of netlist %3, row %4), yet %5 wires %6. Enter "
                                      "its number of pins in the Connectors table, then "
                                      "compile again.")
                           .arg(connector.name)
                           .arg(connector.pins)
                           .arg(netlist_->NetlistName())
                           .arg(connector.row)
                           .arg(PinsTable(), Listed(used))});
    }
    return text;
}

// fixturePins_ is filled only by IndexGroups, so every caller has indexed groups first.
bool CompileDiagnosis::HasFixtureRow(const QString& connector, const QString& pin) const {
    return fixturePins_.contains(PinKey(connector, pin));
}

// Walks breadth-first from the pin over wires. Each reached pin's rows give their wires, and each
// wire's rows give further pins. seen and wires stop revisits, so loops end, and empty wires are
// not followed. Each group met on any reached pin is kept once, by its upper-cased name. For
// example, pin P1 on wire W1 whose other end P2 is in group G finds G, though P1 itself is in no
// group.
QList<CompileDiagnosis::GroupRow> CompileDiagnosis::GroupsWiredTo(const QString& connector,
                                                                  const QString& pin) const {
    QList<GroupRow> found;
    QSet<QString> names;
    QSet<QString> seen{PinKey(connector, pin)};
    QList<QString> waiting{PinKey(connector, pin)};
    QSet<QString> wires;
    while (!waiting.isEmpty()) {
        const QString key = waiting.takeFirst();
        for (int g : groupsByPin_.value(key)) {
            const GroupRow& group = groups_[g];
            if (names.contains(group.name.toUpper())) continue;
            names.insert(group.name.toUpper());
            found.append(group);
        }
        for (int i : byPin_.value(key)) {
            const QString& wire = pins_[i].wire;
            if (wire.isEmpty() || wires.contains(wire)) continue;
            wires.insert(wire);
            for (int j : byWire_.value(wire)) {
                const QString next = PinKey(pins_[j].connector, pins_[j].pin);
                if (seen.contains(next)) continue;
                seen.insert(next);
                waiting.append(next);
            }
        }
    }
    // The first row of each group names it in the Groups table.
    for (GroupRow& group : found) {
        for (const GroupRow& row : std::as_const(groups_)) {
            if (row.name.compare(group.name, Qt::CaseInsensitive) == 0) {
                group.row = row.row;
                break;
            }
        }
    }
    return found;
}

// The group sentence comes first when the pin reaches any group. Then comes the connector problem
// of the pin's first Pins row if it has one, or else the missing Fixture row. A pin with both is
// told only the connector problem.
QString CompileDiagnosis::ExplainGroupPin(const QString& connector, const QString& pin) {
    IndexGroups();
    QStringList lines;
    const QList<GroupRow> groups = GroupsWiredTo(connector, pin);
    QStringList named;
    for (const GroupRow& group : groups) {
        named << QStringLiteral("%1 (row %2)").arg(group.name).arg(group.row);
    }
    if (!named.isEmpty()) {
        lines << QStringLiteral(
                     "The number after \"Group\" counts groups; it is no group's name. Pin %1 "
                     "of %2 is wired to %3 %4 of the Groups table of netlist %5.")
                     .arg(pin, connector,
                          named.size() == 1 ? QStringLiteral("group") : QStringLiteral("groups"),
                          ListedWithMore(named, 10), netlist_->NetlistName());
    }
    const QList<int> rows = byPin_.value(PinKey(connector, pin));
    const QString problem = rows.isEmpty() ? QString() : PinProblem(pins_[rows.first()]);
    if (!problem.isEmpty()) {
        lines << problem << kAgainOrConnector;
    } else if (!HasFixtureRow(connector, pin)) {
        lines << QStringLiteral(
                     "Pin %1 of %2 has no row in the Fixture table, so it has no test point: "
                     "give it one in the Fixture table (or with AutoGen), then compile again.")
                     .arg(pin, connector);
    }
    return Lines(lines);
}

// Lists every Pins row whose connector and pin have no Fixture row, so a pin used by two rows
// appears twice. The result is empty when every pin has a Fixture row.
QString CompileDiagnosis::ExplainUnassignedPins() {
    IndexGroups();
    QStringList unassigned;
    for (const PinRow& end : std::as_const(pins_)) {
        if (HasFixtureRow(end.connector, end.pin)) continue;
        unassigned << QStringLiteral("%1 pin %2 (row %3)").arg(end.connector, end.pin).arg(end.row);
    }
    if (unassigned.isEmpty()) return QString();
    const bool one = unassigned.size() == 1;
    return Lines({(one ? QStringLiteral("%1 pin of %2 has no row in the Fixture table, so no test "
                                        "point: %3. Give it a test point")
                       : QStringLiteral("%1 pins of %2 have no row in the Fixture table, so no "
                                        "test point: %3. Give them test points"))
                      .arg(unassigned.size())
                      .arg(PinsTable(), ListedWithMore(unassigned, 10)) +
                  QStringLiteral(" in the Fixture table (or with AutoGen), then compile again.")});
}

// Names each group once, keeping its first spelling with case ignored. The sentence points to the
// errors above only when errorsSeen_ has counted some since SetNetlist.
QString CompileDiagnosis::ExplainGroupOutput() {
    IndexGroups();
    QStringList names;
    for (const GroupRow& group : std::as_const(groups_)) {
        if (!names.contains(group.name, Qt::CaseInsensitive)) names << group.name;
    }
    if (names.isEmpty()) return QString();
    return Lines(
        {QStringLiteral("The groups of netlist %1 (%2 in its Groups table) were not "
                        "written into the program")
             .arg(netlist_->NetlistName(), ListedWithMore(names, 10)) +
         (errorsSeen_ > 0 ? QStringLiteral(": the errors above name the pins that stopped them.")
                          : QStringLiteral("."))});
}

// Keeps each wire once per kind, in the order first reported. Empty wire names are dropped.
void CompileDiagnosis::StoppedWire(const QString& kind, const QString& wire) {
    QStringList& wires = stoppedWires_[kind];
    if (!wire.isEmpty() && !wires.contains(wire)) wires << wire;
}

// Empty unless an earlier message noted a wire under this kind. The wording switches between one
// wire and several.
QString CompileDiagnosis::ExplainWirePhase(const QString& kind, const QString& one,
                                           const QString& many) {
    const QStringList wires = stoppedWires_.value(kind);
    if (wires.isEmpty()) return QString();
    const bool single = wires.size() == 1;
    return Lines({QStringLiteral("%1 %2 of netlist %3, %4 not written into the program: the "
                                 "errors above say what stopped %5.")
                      .arg(single ? QStringLiteral("Wire") : QStringLiteral("Wires"),
                           ListedWithMore(wires, 10), netlist_->NetlistName(), single ? one : many,
                           single ? QStringLiteral("it") : QStringLiteral("them"))});
}

// A pin counts as wired when any of its rows has a wire other than empty or "(none)".
bool CompileDiagnosis::Wired(const QString& connector, const QString& pin) const {
    for (int i : byPin_.value(PinKey(connector, pin))) {
        const QString& wire = pins_[i].wire;
        if (!wire.isEmpty() && wire != QLatin1String("(none)")) return true;
    }
    return false;
}

QString CompileDiagnosis::ExplainGroupLoop(const QString& group, const QString& connector,
                                           const QString& pin) {
    // Walks the Groups table in order and checks only the group's rows before the restart pin.
    // Names and pins are compared exactly here, as the message spells them. If the restart pin is
    // not among the group's rows, all of its rows are checked.
    IndexGroups();
    // The group's pins that come before the one its walk started again from and that have
    // neither a wire nor a test point: the walk stopped at each and started again, so it comes
    // back to them though no wire closes a loop.
    QStringList missing;
    for (const GroupRow& member : std::as_const(groups_)) {
        if (member.name != group) continue;
        if (member.connector == connector && member.pin == pin) break;
        if (Wired(member.connector, member.pin) || HasFixtureRow(member.connector, member.pin)) {
            continue;
        }
        missing << QStringLiteral("%1 pin %2 (row %3)")
                       .arg(member.connector, member.pin, QString::number(member.row));
    }
    if (missing.isEmpty()) return QString();
    const bool one = missing.size() == 1;
    return Lines({QStringLiteral("No wire makes this loop: %1 of group %2 in the Groups table of "
                                 "netlist %3 %4 neither a wire in the Pins table nor a row in the "
                                 "Fixture table, so no test point, and the compile took the group "
                                 "up again at %5 pin %6.")
                      .arg(ListedWithMore(missing, 10), group, netlist_->NetlistName(),
                           one ? QStringLiteral("has") : QStringLiteral("have"), connector, pin),
                  QStringLiteral("Give %1 in the Fixture table (or with AutoGen), then compile "
                                 "again.")
                      .arg(one ? QStringLiteral("that pin a test point")
                               : QStringLiteral("those pins test points"))});
}
