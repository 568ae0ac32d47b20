#include "document/PidSectionReader.h"

#include <QLocale>
#include <algorithm>

#include "document/DocumentFormatError.h"
#include "document/DocumentRollback.h"
#include "document/IImportDecisions.h"
#include "document/modPidImport.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/TableDescription.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"

namespace {

// Rows a section may bring, by the table it fills.
constexpr int16_t kRowsPerSection = 5000;
constexpr int16_t kColorRows = 129;
constexpr int16_t kSequenceRows = 1025;
constexpr int16_t kMessageRows = 1025;
constexpr int16_t kTestParameterRows = 15;
// Netlists a document holds besides MAIN: its directory's row count is 16-bit.
constexpr int kMaxNetlists = 32767;

// The field on the PID line of column `column` of table class T.
template <class T>
int Pid(int column) {
    return TableDescription::Of(T::kKind).PidField(column);
}

}  // namespace

PidSectionReader::PidSectionReader(Document& document, QByteArray bytes, DocumentRollback& rollback,
                                   IImportDecisions& decisions,
                                   RowLimitRefusals::Gathering& refusals, bool privilegeMode)
    : document_(document),
      lines_(std::move(bytes)),
      rollback_(rollback),
      decisions_(decisions),
      refusals_(refusals),
      privilegeMode_(privilegeMode),
      netlistsBefore_(document.HasNetlists()
                          ? document.Netlists().Count() - (document.MainNetlist() ? 1 : 0)
                          : 0) {}

CNetList& PidSectionReader::Main() const {
    if (!document_.MainNetlist()) Fail();
    return *document_.MainNetlist();
}

CNetList& PidSectionReader::Current() const {
    if (!document_.CurrentNetlist()) Fail();
    return *document_.CurrentNetlist();
}

RowCells PidSectionReader::LineCells(TableKind kind, std::initializer_list<int> own) {
    RowCells cells;
    for (const TableColumn& column : TableDescription::Of(kind).columns) {
        if (column.pidField == 0 || std::find(own.begin(), own.end(), column.column) != own.end()) {
            continue;
        }
        switch (column.pidKind) {
            case 'n':
                cells[column.column] = column.fieldKind == 'd'
                                           ? Variant(lines_.Real(column.pidField))
                                           : Variant(lines_.Whole(column.pidField));
                break;
            case 'c': {
                // "---" is no colour, and so is no field for one that older lines lack (a
                // stripe).
                QString colour = lines_.Field(column.pidField);
                if (colour == QLatin1String("---") ||
                    (column.sinceVersion > 1 && colour.isEmpty())) {
                    colour = QStringLiteral("(none)");
                }
                cells[column.column] = Variant(std::move(colour));
                break;
            }
            default:
                cells[column.column] = Variant(lines_.Field(column.pidField));
                break;
        }
    }
    return cells;
}

void PidSectionReader::SetParamOne(const char* name) const {
    document_.ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(1)));
}

// Empties the table (its rows kept aside until the import ends), fills it from the section's
// data lines with `add(row)` (true when a row was stored), at most `rows` rows, and cuts it to
// the rows filled. The row counter advances on every line, or only when a row was stored. The
// section's lines are counted first and the table sized to them once, so a short section does
// not make and clear thousands of empty rows and a long one is not copied as it grows.
template <class Add>
void PidSectionReader::FillTable(CTable& table, int16_t rows, bool advanceAlways, Add add) {
    rollback_.KeepTable(table);
    if (!table.ReDimGrid(0, table.gridColumns)) Fail();
    const qsizetype lines = std::min<qsizetype>(rows, lines_.DataLinesAhead());
    if (!table.ReDimGrid(int16_t(lines), table.gridColumns)) Fail();
    int row = 1;
    while (lines_.HasLinesLeft() && lines_.ReadPidLine()) {
        if (row > rows) {
            lines_.FailLine(
                QStringLiteral("is one row more than the %1 this table holds").arg(rows));
        }
        const bool stored = add(int16_t(row));
        if (advanceAlways || stored) ++row;
    }
    table.ReDimGrid(int16_t(row - 1), table.gridColumns);
}

bool PidSectionReader::Run() {
    // Data lines before the first header or comment line are not read.
    for (;;) {
        if (!lines_.HasLinesLeft()) return false;
        if (!lines_.ReadPidLine()) break;
    }
    if (!lines_.HasLinesLeft()) return false;

    while (lines_.HasLinesLeft()) {
        lines_.step = lines_.BufferText();
        const qsizetype handledAt = lines_.LinesRead();
        HandleHeaderLine();
        // A comment, a skipped section or an unrecognised one has read nothing yet.
        if (lines_.LinesRead() == handledAt && lines_.HasLinesLeft()) lines_.ReadPidLine();
        while (lines_.HasLinesLeft() && lines_.LastWasData()) lines_.ReadPidLine();
    }
    return true;
}

void PidSectionReader::HandleHeaderLine() {
    switch (PidSectionOf(lines_.BufferText())) {
        case PidSection::Netlist:
            return ReadNetlist();
        case PidSection::Header:
            return ReadHeader();
        case PidSection::Properties:
            return ReadProperties();
        case PidSection::WireColor:
            return ReadWireColors();
        case PidSection::Wires:
            return ReadWires();
        case PidSection::Pins:
            return ReadPins();
        case PidSection::Splices:
            return ReadSplices();
        case PidSection::Components:
            return ReadComponents();
        case PidSection::Reversible:
            return ReadReversibles();
        case PidSection::Groups:
            return ReadGroups();
        case PidSection::Connectors:
            return ReadConnectors();
        case PidSection::Fixture:
            return ReadFixture();
        case PidSection::Sequence:
            return ReadSequence();
        case PidSection::Messages:
            return ReadMessages();
        case PidSection::TestParameters:
            return ReadTestParameters();
        case PidSection::Switches:
            return ReadSwitches();
        case PidSection::Nets:
            return ReadNets();
        case PidSection::End:
            return ReadEnd();
        case PidSection::Unrecognised:
            break;
    }
    // A comment line: its data lines are dropped by the caller.
    if (PidLineKindOf(lines_.Buffer()) == PidLineKind::Comment) return;
    // A section of no known name is passed only when the caller says so; stopping takes nothing
    // of the file.
    if (!decisions_.GoOnPastUnknownSection(lines_.BufferText())) {
        throw DocumentFormatError::Stopped();
    }
}

void PidSectionReader::SelectExisting(QString& name) {
    const Expected<void> selected = SelectNetlist(document_, name);
    if (selected) return;
    MessageReport report;
    report.Tell(selected.Error());
    decisions_.Tell(report);
    Fail();
}

void PidSectionReader::ReadNetlist() {
    if (!lines_.ReadPidLine()) return;
    if (lines_.Field(1).toUpper() == QLatin1String("MAIN")) {
        // MAIN's block fills MAIN.
        QString main = QStringLiteral("MAIN");
        SelectExisting(main);
        return;
    }
    QString name = lines_.BufferText();
    // Blanks and tabs around the name are no part of it.
    {
        qsizetype start = 0;
        qsizetype end = name.size();
        while (start < end &&
               (name.at(start) == QLatin1Char(' ') || name.at(start) == QLatin1Char('\t')))
            ++start;
        while (end > start &&
               (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('\t')))
            --end;
        name = name.mid(start, end - start).toUpper();
    }
    const bool manual = name == kManualNetlistName;
    if (NetlistNameTaken(name)) {
        // The block belongs to the netlist of that name, which the document already holds
        // (whatever name the document gave it: nothing new is named here).
        QString selected = name;
        SelectExisting(selected);
    } else {
        // A new tab: its name passes the rules of a typed one.
        const QString problem = manual ? QString() : NetlistNameProblem(name);
        if (!problem.isEmpty()) {
            throw DocumentFormatError::Refused(
                QStringLiteral("Netlist name \"") + CutForBox(name) +
                QStringLiteral("\" in the PID file is not allowed.\r\n") + problem);
        }
        QString added = name;
        if (document_.Netlists().Count() > kMaxNetlists) {
            const QLocale english(QLocale::English);
            // Full before the import, or made full by the file's own netlists.
            const QString cause =
                netlistsBefore_ >= kMaxNetlists
                    ? QStringLiteral(
                          "The document already holds %1 netlists besides MAIN, the most a "
                          "document can hold, so the netlist \"%2\" of the file cannot be "
                          "added.\nNothing of the file was imported: delete netlists the "
                          "document no longer needs, or import the file into a new document.")
                          .arg(english.toString(kMaxNetlists), CutForBox(name))
                    : QStringLiteral(
                          "The file names more new netlists than the document can take: a "
                          "document holds at most %1 netlists besides MAIN, and this one held %2 "
                          "before the import, so the netlist \"%3\" of the file cannot be "
                          "added.\nNothing of the file was imported: split the file so that "
                          "each part names fewer netlists, and import the parts into separate "
                          "documents.")
                          .arg(english.toString(kMaxNetlists), english.toString(netlistsBefore_),
                               CutForBox(name));
            throw DocumentFormatError::AtStep(DocumentFormatError::Kind::PidReadFailure, QString(),
                                              QStringLiteral("too many netlists"))
                .Because(cause);
        }
        if (!AddNetlist(document_, added)) Fail();
        netlistNames_->insert(added.toUpper());
    }
    if (manual) {
        rollback_.KeepNetlistType(Current());
        Current().netlistType = NetlistType::Manual;
        SetParamOne("ManualNet");
    }
}

bool PidSectionReader::NetlistNameTaken(const QString& upperName) {
    if (!netlistNames_) {
        netlistNames_.emplace();
        for (const std::shared_ptr<CNetList>& netlist : document_.Netlists()) {
            if (netlist) netlistNames_->insert(netlist->NetlistName().toUpper());
        }
    }
    return netlistNames_->contains(upperName);
}

void PidSectionReader::ReadHeader() {
    CMessageTable& messages = Table(Main().MessageTable);
    FillTable(messages, kRowsPerSection, true, [&](int16_t row) {
        RowCells cells;
        cells[CMessageTable::colNumber] = Variant(int16_t(100 + row));
        cells[CMessageTable::colMessage] = Variant(lines_.Line());
        return messages.AddRow(row, cells, &refusals_);
    });
}

void PidSectionReader::ReadProperties() {
    CParamList& params = document_.ParamList();
    while (lines_.HasLinesLeft() && lines_.ReadPidLine()) {
        const QString name = lines_.Field(1);
        if (!params.IsParam(name, false)) continue;
        CParameter* param = params.CurrentParam();
        if (!param || param->PType != CParameter::Document) continue;
        // The restrictions an administrator set on the options stay outside privilege mode.
        if (CParamList::IsOptionRestriction(name) && !privilegeMode_) {
            bool ok = false;
            const double present = param->Value.ToDouble(&ok);
            if (Variant::IsNumericText(lines_.Field(2)) && (!ok || present != lines_.Whole(2))) {
                keptRestrictions_ << param->Name;
            }
            continue;
        }
        switch (param->dataType) {
            case CParameter::BooleanType: {
                bool value = false;
                if (!PidBoolean(lines_.Field(2), value)) {
                    lines_.FailLine(lines_.Quoted(2) +
                                    QStringLiteral(" is not True, False or a number"));
                }
                param->Value = Variant(value);
                break;
            }
            case CParameter::WholeType: {
                // A value that is no number leaves the parameter as it is.
                if (!Variant::IsNumericText(lines_.Field(2))) break;
                param->Value = Variant(lines_.Whole(2));
                break;
            }
            case CParameter::RealType:
                param->Value = Variant(lines_.Real(2));
                break;
            default:
                param->Value = Variant(Trim(lines_.Line().mid(name.size())));
                break;
        }
    }
}

void PidSectionReader::ReadWireColors() {
    CColorTable& colors = Table(Main().ColorTable);
    FillTable(colors, kColorRows, false, [&](int16_t row) {
        return colors.AddRow(row, LineCells(TableKind::Colors), &refusals_);
    });
}

void PidSectionReader::ReadWires() {
    CWireTable& wires = Table(Current().WireTable);
    FillTable(wires, kRowsPerSection, true,
              [&](int16_t row) { return wires.AddRow(row, LineCells(TableKind::Wires)); });
}

void PidSectionReader::ReadPins() {
    CPinTable& pins = Table(Current().PinTable);
    // Every data line of the section is a row: row n is the line n after the header.
    pins_.Track(pins, Current(), lines_.step, lines_.LinesRead());
    FillTable(pins, kRowsPerSection, true, [&](int16_t row) {
        using T = CPinTable;
        RowCells cells = LineCells(TableKind::Pins);
        if (cells.Text(T::colWire) == QLatin1String("*UNC*")) {
            cells[T::colWire] = Variant(QStringLiteral("(none)"));
        }
        return pins.AddRow(row, cells);
    });
}

void PidSectionReader::ReadSplices() {
    CSpliceTable& splices = Table(Current().SpliceTable);
    FillTable(splices, kRowsPerSection, true,
              [&](int16_t row) { return splices.AddRow(row, LineCells(TableKind::Splices)); });
}

void PidSectionReader::ReadComponents() {
    CComponentTable& components = Table(Current().ComponentTable);
    FillTable(components, kRowsPerSection, true, [&](int16_t row) {
        using T = CComponentTable;
        RowCells cells = LineCells(TableKind::Components);
        QString type = cells.Text(T::colType).toUpper();
        if (type == QLatin1String("DIOM")) type = QStringLiteral("DIODE");
        if (type == QLatin1String("RESM")) type = QStringLiteral("RESISTOR");
        cells[T::colType] = Variant(std::move(type));
        return components.AddRow(row, cells);
    });
}

void PidSectionReader::ReadReversibles() {
    CReverseTable& pairs = Table(Current().ReverseTable);
    FillTable(pairs, kRowsPerSection, true,
              [&](int16_t row) { return pairs.AddRow(row, LineCells(TableKind::Reversible)); });
}

void PidSectionReader::ReadGroups() {
    CGroupTable& groups = Table(Current().GroupTable);
    FillTable(groups, kRowsPerSection, true,
              [&](int16_t row) { return groups.AddRow(row, LineCells(TableKind::Groups)); });
}

void PidSectionReader::ReadConnectors() {
    CConnectorTable& connectors = Table(Current().ConnectorTable);
    FillTable(connectors, kRowsPerSection, true, [&](int16_t row) {
        using T = CConnectorTable;
        // Lamp point: "-1" none, else board, hyphen, point, in the lamp board's field.
        int16_t board = 0;
        int16_t point = 0;
        const int lampField = Pid<T>(T::colLampBoard);
        const QString lamp = lines_.Field(lampField);
        if (lamp != QLatin1String("-1")) {
            SetParamOne("LampPin");
            const qsizetype hyphen = lamp.indexOf(QLatin1Char('-'));
            if (hyphen < 0 || !PidWholeNumber(lamp.left(hyphen), board) ||
                !PidWholeNumber(lamp.mid(hyphen + 1), point)) {
                lines_.FailLine(lines_.Quoted(lampField) +
                                QStringLiteral(" is no lamp point: board, hyphen and point "
                                               "(such as 1-5), or -1 for none"));
            }
        }
        QString grid;
        const int gridField = Pid<T>(T::colGrid);
        if (lines_.Field(gridField) != QLatin1String("-")) {
            grid = lines_.Field(gridField);
            SetParamOne("GridLocation");
        }
        // The switches are three counts from the switches' field on.
        const int switches = Pid<T>(T::colSwitches);
        const int sum = int(lines_.Whole(switches)) + int(lines_.Whole(switches + 1)) +
                        int(lines_.Whole(switches + 2));
        if (sum < -32768 || sum > 32767) {
            lines_.FailLine(QStringLiteral("gives more switches than a whole number holds"));
        }
        if (sum > 0) SetParamOne("Switches");
        RowCells cells =
            LineCells(TableKind::Connectors, {T::colSwitches, T::colLampBoard, T::colGrid});
        cells[T::colSwitches] = Variant(int16_t(sum));
        cells[T::colLampBoard] = Variant(board);
        cells[T::colLampPoint] = Variant(point);
        cells[T::colGrid] = Variant(std::move(grid));
        return connectors.AddRow(row, cells);
    });
}

void PidSectionReader::ReadFixture() {
    CFixtureTable& fixture = Table(Current().FixtureTable);
    FillTable(fixture, kRowsPerSection, false, [&](int16_t row) {
        using T = CFixtureTable;
        if (UTrim(lines_.Field(Pid<T>(T::colTestPoint))) == QLatin1String("MAIN")) {
            fixture.gridMain = true;
            return false;
        }
        if (!fixture.AddRow(row, LineCells(TableKind::Fixture))) {
            Fail();
        }
        return true;
    });
}

void PidSectionReader::ReadSequence() {
    CSequenceTable& sequence = Table(Main().SequenceTable);
    FillTable(sequence, kSequenceRows, false, [&](int16_t row) {
        RowCells cells = LineCells(TableKind::Sequence);
        cells[CSequenceTable::colVersion] = Variant(QStringLiteral("0"));
        return sequence.AddRow(row, cells, &refusals_);
    });
}

void PidSectionReader::ReadMessages() {
    CMessageTable& messages = Table(Main().MessageTable);
    FillTable(messages, kMessageRows, false, [&](int16_t row) {
        RowCells cells = LineCells(TableKind::Messages, {CMessageTable::colMessage});
        // The text follows the first blank (not a tab) of the trimmed line.
        const QString line = Trim(lines_.Line());
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        cells[CMessageTable::colMessage] = Variant(blank < 0 ? line : line.mid(blank + 1));
        return messages.AddRow(row, cells, &refusals_);
    });
}

void PidSectionReader::ReadTestParameters() {
    CTestParameterTable& params = Table(Main().TestParameterTable);
    rollback_.KeepTable(params);
    if (!params.ReDimGrid(0, params.gridColumns) ||
        !params.ReDimGrid(kTestParameterRows, params.gridColumns)) {
        Fail();
    }
    // A set the section does not name is there to be filled in, as in a new document: numbered,
    // its values 0 (empty values would hold the cursor in the window until they are filled).
    for (int16_t row = 1; row <= kTestParameterRows; ++row) {
        if (!params.AddRecord_v1(row, row, 0, 0, 0, 0, 0, 0)) Fail();
    }
    while (lines_.HasLinesLeft() && lines_.ReadPidLine()) {
        const int16_t number = lines_.Whole(1);
        if (number < 1 || number > kTestParameterRows) continue;
        RowCells cells = LineCells(TableKind::TestParameters);
        cells[CTestParameterTable::colIndex] = Variant(number);
        if (!params.AddRow(number, cells)) Fail();
    }
    // Every one of the 15 sets keeps its row, named or not.
    params.ReDimGrid(kTestParameterRows, params.gridColumns);
}

void PidSectionReader::ReadSwitches() {
    CSwitchesTable& switches = Table(Main().SwitchesTable);
    FillTable(switches, kRowsPerSection, true, [&](int16_t row) {
        SetParamOne("Switches");
        document_.Announcer().Announce(DocumentChange::Settings);
        return switches.AddRow(row, LineCells(TableKind::Switches));
    });
}

void PidSectionReader::ReadNets() {
    // Only a manual netlist takes code rows; elsewhere the lines are dropped.
    if (Current().netlistType == NetlistType::Wiring) return;
    CCodeTable& codes = Table(Current().CodeTable);
    FillTable(codes, kRowsPerSection, true, [&](int16_t row) {
        using T = CCodeTable;
        const QString netlist = lines_.Field(Pid<T>(T::colNetList));
        if (netlist == QLatin1String("-")) {
            lines_.FailLine(QStringLiteral("names no netlist (\"-\") in field 1"));
        }
        // Up to four parameter words, ending before the first that opens the comment.
        QString parameters;
        const int first = Pid<T>(T::colParameters);
        for (int n = first; n <= first + 3; ++n) {
            const QString word = lines_.Field(n);
            if (word.startsWith(QLatin1Char('\''))) break;
            if (n > first) parameters += QLatin1Char(' ');
            parameters += word;
        }
        const qsizetype quote = lines_.Buffer().indexOf('\'');
        const QString notes =
            quote < 0 ? QString() : Cp1252::Decode(lines_.Buffer().sliced(quote + 1));
        RowCells cells = LineCells(TableKind::Code, {T::colParameters, T::colNotes});
        cells[T::colParameters] = Variant(lines_.Stored(parameters));
        cells[T::colNotes] = Variant(lines_.Stored(notes));
        return codes.AddRow(row, cells);
    });
}

void PidSectionReader::ReadEnd() {
    lines_.step = QStringLiteral("End");
    // Nothing after the end line is read.
    lines_.SkipToEnd();
}
