#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

#include "document/ImportedPinCheck.h"
#include "document/PidLineReader.h"
#include "model/RowCells.h"
#include "model/RowLimitRefusals.h"
#include "model/TableKind.h"
#include "model/TableSlot.h"

class CNetList;
class CTable;
class Document;
class DocumentRollback;
class IImportDecisions;

// The sections of a PID file read into the document handed over: each header line picks the table
// its section fills (the netlist block picks or adds the netlist), and the section's data lines
// become that table's rows. Each table's rows are handed to the rollback before a section
// replaces them, so that a failure puts them back. Whether to go on past a header line that names
// no section is the caller's decision.
class PidSectionReader {
public:
    // The rows over a table's limit are counted in `refusals`; the file's option restrictions
    // are taken only in `privilegeMode`.
    PidSectionReader(Document& document, QByteArray bytes, DocumentRollback& rollback,
                     IImportDecisions& decisions, RowLimitRefusals::Gathering& refusals,
                     bool privilegeMode);
    PidSectionReader(const PidSectionReader&) = delete;
    PidSectionReader& operator=(const PidSectionReader&) = delete;

    // Reads every section; false when the file has no header line to start from. A failure
    // throws DocumentFormatError.
    bool Run();

    // The step in progress (the header line being read) for the failure message.
    const QString& Step() const { return lines_.step; }
    void SetStep(const QString& step) { lines_.step = step; }
    // The data line that the file stops inside, found before anything is read.
    PidLineReader::Cut FindCut() const { return lines_.FindCut(); }
    // The option restrictions the file gave other values, kept as they were.
    const QStringList& KeptRestrictions() const { return keptRestrictions_; }
    // The imported pin rows beyond their connector's pin count.
    QStringList PinsBeyondTheirConnector() const { return pins_.PinsBeyondTheirConnector(); }

private:
    void HandleHeaderLine();
    template <class Add>
    void FillTable(CTable& table, int16_t rows, bool advanceAlways, Add add);
    void ReadNetlist();
    void ReadHeader();
    void ReadProperties();
    void ReadWireColors();
    void ReadWires();
    void ReadPins();
    void ReadSplices();
    void ReadComponents();
    void ReadReversibles();
    void ReadGroups();
    void ReadConnectors();
    void ReadFixture();
    void ReadSequence();
    void ReadMessages();
    void ReadTestParameters();
    void ReadSwitches();
    void ReadNets();
    void ReadEnd();

    // The cells of the data line just read for a row of a table kind: each column from its field
    // on the line (TableColumn::pidField) by its kind there, but those in `own`, which the
    // section reads itself.
    RowCells LineCells(TableKind kind, std::initializer_list<int> own = {});

    [[noreturn]] static void Fail() { PidLineReader::Fail(); }
    // Makes the netlist of that name current; a name none carries is told, and the read fails.
    void SelectExisting(QString& name);
    CNetList& Main() const;
    CNetList& Current() const;
    // The parameter becomes 1.
    void SetParamOne(const char* name) const;
    template <class T>
    static T& Table(const TableSlot<T>& table) {
        if (!table || table->IsDestroyed()) Fail();
        return *table;
    }

    // Whether the document holds a netlist of the name, upper-cased (as NetlistNameExists
    // compares); the names are gathered once, not looked through for each netlist of the file.
    bool NetlistNameTaken(const QString& upperName);

    Document& document_;
    PidLineReader lines_;
    std::optional<QSet<QString>> netlistNames_;
    // Takes each table's rows before a section replaces them, so that a failure puts them back.
    DocumentRollback& rollback_;
    IImportDecisions& decisions_;
    RowLimitRefusals::Gathering& refusals_;
    bool privilegeMode_;
    ImportedPinCheck pins_;
    QStringList keptRestrictions_;
    // The netlists besides MAIN the document held before the import.
    int netlistsBefore_;
};
