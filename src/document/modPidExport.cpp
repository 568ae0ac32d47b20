#include "document/modPidExport.h"

#include <QByteArray>
#include <memory>
#include <utility>
#include <vector>

#include "document/DocumentFormatError.h"
#include "document/modCutShortSaves.h"
#include "document/modFileCauses.h"
#include "document/modPidFormat.h"
#include "document/modUserFiles.h"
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
#include "platform/CaughtException.h"
#include "platform/Cp1252.h"
#include "platform/MessageReport.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// The text of the file being written, kept whole until the export has succeeded.
class PidOutput {
public:
    // Encoded straight into the file's text, which grows as a whole.
    void Line(const QString& text) {
        const qsizetype at = bytes_.size();
        bytes_.resize(at + text.size() + 2);
        char* out = bytes_.data() + at;
        const qsizetype written = Cp1252::EncodeInto(text, out);
        out[written] = '\r';
        out[written + 1] = '\n';
        bytes_.truncate(at + written + 2);
    }
    void Line(const PidLine& line) { Line(line.ToString()); }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A table that can be read: present and not torn down.
const RecordArray* Rows(const CTable* table) {
    if (!table || table->IsDestroyed()) return nullptr;
    return &table->gridarray;
}

// Writes the header and one line per row when the table has rows. False when the table is
// missing.
template <class MakeLine>
bool WriteRows(PidOutput& out, const CTable* table, PidSection section, MakeLine makeLine) {
    const RecordArray* rows = Rows(table);
    if (!rows) return false;
    if (rows->RowCount() == 0) return true;
    out.Line(PidHeaderText(section));
    for (int r = 1; r <= rows->RowCount(); ++r) out.Line(makeLine(*rows, r));
    return true;
}

// The PID line of a table kind's rows, as its description lays it out: each field a column's
// (by its PID kind) or a fixed text, in field order.
class DescribedLine {
public:
    explicit DescribedLine(TableKind kind) {
        const TableDescription& table = TableDescription::Of(kind);
        for (const TableColumn& column : table.columns) {
            if (column.pidField > 0) Place(column.pidField, {column.column, column.pidKind, {}});
        }
        for (const TableDescription::PidFixed& fixed : table.pidFixed) {
            Place(fixed.field, {-1, 0, QString::fromLatin1(fixed.text)});
        }
    }
    PidLine operator()(const RecordArray& a, int r) const {
        PidLine line;
        for (const Item& item : items_) {
            switch (item.kind) {
                case 't':
                    line.Text(a.At(r, item.column));
                    break;
                case 'n':
                    line.Number(a.At(r, item.column));
                    break;
                case 'c':
                    line.Colour(a.At(r, item.column));
                    break;
                case 'r':
                    line.Raw(PidLine::CellText(a.At(r, item.column)));
                    break;
                default:
                    line.Fixed(item.fixed);
                    break;
            }
        }
        return line;
    }

private:
    struct Item {
        int column;
        char kind;  // the column's PID kind; 0 for a fixed text
        QString fixed;
    };
    void Place(int field, Item item) {
        if (int(items_.size()) < field) items_.resize(std::size_t(field));
        items_[std::size_t(field - 1)] = std::move(item);
    }
    std::vector<Item> items_;
};

// Writes the rows of a table laid out by its description.
bool WriteDescribedRows(PidOutput& out, const CTable* table, PidSection section) {
    return table && WriteRows(out, table, section, DescribedLine(table->Description().kind));
}

// The netlist's document, which every netlist block belongs to.
Document* DocumentOf(const CNetList* netlist) {
    return netlist ? netlist->OwningDocument() : nullptr;
}

// --- MAIN's shared tables and the parameters ---

bool WritePidSequence(PidOutput& out, Document& document) {
    CNetList* main = document.MainNetlist().get();
    if (!main) return false;
    return WriteDescribedRows(out, main->SequenceTable.get(), PidSection::Sequence);
}

bool WritePidTestParameters(PidOutput& out, Document& document) {
    CNetList* main = document.MainNetlist().get();
    if (!main) return false;
    const CTestParameterTable* table = main->TestParameterTable.get();
    const RecordArray* rows = Rows(table);
    if (!rows) return false;
    if (rows->RowCount() == 0) return true;
    out.Line(PidHeaderText(PidSection::TestParameters));
    for (int r = 1; r <= rows->RowCount(); ++r) {
        // A set is its row: one left unfilled goes out as no line (the import gives it back
        // unfilled), and the sets after it still go out, each under its own number.
        if (!table->IsFilled(r)) continue;
        PidLine line;
        line.Number(Variant(int16_t(r)));
        for (int c = CTestParameterTable::colTestVoltage; c <= CTestParameterTable::colThreshold2;
             ++c) {
            line.Number(rows->At(r, c));
        }
        out.Line(line);
    }
    return true;
}

bool WritePidMessages(PidOutput& out, Document& document) {
    CNetList* main = document.MainNetlist().get();
    if (!main) return false;
    return WriteDescribedRows(out, main->MessageTable.get(), PidSection::Messages);
}

// A value goes out with its line breaks, and the import reads only its first line. A further
// line that begins with "[" or ";" would read back as a section header or a comment ("[end]" in
// the notes would end the import there, "[header]" would replace the messages): it goes out
// behind a blank, as a data line that the import passes over like the other further lines.
QString FurtherLinesAsData(const QString& value) {
    QString text;
    text.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        text += c;
        const bool lineEnd = c == QLatin1Char('\n') ||
                             (c == QLatin1Char('\r') && (i + 1 == n || value.at(i + 1) != u'\n'));
        if (lineEnd && i + 1 < n && (value.at(i + 1) == u'[' || value.at(i + 1) == u';')) {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

bool WritePidProperties(PidOutput& out, Document& document) {
    out.Line(PidHeaderText(PidSection::Properties));
    for (const std::shared_ptr<CParameter>& param : document.ParamList().m_list) {
        if (!param || param->PType != CParameter::Document) continue;
        QString value = PidLine::CellText(param->Value);
        // A Boolean or real line without a value would stop the import; write the empty value
        // the way it converts.
        if (PidLine::IsBlank(value)) {
            if (param->dataType == CParameter::BooleanType) value = QStringLiteral("False");
            if (param->dataType == CParameter::WholeType) value = QStringLiteral("0");
            if (param->dataType == CParameter::RealType) value = QStringLiteral("0");
        }
        out.Line(param->Name + QLatin1Char(' ') + FurtherLinesAsData(value));
    }
    return true;
}

bool WritePidWireColors(PidOutput& out, Document& document) {
    CNetList* main = document.MainNetlist().get();
    if (!main) return false;
    return WriteDescribedRows(out, main->ColorTable.get(), PidSection::WireColor);
}

// --- one netlist's block ---

bool WritePidWires(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteDescribedRows(out, netlist->WireTable.get(), PidSection::Wires);
}

bool WritePidPins(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    // The wire cell goes out unchanged: "(none)" stays "(none)".
    return WriteDescribedRows(out, netlist->PinTable.get(), PidSection::Pins);
}

bool WritePidSplices(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteDescribedRows(out, netlist->SpliceTable.get(), PidSection::Splices);
}

bool WritePidComponents(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteDescribedRows(out, netlist->ComponentTable.get(), PidSection::Components);
}

bool WritePidReversibles(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteDescribedRows(out, netlist->ReverseTable.get(), PidSection::Reversible);
}

bool WritePidGroups(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteDescribedRows(out, netlist->GroupTable.get(), PidSection::Groups);
}

bool WritePidConnectors(PidOutput& out, CNetList* netlist) {
    Document* document = DocumentOf(netlist);
    if (!document) return false;
    CParamList& params = document->ParamList();
    return WriteRows(
        out, netlist->ConnectorTable.get(), PidSection::Connectors,
        [&params](const RecordArray& a, int r) {
            PidLine line;
            line.Text(a.At(r, CConnectorTable::colConnector))
                .Number(a.At(r, CConnectorTable::colPins))
                .Number(a.At(r, CConnectorTable::colSwitches))
                .Fixed(QStringLiteral("0"))
                .Fixed(QStringLiteral("0"));
            // "-" is the import's "no grid location", so an empty cell keeps its
            // place on the line.
            if (params.ValEquals(QStringLiteral("GridLocation"), 1)) {
                const QString grid = PidLine::CellText(a.At(r, CConnectorTable::colGrid));
                line.Fixed(PidLine::IsBlank(grid) ? QStringLiteral("-") : grid);
            } else {
                line.Fixed(QStringLiteral("-"));
            }
            line.Fixed(QStringLiteral("-1"));
            if (params.ValEquals(QStringLiteral("LampPin"), 1)) {
                line.Fixed(PidLine().Number(a.At(r, CConnectorTable::colLampBoard)).ToString() +
                           QLatin1Char('-') +
                           PidLine().Number(a.At(r, CConnectorTable::colLampPoint)).ToString());
            } else {
                line.Fixed(QStringLiteral("-1"));
            }
            return line;
        });
}

bool WritePidFixture(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    CFixtureTable* fixture = netlist->FixtureTable.get();
    if (!Rows(fixture)) return false;
    if (fixture->gridMain) {
        out.Line(PidHeaderText(PidSection::Fixture));
        out.Line(QStringLiteral("main"));
        return true;
    }
    return WriteDescribedRows(out, fixture, PidSection::Fixture);
}

// MAIN's switch table, whatever netlist the block is for.
bool WritePidSwitches(PidOutput& out, CNetList* netlist) {
    const Document* document = DocumentOf(netlist);
    CNetList* main = document ? document->MainNetlist().get() : nullptr;
    if (!main) return false;
    return WriteDescribedRows(out, main->SwitchesTable.get(), PidSection::Switches);
}

bool WritePidNets(PidOutput& out, CNetList* netlist) {
    if (!netlist) return false;
    return WriteRows(
        out, netlist->CodeTable.get(), PidSection::Nets, [](const RecordArray& a, int r) {
            const QString notes = Trim(PidLine::CellText(a.At(r, CCodeTable::colNotes)));
            // "-" as a manual netlist's name stops the import: an empty name that
            // is followed by the rest of the row goes out as "0".
            return PidLine()
                .TextOr(a.At(r, CCodeTable::colNetList), QStringLiteral("0"))
                .Text(a.At(r, CCodeTable::colCommand))
                .Raw(PidLine::CellText(a.At(r, CCodeTable::colParameters)))
                .Raw(notes.isEmpty() ? QString() : QLatin1Char('\'') + notes);
        });
}

using NetlistWriter = bool (*)(PidOutput&, CNetList*);

struct BlockStep {
    const char* suffix;
    NetlistWriter write;
};

constexpr BlockStep kBlockSteps[] = {
    {"/Wires", WritePidWires},
    {"/Pins", WritePidPins},
    {"/Splices", WritePidSplices},
    {"/Components", WritePidComponents},
    {"/Reversibles", WritePidReversibles},
    {"/Groups", WritePidGroups},
    {"/Connectors", WritePidConnectors},
    {"/Fixture", WritePidFixture},
    {"/Switches", WritePidSwitches},
    {"/Manual Netlist", WritePidNets},
};

// Writes a netlist's ten sections; false with `step` naming the writer that failed.
bool WriteBlock(PidOutput& out, CNetList* netlist, const QString& name, QString& step) {
    for (const BlockStep& s : kBlockSteps) {
        step = name + QLatin1String(s.suffix);
        if (!s.write(out, netlist)) return false;
    }
    return true;
}

bool WriteAll(Document& document, PidOutput& out, const SystemPath& path, QString& step) {
    step = QStringLiteral("Header");
    out.Line(PidHeaderText(PidSection::Header));
    out.Line(path.Text());

    step = QStringLiteral("Sequence");
    if (!WritePidSequence(out, document)) return false;
    step = QStringLiteral("Test Parameters");
    if (!WritePidTestParameters(out, document)) return false;
    step = QStringLiteral("Message");
    if (!WritePidMessages(out, document)) return false;
    step = QStringLiteral("Properties");
    if (!WritePidProperties(out, document)) return false;
    step = QStringLiteral("Wire Color");
    if (!WritePidWireColors(out, document)) return false;

    CNetList* main = document.MainNetlist().get();
    if (!WriteBlock(out, main, QStringLiteral("MAIN"), step)) return false;
    // The other netlists in the order of MAIN's directory.
    const int rows = main->gridarray.RowCount();
    for (int i = 1; i <= rows; ++i) {
        const QString name = PidLine::CellText(main->gridarray.At(i, CNetList::colNetlistName));
        step = name + QLatin1String(kBlockSteps[0].suffix);
        bool ok = false;
        const int32_t index = main->gridarray.At(i, CNetList::colNetlistIndex).ToLong(&ok);
        std::shared_ptr<CNetList> netlist = ok ? GetNetlistByIndex(document, index) : nullptr;
        out.Line(PidHeaderText(PidSection::Netlist));
        out.Line(name);
        if (!WriteBlock(out, netlist.get(), name, step)) return false;
    }

    step = QStringLiteral("End");
    out.Line(PidHeaderText(PidSection::End));
    return true;
}

}  // namespace

Expected<void> WritePidFile(Document& document, const FileAccess& access, const SystemPath& path,
                            MessageReport& report) {
    QString step = QStringLiteral("Start");
    bool written = false;
    QString cause;
    try {
        PidOutput out;
        if (WriteAll(document, out, path, step)) {
            // Nothing of a failed export replaces the old file.
            SettleCutShortExports(path, report);
            const UserFileRefusal refusal =
                WriteUserFile(access, path, out.Bytes(), RegularFileWriter::kExport);
            written = !refusal.Refused();
            if (!written) {
                // A file that could not even be made fails where the export began.
                if (!refusal.begun) step = QStringLiteral("Start");
                cause = WriteFailureCause(access, path, refusal,
                                          QStringLiteral("export the PID file to another disk"));
            }
        }
    } catch (...) {
        LogCaughtException("writing a PID file");
        written = false;
    }
    if (written) return Success();
    return DocumentFormatError::AtStep(DocumentFormatError::Kind::PidWriteFailure, step, QString())
        .Because(cause);
}
