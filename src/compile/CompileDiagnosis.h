#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/SystemPath.h"

class CNetList;
class CTable;
class RecordArray;
class CompileSource;
class FileAccess;

// Second lines for the compiler's messages that do not say the cause, worked out from the
// document's own tables: why the program file could not be made or written, that MAIN's Sequence
// has no steps, that a label job holds more than a label command takes, where the wire or pin
// that a wiring message names sits in the Pins table and what is wrong with it, which group a
// message that counts groups means, which pins lack a test point, which wires a phase with errors
// left out, and which group pins without a test point made a group walk come back to a pin. The
// compiler's own lines, its listing and its program stay as it writes them.
class CompileDiagnosis final {
public:
    // Why a file could not be made, as `access` tells it.
    explicit CompileDiagnosis(const FileAccess& access) : access_(access) {}

    // The netlist whose tables the compile sends now (null while none is).
    void SetNetlist(const CNetList* netlist);
    // What the compile reads: a netlist's pins and connectors as it reads them.
    void SetSource(const CompileSource* source) { source_ = source; }
    // The program file the compile makes (empty while not known).
    void SetProgramFile(const SystemPath& path) { programFile_ = path; }
    // The label job the compile reads now (empty while it reads none).
    void SetLabelJob(const SystemPath& path) { labelJob_ = path; }
    // The lines for under the compiler's `message`, each ending in a line end; "" for none.
    QString Explain(const QString& message);
    // What the compile of the current netlist passes over without a word: connectors without
    // pins that the Pins table wires. "" for nothing.
    QString Unreported();

private:
    // One row of the Pins table, as its window shows it.
    struct PinRow {
        int row = 0;
        QString connector;
        QString pin;
        QString wire;
    };
    // One row of the Connectors table.
    struct ConnectorRow {
        int row = 0;
        QString name;
        bool counted = false;  // the Pins Qty reads as a number
        long pins = 0;
    };

    // One row of the Groups table.
    struct GroupRow {
        int row = 0;
        QString name;
        QString connector;
        QString pin;
    };

    // The Pins and Connectors tables; IndexGroups adds the Groups and Fixture tables.
    void Index();
    void IndexGroups();
    // A table's rows as the compile reads them.
    const RecordArray& Rows(const CTable& table) const;
    QString ExplainWire(const QString& wire);
    QString ExplainPin(const QString& connector, const QString& pin);
    // A connector with fewer rows in the Fixture table than its pins.
    QString ExplainOpenPins(const QString& connector, int missing);
    // A pin the group walk reached without a test point: the groups it is wired to, by name.
    QString ExplainGroupPin(const QString& connector, const QString& pin);
    // The Pins rows whose pin has no row in the Fixture table.
    QString ExplainUnassignedPins();
    // The groups whose walk stopped, by name, and where the rest is said.
    QString ExplainGroupOutput();
    // A phase of wires that ended with errors: the wires its wiring messages of `kind` named.
    // `one` and `many` say what such a wire is.
    QString ExplainWirePhase(const QString& kind, const QString& one, const QString& many);
    // Notes a wire a wiring message of `kind` ("Net", "Double") left out of the program.
    void StoppedWire(const QString& kind, const QString& wire);
    // A group walk that came back to a pin: the group's pins without wire or test point that
    // made it start again.
    QString ExplainGroupLoop(const QString& group, const QString& connector, const QString& pin);
    // Whether the Pins table puts a wire on the pin.
    bool Wired(const QString& connector, const QString& pin) const;
    // The groups a walk from the pin through the Pins table's wires reaches, each once, with
    // the first row that names it.
    QList<GroupRow> GroupsWiredTo(const QString& connector, const QString& pin) const;
    bool HasFixtureRow(const QString& connector, const QString& pin) const;
    // What is wrong with the pin of one row of the Pins table; "" when nothing is.
    QString PinProblem(const PinRow& end);
    // The other wires on the pin of `end`, as "wire W17 (row 4)".
    QStringList OthersOnPin(const PinRow& end) const;
    // "the Pins table of netlist MAIN"; capitalised to open a sentence.
    QString PinsTable(bool opening = false) const;

    const FileAccess& access_;
    const CNetList* netlist_ = nullptr;
    const CompileSource* source_ = nullptr;
    SystemPath programFile_;
    SystemPath labelJob_;
    bool indexed_ = false;
    bool groupsIndexed_ = false;
    QList<PinRow> pins_;
    QHash<QString, QList<int>> byWire_;  // wire -> indexes into pins_
    QHash<QString, QList<int>> byPin_;   // connector and pin, upper case -> indexes into pins_
    QList<ConnectorRow> connectors_;
    QHash<QString, int> byConnector_;  // upper case name -> index of its first row
    QSet<QString> told_;               // connectors whose want of pins a line has told
    QList<GroupRow> groups_;
    QHash<QString, QList<int>> groupsByPin_;    // connector and pin, upper case -> groups_
    QSet<QString> fixturePins_;                 // connector and pin, upper case
    int errorsSeen_ = 0;                        // error lines of the current netlist so far
    QHash<QString, QStringList> stoppedWires_;  // wiring kind -> wires its messages named
};
