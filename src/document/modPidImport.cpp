#include "document/modPidImport.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "document/DocumentFormatError.h"
#include "document/DocumentRollback.h"
#include "document/DocumentTextDecoder.h"
#include "document/modPidFormat.h"
#include "document/modSupportLoaders.h"
#include "document/modTokenizer.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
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
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/CaughtException.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Prompter.h"

namespace {

const QString kAbortTitle = QStringLiteral("Abort Operation");

// Rows a section may bring, by the table it fills.
constexpr int16_t kRowsPerSection = 5000;
constexpr int16_t kColorRows = 129;
constexpr int16_t kSequenceRows = 1025;
constexpr int16_t kMessageRows = 1025;
constexpr int16_t kTestParameterRows = 15;

// A run-time failure of the import, reported with the step text (which the border adds); a
// refusal (a netlist name the name rules refuse, a text the document cannot store) with its own
// text; the user's stop at an unrecognised section with no message.
[[noreturn]] void FailAt(const QString& why) {
    throw DocumentFormatError::AtStep(DocumentFormatError::Kind::PidReadFailure, QString(), why);
}

// The longest text a document stores (its length is a 16-bit count of bytes).
constexpr qsizetype kMaxStoredText = 0xFFFF;

// Whole-file reader state: the file's bytes and where the next line starts, the line buffer (a
// view of the bytes) and its fields, the step text. Lines and fields stay bytes in place until a
// section takes a field: only what is used becomes text, and a short field that repeats (a
// colour, a connector, a name in every netlist) is decoded once and shared.
class PidReader {
public:
    PidReader(QByteArray bytes, DocumentRollback& rollback)
        : bytes_(std::move(bytes)), firstNul_(bytes_.indexOf('\0')), rollback_(rollback) {}

    int16_t Run();

private:
    // --- lines and fields ---
    bool HasLinesLeft() const { return at_ < bytes_.size(); }
    // The data lines from the next line on, up to the next header or comment line.
    qsizetype DataLinesAhead() const;
    // Next line into the buffer. False for a header or comment line (fields unchanged); a data
    // line is split. Past the end, or a line of more than 31 fields, is a failure.
    bool ReadPidLine();
    // Field n (from 1) of the last data line; "" when the line has fewer. A field longer than a
    // document can store is refused.
    QString Field(int n);
    // The whole line as a stored text, refused when too long.
    QString Line() const {
        CheckStored(buffer_.size());
        return Cp1252::Decode(buffer_);
    }
    const QString& Stored(const QString& text) const {
        if (text.size() > kMaxStoredText) CheckStored(Cp1252::Encode(text).size());
        return text;
    }
    // Refuses a text of more bytes than a document can store.
    void CheckStored(qsizetype bytes) const;
    int16_t Whole(int n);
    double Real(int n);
    [[noreturn]] static void Fail() { FailAt(QStringLiteral("the line does not fit its section")); }
    // A failure at the line just read: `what` says what is wrong with it, under the failure's
    // headline, with the line's number and what the user can do.
    [[noreturn]] void FailLine(const QString& what) const;
    // 'has field 2, "x", which' for a cause line.
    QString Quoted(int n);

    // --- sections ---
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
    void AskUnrecognised();

    static CNetList& Main();
    static CNetList& Current();
    template <class T>
    static T& Table(const std::unique_ptr<T>& table) {
        if (!table || table->IsDestroyed()) Fail();
        return *table;
    }
    static void SetParamOne(const char* name) {
        State().ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(1)));
    }

    QByteArray bytes_;
    // Where the file's first NUL byte is (-1: none): the line holding it cannot be read.
    qsizetype firstNul_ = -1;
    // Takes each table's rows before a section replaces them, so that a failure puts them back.
    DocumentRollback& rollback_;
    qsizetype at_ = 0;    // where the next line starts
    qsizetype next_ = 0;  // lines read
    QByteArrayView buffer_;
    QByteArrayView dataLine_;  // the last data line, which fields_ splits
    PidFieldSpans fields_;
    DocumentTextDecoder texts_;
    // The kept text last taken for each field place: a field that repeats the one above it (a
    // connector's pins, a colour, a group's rows) needs no look-up.
    struct FieldSeen {
        const char* bytes = nullptr;
        qsizetype length = 0;
        std::uint32_t number = 0;
    };
    std::array<FieldSeen, kMaxPidFields> seen_;
    bool lastWasData_ = false;

    // The pins each [pins] section brought and where in the file, for the check of their pin
    // numbers once the connectors are read too.
    struct ImportedPins {
        CPinTable* table;
        CNetList* netlist;
        QString section;
        qsizetype headerLine;  // row n came from the line n after it
    };
    std::vector<ImportedPins> pins_;

public:
    // The pin rows this import brought whose pin number is beyond their connector's pin count,
    // one line each, with the section and line they came from.
    QStringList PinsBeyondTheirConnector() const;

    QString step = QStringLiteral("Opening");
    // A data line that the end of the file cut short (no line end and no "[end]" before it):
    // its number (0: none) and the section it was in. The rows before it are kept.
    qsizetype cutLine = 0;
    QString cutSection;
    // The option restrictions the file gave other values, kept as they were.
    QStringList keptRestrictions;
};

bool PidReader::ReadPidLine() {
    if (!HasLinesLeft()) Fail();
    const qsizetype start = at_;
    buffer_ = NextTextLine(bytes_, at_);
    ++next_;
    if (firstNul_ >= start && firstNul_ < start + buffer_.size()) {
        FailLine(
            QStringLiteral("holds a NUL byte (character 0), which no text line holds: the "
                           "file is damaged or is no PID file"));
    }
    if (PidLineKindOf(buffer_) != PidLineKind::Data) {
        lastWasData_ = false;
        return false;
    }
    if (at_ == bytes_.size() && start + buffer_.size() == at_) {
        // The file stops inside this line, without its line end or an "[end]" line before it:
        // what it holds may be cut anywhere, so it ends the section without a row.
        cutLine = next_;
        cutSection = step;
        lastWasData_ = false;
        return false;
    }
    lastWasData_ = true;
    dataLine_ = buffer_;
    if (!FindPidFields(buffer_, fields_)) FailLine(QStringLiteral("holds more than 31 fields"));
    return true;
}

void PidReader::FailLine(const QString& what) const {
    throw DocumentFormatError::AtStep(DocumentFormatError::Kind::PidReadFailure, QString(), what)
        .Because(QStringLiteral("Line %1 of the file %2.\nCorrect that line in a text editor and "
                                "import the file again; nothing of it was imported.")
                     .arg(next_)
                     .arg(what));
}

QString PidReader::Quoted(int n) {
    return QStringLiteral("has field %1, \"%2\", which").arg(n).arg(CutForBox(Field(n)));
}

QString PidReader::Field(int n) {
    if (n < 1 || n > fields_.count) return QString();
    const TextSpan& field = fields_.field[std::size_t(n - 1)];
    CheckStored(field.length);
    const char* bytes = dataLine_.data() + field.start;
    FieldSeen& seen = seen_[std::size_t(n - 1)];
    if (seen.number == 0 || seen.length != field.length ||
        !DocumentTextDecoder::SameBytes(seen.bytes, bytes, field.length)) {
        const std::uint32_t number = texts_.Find(bytes, field.length);
        if (number == 0) return Cp1252::Decode(QByteArrayView(bytes, field.length));
        seen = {bytes, field.length, number};
    }
    return texts_.Take(seen.number);
}

qsizetype PidReader::DataLinesAhead() const {
    qsizetype lines = 0;
    for (qsizetype at = at_; at < bytes_.size(); ++lines) {
        if (PidLineKindOf(NextTextLine(bytes_, at)) != PidLineKind::Data) break;
    }
    return lines;
}

void PidReader::CheckStored(qsizetype bytes) const {
    if (bytes > kMaxStoredText) {
        throw DocumentFormatError::Refused(
            QStringLiteral("Failure reading PID file at ") + CutForBox(step) +
            QStringLiteral("\r\nLine %1 holds a text longer than %2 bytes, which a "
                           "document cannot store.")
                .arg(next_)
                .arg(kMaxStoredText));
    }
}

int16_t PidReader::Whole(int n) {
    int16_t value = 0;
    if (!PidWholeNumber(Field(n), value)) {
        FailLine(Field(n).isEmpty()
                     ? QStringLiteral("has no field %1, which must be a whole number").arg(n)
                     : Quoted(n) + QStringLiteral(" is not a whole number from "
                                                  "-32768 to 32767"));
    }
    return value;
}

double PidReader::Real(int n) {
    double value = 0;
    if (!PidReal(Field(n), value)) {
        FailLine(Field(n).isEmpty()
                     ? QStringLiteral("has no field %1, which must be a number").arg(n)
                     : Quoted(n) + QStringLiteral(" is not a number"));
    }
    return value;
}

CNetList& PidReader::Main() {
    if (!State().MainNetlist) Fail();
    return *State().MainNetlist;
}

CNetList& PidReader::Current() {
    if (!State().CurrentNetlist) Fail();
    return *State().CurrentNetlist;
}

// Empties the table (its rows kept aside until the import ends), fills it from the section's
// data lines with `add(row)` (true when a row was stored), at most `rows` rows, and cuts it to
// the rows filled. The row counter advances on every line, or only when a row was stored. The
// section's lines are counted first and the table sized to them once, so a short section does
// not make and clear thousands of empty rows and a long one is not copied as it grows.
template <class Add>
void PidReader::FillTable(CTable& table, int16_t rows, bool advanceAlways, Add add) {
    rollback_.KeepTable(table);
    if (!table.ReDimGrid(0, table.gridColumns)) Fail();
    const qsizetype lines = std::min<qsizetype>(rows, DataLinesAhead());
    if (!table.ReDimGrid(int16_t(lines), table.gridColumns)) Fail();
    int row = 1;
    while (HasLinesLeft() && ReadPidLine()) {
        if (row > rows) {
            FailLine(QStringLiteral("is one row more than the %1 this table holds").arg(rows));
        }
        const bool stored = add(int16_t(row));
        if (advanceAlways || stored) ++row;
    }
    table.ReDimGrid(int16_t(row - 1), table.gridColumns);
}

int16_t PidReader::Run() {
    // Data lines before the first header or comment line are not read.
    for (;;) {
        if (!HasLinesLeft()) return -1;
        if (!ReadPidLine()) break;
    }
    if (!HasLinesLeft()) return -1;

    while (HasLinesLeft()) {
        step = Cp1252::Decode(buffer_);
        const qsizetype handledAt = next_;
        HandleHeaderLine();
        // A comment, a skipped section or an unrecognised one has read nothing yet.
        if (next_ == handledAt && HasLinesLeft()) ReadPidLine();
        while (HasLinesLeft() && lastWasData_) ReadPidLine();
    }
    return 6;
}

void PidReader::HandleHeaderLine() {
    switch (PidSectionOf(Cp1252::Decode(buffer_))) {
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
    if (PidLineKindOf(buffer_) == PidLineKind::Comment) return;
    AskUnrecognised();
}

void PidReader::AskUnrecognised() {
    const MsgResult answer = MsgBox(CutForBox(Cp1252::Decode(buffer_)) +
                                        QStringLiteral(" section header not recognized, continue?"),
                                    MsgButtons::OKCancel, MsgIcon::None, QStringLiteral("Warning"));
    if (answer != MsgResult::OK) throw DocumentFormatError::Stopped();
}

void PidReader::ReadNetlist() {
    if (!ReadPidLine()) return;
    if (Field(1).toUpper() == QLatin1String("MAIN")) {
        // MAIN's block fills MAIN.
        QString main = QStringLiteral("MAIN");
        if (!SelectNetlist(main)) Fail();
        return;
    }
    QString name = Cp1252::Decode(buffer_);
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
    if (NetlistNameExists(name)) {
        // The block belongs to the netlist of that name, which the document already holds
        // (whatever name the document gave it: nothing new is named here).
        QString selected = name;
        if (!SelectNetlist(selected)) Fail();
    } else {
        // A new tab: its name passes the rules of a typed one.
        const QString problem = manual ? QString() : NetlistNameProblem(name);
        if (!problem.isEmpty()) {
            throw DocumentFormatError::Refused(
                QStringLiteral("Netlist name \"") + CutForBox(name) +
                QStringLiteral("\" in the PID file is not allowed.\r\n") + problem);
        }
        QString added = name;
        if (!AddNetlist(added)) Fail();
    }
    if (manual) {
        rollback_.KeepNetlistType(Current());
        Current().netlistType = 1;
        SetParamOne("ManualNet");
    }
}

void PidReader::ReadHeader() {
    CMessageTable& messages = Table(Main().MessageTable);
    FillTable(messages, kRowsPerSection, true, [&](int16_t row) {
        return messages.AddRecord_v1(row, int16_t(100 + row), Line(), 0, 0);
    });
}

void PidReader::ReadProperties() {
    CParamList& params = State().ParamList();
    while (HasLinesLeft() && ReadPidLine()) {
        const QString name = Field(1);
        if (!params.IsParam(name, false)) continue;
        CParameter* param = params.CurrentParam();
        if (!param || param->PType != CParameter::Document) continue;
        // The restrictions an administrator set on the options stay outside privilege mode.
        if (CParamList::IsOptionRestriction(name) && !State().PrivilegeMode) {
            bool ok = false;
            const double present = param->Value.ToDouble(&ok);
            if (Variant::IsNumericText(Field(2)) && (!ok || present != Whole(2))) {
                keptRestrictions << param->Name;
            }
            continue;
        }
        switch (param->dataType) {
            case CParameter::BooleanType: {
                bool value = false;
                if (!PidBoolean(Field(2), value)) {
                    FailLine(Quoted(2) + QStringLiteral(" is not True, False or a number"));
                }
                param->Value = Variant(value);
                break;
            }
            case CParameter::WholeType: {
                // A value that is no number leaves the parameter as it is.
                if (!Variant::IsNumericText(Field(2))) break;
                param->Value = Variant(Whole(2));
                break;
            }
            case CParameter::RealType:
                param->Value = Variant(Real(2));
                break;
            default:
                param->Value = Variant(Trim(Line().mid(name.size())));
                break;
        }
    }
}

void PidReader::ReadWireColors() {
    CColorTable& colors = Table(Main().ColorTable);
    FillTable(colors, kColorRows, false, [&](int16_t row) {
        const int16_t number = Whole(2);
        return colors.AddRecord_v1(row, number, Field(1), 0, 0);
    });
}

// "---" and, for a stripe, an absent field mean no colour.
QString BaseColour(QString field) {
    if (field == QLatin1String("---")) return QStringLiteral("(none)");
    return field;
}
QString StripeColour(QString field) {
    if (field.isEmpty() || field == QLatin1String("---")) return QStringLiteral("(none)");
    return field;
}

void PidReader::ReadWires() {
    CWireTable& wires = Table(Current().WireTable);
    FillTable(wires, kRowsPerSection, true, [&](int16_t row) {
        return wires.AddRecord_v1(row, Field(1), BaseColour(Field(3)), 0, 0,
                                  StripeColour(Field(4)));
    });
}

void PidReader::ReadPins() {
    CPinTable& pins = Table(Current().PinTable);
    // A second section for the same table replaces the first one's rows, and their lines.
    std::erase_if(pins_, [&](const ImportedPins& imported) { return imported.table == &pins; });
    // Every data line of the section is a row: row n is the line n after the header.
    pins_.push_back({&pins, &Current(), step, next_});
    FillTable(pins, kRowsPerSection, true, [&](int16_t row) {
        QString wire = Field(3);
        if (wire == QLatin1String("*UNC*")) wire = QStringLiteral("(none)");
        return pins.AddRecord_v1(row, Field(1), Field(2), std::move(wire), 0, 0);
    });
}

void PidReader::ReadSplices() {
    CSpliceTable& splices = Table(Current().SpliceTable);
    FillTable(splices, kRowsPerSection, true,
              [&](int16_t row) { return splices.AddRecord_v1(row, Whole(1), Field(2), 0, 0); });
}

void PidReader::ReadComponents() {
    CComponentTable& components = Table(Current().ComponentTable);
    FillTable(components, kRowsPerSection, true, [&](int16_t row) {
        QString type = Field(1).toUpper();
        if (type == QLatin1String("DIOM")) type = QStringLiteral("DIODE");
        if (type == QLatin1String("RESM")) type = QStringLiteral("RESISTOR");
        const int16_t number = Whole(2);
        return components.AddRecord_v1(row, type, number, Field(3), Field(4), 0, 0, 0, Field(5), 0,
                                       0);
    });
}

void PidReader::ReadReversibles() {
    CReverseTable& pairs = Table(Current().ReverseTable);
    FillTable(pairs, kRowsPerSection, true, [&](int16_t row) {
        return pairs.AddRecord_v1(row, Whole(1), Field(2), Field(3), Field(4), Field(5), 0, 0);
    });
}

void PidReader::ReadGroups() {
    CGroupTable& groups = Table(Current().GroupTable);
    FillTable(groups, kRowsPerSection, true, [&](int16_t row) {
        return groups.AddRecord_v1(row, Field(1), Field(2), Field(3), BaseColour(Field(5)), 0, 0,
                                   StripeColour(Field(6)));
    });
}

void PidReader::ReadConnectors() {
    CConnectorTable& connectors = Table(Current().ConnectorTable);
    FillTable(connectors, kRowsPerSection, true, [&](int16_t row) {
        // Lamp point: "-1" none, else board, hyphen, point.
        int16_t board = 0;
        int16_t point = 0;
        const QString lamp = Field(8);
        if (lamp != QLatin1String("-1")) {
            SetParamOne("LampPin");
            const qsizetype hyphen = lamp.indexOf(QLatin1Char('-'));
            if (hyphen < 0 || !PidWholeNumber(lamp.left(hyphen), board) ||
                !PidWholeNumber(lamp.mid(hyphen + 1), point)) {
                FailLine(Quoted(8) + QStringLiteral(" is no lamp point: board, hyphen and point "
                                                    "(such as 1-5), or -1 for none"));
            }
        }
        QString grid;
        if (Field(6) != QLatin1String("-")) {
            grid = Field(6);
            SetParamOne("GridLocation");
        }
        const int sum = int(Whole(3)) + int(Whole(4)) + int(Whole(5));
        if (sum < -32768 || sum > 32767) {
            FailLine(QStringLiteral("gives more switches than a whole number holds"));
        }
        if (sum > 0) SetParamOne("Switches");
        const int16_t pins = Whole(2);
        return connectors.AddRecord_v1(row, Field(1), pins, int16_t(sum), board, point, grid, 0, 0);
    });
}

void PidReader::ReadFixture() {
    CFixtureTable& fixture = Table(Current().FixtureTable);
    FillTable(fixture, kRowsPerSection, false, [&](int16_t row) {
        if (UTrim(Field(1)) == QLatin1String("MAIN")) {
            fixture.gridMain = true;
            return false;
        }
        if (!fixture.AddRecord_v1(row, Field(1), Variant(Field(2)), Variant(Field(3)), 0, 0)) {
            Fail();
        }
        return true;
    });
}

void PidReader::ReadSequence() {
    CSequenceTable& sequence = Table(Main().SequenceTable);
    FillTable(sequence, kSequenceRows, false, [&](int16_t row) {
        const int16_t step = Whole(1);
        return sequence.AddRecord_v1(row, step, Field(2), Field(3), QString(), QStringLiteral("0"),
                                     0, 0);
    });
}

void PidReader::ReadMessages() {
    CMessageTable& messages = Table(Main().MessageTable);
    FillTable(messages, kMessageRows, false, [&](int16_t row) {
        const int16_t number = Whole(1);
        // The text follows the first blank (not a tab) of the trimmed line.
        const QString line = Trim(Line());
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString text = blank < 0 ? line : line.mid(blank + 1);
        return messages.AddRecord_v1(row, number, text, 0, 0);
    });
}

void PidReader::ReadTestParameters() {
    CTestParameterTable& params = Table(Main().TestParameterTable);
    rollback_.KeepTable(params);
    if (!params.ReDimGrid(0, params.gridColumns) ||
        !params.ReDimGrid(kTestParameterRows, params.gridColumns)) {
        Fail();
    }
    while (HasLinesLeft() && ReadPidLine()) {
        const int16_t number = Whole(1);
        if (number < 1 || number > kTestParameterRows) continue;
        const double drive = Real(2);
        const double sink = Real(3);
        const double threshold1 = Real(4);
        const double threshold2 = Real(5);
        if (!params.AddRecord_v1(number, number, drive, sink, threshold1, threshold2, 0, 0)) {
            Fail();
        }
    }
    // Every one of the 15 sets keeps its row, named or not.
    params.ReDimGrid(kTestParameterRows, params.gridColumns);
}

void PidReader::ReadSwitches() {
    CSwitchesTable& switches = Table(Main().SwitchesTable);
    FillTable(switches, kRowsPerSection, true, [&](int16_t row) {
        SetParamOne("Switches");
        State().MainWindow().UpdateTableMenu();
        return switches.AddRecord_v1(row, Field(1), Field(2), Field(3), 0, 0);
    });
}

void PidReader::ReadNets() {
    // Only a manual netlist takes code rows; elsewhere the lines are dropped.
    if (Current().netlistType == 0) return;
    CCodeTable& codes = Table(Current().CodeTable);
    FillTable(codes, kRowsPerSection, true, [&](int16_t row) {
        if (Field(1) == QLatin1String("-")) {
            FailLine(QStringLiteral("names no netlist (\"-\") in field 1"));
        }
        // Up to four parameter words, ending before the first that opens the comment.
        QString parameters;
        for (int n = 3; n <= 6; ++n) {
            const QString word = Field(n);
            if (word.startsWith(QLatin1Char('\''))) break;
            if (n > 3) parameters += QLatin1Char(' ');
            parameters += word;
        }
        const qsizetype quote = buffer_.indexOf('\'');
        const QString notes = quote < 0 ? QString() : Cp1252::Decode(buffer_.sliced(quote + 1));
        return codes.AddRecord_v1(row, Field(1), Field(2), Stored(parameters), Stored(notes), 0, 0);
    });
}

// A pin's number when it is written in digits alone (at most five), else 0: pins named otherwise
// ("A1") have no number to compare.
int32_t PinNumber(const Variant& cell) {
    const QString text = cell.IsString() ? QString() : PidLine::CellText(cell);
    const QStringView digits = cell.IsString() ? cell.StringView() : QStringView(text);
    if (digits.isEmpty() || digits.size() > 5) return 0;
    int32_t number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

QStringList PidReader::PinsBeyondTheirConnector() const {
    QStringList found;
    for (const ImportedPins& imported : pins_) {
        if (imported.table->IsDestroyed()) continue;
        const CConnectorTable* connectors = CTable::LiveTable<CConnectorTable>(imported.netlist);
        if (!connectors) continue;
        // Each connector's pin count, the first row of a name counting, as the Pins window
        // finds it; one pass, so a netlist of many connectors costs no search per pin.
        QHash<QString, int32_t> counts;
        int32_t fewest = 0;  // the smallest pin count above 0: no pin up to it is beyond
        const RecordArray& blocks = connectors->gridarray;
        for (int row = 1; row <= blocks.RowCount(); ++row) {
            const QString name = PidLine::CellText(blocks.At(row, CConnectorTable::colConnector));
            if (counts.contains(name)) continue;
            VariantError error = VariantError::None;
            const Variant& pins = blocks.At(row, CConnectorTable::colPins);
            const int32_t count = pins.IsEmpty() || pins.IsNull() ? 0 : pins.ToLong(&error);
            counts.insert(name, error == VariantError::None ? count : 0);
            if (error == VariantError::None && count > 0 && (fewest == 0 || count < fewest)) {
                fewest = count;
            }
        }
        if (fewest == 0) continue;
        const RecordArray& pins = imported.table->gridarray;
        const int rows = pins.RowCount();
        // The pins of a connector come one after another: its count is looked up once a run.
        QString connector;
        int32_t count = 0;
        bool looked = false;
        for (int row = 1; row <= rows; ++row) {
            const int32_t pin = PinNumber(pins.At(row, CPinTable::colPin));
            if (pin <= fewest) continue;
            const Variant& name = pins.At(row, CPinTable::colConnector);
            if (!looked || !name.IsString() || name.StringView() != connector) {
                connector = PidLine::CellText(name);
                count = counts.value(connector, 0);
                looked = true;
            }
            if (count <= 0 || pin <= count) continue;
            found << QStringLiteral("%1 line %2: pin %3 of %4, which has %5 pins.")
                         .arg(CutForBox(imported.section))
                         .arg(imported.headerLine + row)
                         .arg(pin)
                         .arg(CutForBox(connector))
                         .arg(count);
        }
    }
    return found;
}

void PidReader::ReadEnd() {
    step = QStringLiteral("End");
    // Nothing after the end line is read.
    at_ = bytes_.size();
    lastWasData_ = false;
}

// Shows the hourglass from the opening of the file and restores the normal pointer however the
// import ends.
class HourglassGuard {
public:
    void Show() {
        State().MainWindow().SetMousePointer(11);
        shown_ = true;
    }
    ~HourglassGuard() {
        if (shown_) State().MainWindow().SetMousePointer(0);
    }

private:
    bool shown_ = false;
};

// "Imported from .PID file on 3/14/2026 at 2:05 PM."
QString ImportNote() {
    const QDateTime now = Clock::Now();
    const QDate d = now.date();
    const QTime t = now.time();
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("Imported from .PID file on %1/%2/%3 at %4:%5 %6.")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year())
        .arg(h12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace

bool NetlistNameExists(const QString& name) {
    if (!State().HasNetlists()) return false;
    const QString wanted = name.toUpper();
    bool found = false;
    for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
        if (netlist && netlist->NetlistName().toUpper() == wanted) found = true;
    }
    return found;
}

bool LoadSupportLists() {
    try {
        if (LoadSystemSequenceList() == 7) return false;
        if (State().ComponentLibrary().IsEmpty() && !LoadDeviceList()) return false;
        if (State().MacroLibrary().IsEmpty() && !LoadMacroList()) return false;
        return true;
    } catch (...) {
        LogCaughtException("loading the support lists");
        return false;
    }
}

namespace {

// After an import that read the file: the rows it brought that the Pins window would refuse,
// and a file that stopped inside a line.
void TellWhatTheImportLeftToDo(const PidReader& reader) {
    constexpr int kNamed = 10;
    const QStringList beyond = reader.PinsBeyondTheirConnector();
    if (!beyond.isEmpty()) {
        QString cause = beyond.mid(0, kNamed).join(u'\n');
        if (beyond.size() > kNamed) {
            cause +=
                QStringLiteral("\n... and %1 more rows like these.").arg(beyond.size() - kNamed);
        }
        cause += QStringLiteral(
            "\nThe rows were imported: correct the pin in the Pins window, or the connector's pin "
            "count in the Connectors window, before you compile.");
        ShowValidationError(20, nullptr, cause);
    }
    if (reader.cutLine > 0) {
        MsgBox(QStringLiteral("The PID file ends early: it stops inside line %1, in %2, without "
                              "the line's end or an [end] line.\nThe rows before that line were "
                              "imported; the cut line was not. If the file was cut short when it "
                              "was copied or written, import a whole copy of it.")
                   .arg(reader.cutLine)
                   .arg(CutForBox(reader.cutSection)),
               MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Import PID File"));
    }
}

// The import itself: 6, or 7 after its message (the caller puts the document back).
int16_t ReadPidInto(const QString& path, QStringList* keptRestrictions,
                    DocumentRollback& rollback) {
    HourglassGuard hourglass;
    PidReader* reader = nullptr;
    std::unique_ptr<PidReader> owner;
    // What was kept is told on every way out: a failed import keeps what it read.
    const auto tellKept = qScopeGuard([&] {
        if (keptRestrictions && reader) *keptRestrictions = reader->keptRestrictions;
    });
    QString step = QStringLiteral("Opening");
    try {
        if (!State().MainNetlist) {
            EnsureMainNetlist();
            State().MainWindow().UpdateControls();
        }
        // The instruction list shows its own message when it cannot be loaded.
        if (LoadSystemSequenceList() == 7) return 7;

        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) FailAt(file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) FailAt(file.errorString());
        file.close();
        hourglass.Show();
        State().ChangedSinceCompile = true;

        owner = std::make_unique<PidReader>(bytes, rollback);
        reader = owner.get();
        if (reader->Run() != 6) {
            MsgBox(QStringLiteral("No section header found in file"), MsgButtons::OKOnly,
                   MsgIcon::Critical, kAbortTitle);
            return 7;
        }

        reader->step = QStringLiteral("Closing");
        CParamList& params = State().ParamList();
        const QString notes = PidLine::CellText(params.Val(QStringLiteral("Notes")));
        params.SetVal(QStringLiteral("Notes"),
                      Variant(notes + QStringLiteral("\r\n") + ImportNote()));
        QString main = QStringLiteral("MAIN");
        SelectNetlist(main);
        if (!LoadSupportLists()) return 7;
        TellWhatTheImportLeftToDo(*reader);
        return 6;
    } catch (const DocumentFormatError& error) {
        if (error.kind() == DocumentFormatError::Kind::Stopped) return 7;
        if (reader) step = reader->step;
        const QString message = error.kind() == DocumentFormatError::Kind::PidReadFailure
                                    ? error.WithStep(CutForBox(step)).Message()
                                    : error.Message();
        MsgBox(message, MsgButtons::OKOnly, MsgIcon::Critical, kAbortTitle);
        return 7;
    } catch (...) {
        // Anything else on the way (memory, a table's own failure) ends in the same box.
        LogCaughtException("reading a PID file");
        if (reader) step = reader->step;
        MsgBox(QStringLiteral("Failure reading PID file at ") + CutForBox(step), MsgButtons::OKOnly,
               MsgIcon::Critical, kAbortTitle);
        return 7;
    }
}

}  // namespace

int16_t ReadPidFile(const QString& path, QStringList* keptRestrictions) {
    // All or nothing: a failed import leaves the document as it was.
    DocumentRollback rollback;
    const int16_t result = ReadPidInto(path, keptRestrictions, rollback);
    if (result != 6) {
        rollback.Restore();
        // Nothing of the file was taken, so no restriction was kept from it either.
        if (keptRestrictions) keptRestrictions->clear();
    }
    return result;
}
