#include "document/modDocumentWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "document/DocumentByteWriter.h"
#include "document/DocumentCells.h"
#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"
#include "document/modPaths.h"
#include "model/CAssemblyOrderList.h"
#include "model/CFixtureTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "platform/Prompter.h"

namespace {

const QString kAbortTitle = QStringLiteral("Abort File Write");
const QString kNone = QStringLiteral("(none)");

// A failure of one block writer: the reason; the step is the writer's.
struct WriteFailure {
    QString why;
};

// Source of each record field: a column of the row, or the row number.
constexpr int kRowNumber = -1;

// One per-netlist block writer: record type, step text, where each field comes from, the
// TableIndex of the table it reads, and the colour columns that a save sets from "(none)" to 0.
struct TableWriter {
    int16_t type;
    const char* step;
    std::vector<int> sources;
    int16_t tableIndex;
    std::vector<int> colorColumns;
};

const std::vector<TableWriter>& TableWriters() {
    static const std::vector<TableWriter> writers = {
        {DocRecordType::Fixture, "FIXTURE TABLES", {kRowNumber, 0, 1, 2}, 2, {}},
        {DocRecordType::Connector, "CONNECTOR TABLES", {kRowNumber, 0, 1, 2, 3, 4, 5}, 3, {}},
        {DocRecordType::Wire, "WIRES TABLES", {3, 0, 1, 2}, 5, {1, 2}},
        {DocRecordType::Color, "COLOR TABLES", {2, 0, 1}, 4, {}},
        {DocRecordType::Component, "COMPONENT TABLES", {8, 0, 1, 2, 3, 4, 5, 6, 7}, 8, {}},
        {DocRecordType::Pin, "PINS TABLES", {4, 0, 1, 2}, 6, {}},
        {DocRecordType::Group, "GROUP TABLES", {5, 0, 1, 2, 3, 4}, 1, {3, 4}},
        {DocRecordType::Message, "MESSAGE TABLES", {2, 0, 1}, 9, {}},
        {DocRecordType::TestParameter, "PARAMETER TABLES", {5, 0, 1, 2, 3, 4}, 10, {}},
        {DocRecordType::Reverse, "REVERSE TABLES", {5, 0, 1, 2, 3, 4}, 14, {}},
        {DocRecordType::Splice, "SPLICE TABLES", {2, 0, 1}, 7, {}},
        {DocRecordType::Switch, "SWITCH TABLES", {3, 0, 1, 2}, 12, {}},
        {DocRecordType::Sequence, "SEQUENCE TABLES", {5, 0, 1, 2, 3, 4}, 11, {}},
        {DocRecordType::Code, "CODE TABLES", {4, 0, 1, 2, 3}, 15, {}},
    };
    return writers;
}

// Encodes the document block by block, straight from the tables into the output.
class DocumentEncoder {
public:
    explicit DocumentEncoder(DocumentByteWriter& out) : out_(out) {}

    // A record header with `count` records of the layout's written version to follow.
    void BeginBlock(int16_t type, int16_t version, int16_t netlistIndex, qsizetype count) {
        if (count > DocumentCodec::kMaxRecords) {
            throw WriteFailure{QStringLiteral("%1 records in one block, at most %2")
                                   .arg(count)
                                   .arg(DocumentCodec::kMaxRecords)};
        }
        QString why;
        if (!out_.BlockHeader(type, version, 0, int16_t(count), netlistIndex, {}, &why)) {
            throw WriteFailure{why};
        }
    }

    void Cell(const Variant& cell, char kind) {
        QString why;
        bool ok;
        if (kind == 't') {
            ok = out_.Text(DocumentCells::CellText(cell), &why);
        } else {
            DocValue value;
            ok = DocumentCells::ToField(cell, kind, &value, &why) && out_.Field(kind, value, &why);
        }
        if (!ok) throw WriteFailure{why};
    }

    void Text(const QString& text) {
        QString why;
        if (!out_.Text(text, &why)) throw WriteFailure{why};
    }

    void Int16(int16_t value) { out_.Int16(value); }
    void Int32(int32_t value) { out_.Int32(value); }

    // The block of one record array, or no block when the array has no rows.
    void ArrayBlock(int16_t type, int16_t netlistIndex, RecordArray& array,
                    const std::vector<int>& sources, const std::vector<int>& colorColumns) {
        const int rows = array.UpperBound();
        if (rows < 1) return;
        if (rows > DocumentCodec::kMaxRecords) {
            throw WriteFailure{QStringLiteral("%1 rows, a block holds at most %2")
                                   .arg(rows)
                                   .arg(DocumentCodec::kMaxRecords)};
        }
        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(type);
        const std::string_view kinds = layout->Fields(layout->WrittenVersion());
        BeginBlock(type, layout->WrittenVersion(), netlistIndex, rows);
        for (int row = 1; row <= rows; ++row) {
            // A colour of "(none)" is stored, and kept in the table, as 0.
            for (int column : colorColumns) {
                Variant* cell = array.Cell(row, column);
                if (cell && cell->IsString() && cell->ToString() == kNone) {
                    *cell = Variant(int16_t(0));
                }
            }
            for (size_t f = 0; f < sources.size(); ++f) {
                const int source = sources[f];
                if (source == kRowNumber) {
                    Cell(Variant(int32_t(row)), kinds[f]);
                } else {
                    Cell(array.At(row, source), kinds[f]);
                }
            }
            out_.FlushIfFull();
        }
    }

private:
    DocumentByteWriter& out_;
};

// MAIN first, then the netlists of MAIN's directory rows, numbered by their rows.
std::vector<std::pair<CNetList*, int16_t>> NetlistsInDirectoryOrder() {
    SharedState& state = State();
    std::vector<std::pair<CNetList*, int16_t>> order;
    CNetList* main = state.MainNetlist.get();
    if (!main) throw WriteFailure{QStringLiteral("no MAIN netlist")};
    order.push_back({main, 0});
    for (int row = 1; row <= main->gridarray.UpperBound(); ++row) {
        const QString name = main->gridarray.At(row, 1).ToString();
        std::shared_ptr<CNetList> netlist = GetNetlist(name);
        if (!netlist) throw WriteFailure{QStringLiteral("no netlist named \"%1\"").arg(name)};
        order.push_back({netlist.get(), int16_t(row)});
    }
    return order;
}

void WriteNetlistTable(DocumentEncoder& out, const CNetList& main,
                       const std::vector<std::pair<CNetList*, int16_t>>& netlists) {
    const int rows = main.gridarray.UpperBound();
    out.BeginBlock(DocRecordType::NetlistDirectory, 1, 0, rows);
    for (int row = 1; row <= rows; ++row) {
        out.Cell(main.gridarray.At(row, 0), 'h');
        out.Int16(netlists[size_t(row)].first->netlistType);
        out.Cell(main.gridarray.At(row, 1), 't');
    }
}

// Values of any kind compared as the writer does: numbers (Booleans as -1/0) by value, texts
// by their characters, a number and a text never equal. An empty value counts as "" against a
// text and as 0 against a number.
bool SameParameterValue(const Variant& a, const Variant& b) {
    if (a.IsEmpty() && b.IsEmpty()) return true;
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    const bool aText = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool bText = b.IsString() || (b.IsEmpty() && a.IsString());
    if (aText != bText) return false;
    if (aText) return a.ToString() == b.ToString();
    return a.ToDouble() == b.ToDouble();
}

void WriteSystemParams(DocumentEncoder& out) {
    std::vector<const CParameter*> changed;
    for (const std::shared_ptr<CParameter>& param : State().ParamList().m_list) {
        if (!param || param->PType != CParameter::Document) continue;
        if (SameParameterValue(param->Value, param->Default)) continue;
        changed.push_back(param.get());
    }
    out.BeginBlock(DocRecordType::SystemParameter, 1, 0, qsizetype(changed.size()));
    for (const CParameter* param : changed) {
        out.Text(param->Name);
        out.Int16(int16_t(param->PType));
        out.Cell(param->Value, 't');
        out.Int16(int16_t(param->dataType));
    }
}

void WriteCustomerLists(DocumentEncoder& out, QString* step) {
    SharedState& state = State();
    *step = QStringLiteral("NetlistInfo List");
    if (state.NetlistInfos().Count() > 0) {
        out.BeginBlock(DocRecordType::NetlistInfo, 0, kCustomerListNetlist,
                       state.NetlistInfos().Count());
        for (const auto& info : state.NetlistInfos()) {
            out.Text(info->m_sNetlistName);
            out.Text(info->m_sPartID);
            out.Text(info->m_sStationID);
            out.Int16(info->m_nMacroID);
            out.Int16(info->m_bComplete.Stored());
        }
    }
    *step = QStringLiteral("FeatureCode List");
    if (state.FeatureCodes().Count() > 0) {
        out.BeginBlock(DocRecordType::FeatureCode, 0, kCustomerListNetlist,
                       state.FeatureCodes().Count());
        for (const QString& code : state.FeatureCodes()) out.Text(code);
    }
    *step = QStringLiteral("AssemblyOrder List");
    if (state.AssemblyOrder().Count() > 0) {
        out.BeginBlock(DocRecordType::AssemblyOrder, 0, kCustomerListNetlist,
                       state.AssemblyOrder().Count());
        for (const auto& rec : state.AssemblyOrder()) {
            out.Int16(rec->m_bOrdered.Stored());
            out.Text(rec->m_sNetlist);
        }
    }
}

// The file header and every block, in the writer's order; `step` names the writer at work.
bool EncodeDocument(DocumentByteWriter& bytes, QString* step, QString* why) {
    SharedState& state = State();
    DocumentEncoder out(bytes);
    try {
        *step = QStringLiteral("NETLIST TABLES");
        CNetList* main = state.MainNetlist.get();
        if (!main) throw WriteFailure{QStringLiteral("no MAIN netlist")};
        const std::vector<std::pair<CNetList*, int16_t>> netlists = NetlistsInDirectoryOrder();

        DocFileHeader header;
        header.lastCompileDate = state.LastCompileDate;
        header.changedSinceCompile = state.ChangedSinceCompile.Stored();
        QString headerWhy;
        if (!bytes.FileHeader(header, &headerWhy)) throw WriteFailure{headerWhy};
        WriteNetlistTable(out, *main, netlists);

        for (const TableWriter& writer : TableWriters()) {
            *step = QString::fromLatin1(writer.step);
            for (const auto& [netlist, index] : netlists) {
                CTable* table = netlist->GetTable(writer.tableIndex);
                if (!table) continue;
                if (writer.type == DocRecordType::Fixture &&
                    static_cast<CFixtureTable*>(table)->gridMain) {
                    // A tab linked to MAIN's fixture stores the marker, whatever rows it has.
                    out.BeginBlock(DocRecordType::Fixture, 1, index, 1);
                    out.Int32(0);
                    out.Text(QStringLiteral("MAIN"));
                    out.Text(QString());
                    out.Text(QString());
                    continue;
                }
                out.ArrayBlock(writer.type, index, table->gridarray, writer.sources,
                               writer.colorColumns);
                if (writer.type == DocRecordType::Message) {
                    auto* messages = static_cast<CMessageTable*>(table);
                    out.ArrayBlock(DocRecordType::PLabel, index, messages->plabelarray,
                                   writer.sources, {});
                    out.ArrayBlock(DocRecordType::PLabel2, index, messages->plabel2array,
                                   writer.sources, {});
                }
            }
        }

        *step = QStringLiteral("SYSTEM PARAMS TABLES");
        WriteSystemParams(out);
        WriteCustomerLists(out, step);
        *step = QStringLiteral("END RECORD HEADER");
    } catch (const WriteFailure& failure) {
        if (why) *why = failure.why;
        return false;
    }
    return true;
}

// Reads the whole program file; false when it exists but cannot be read.
bool ReadProgram(const QString& file, bool* exists, QByteArray* bytes) {
    *exists = QFileInfo(file).isFile();
    if (!*exists) return true;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    *bytes = in.readAll();
    return in.error() == QFileDevice::NoError;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int16_t WriteDocument(const QString& path, const QString& programFrom) {
    IMainWindow& window = State().MainWindow();
    window.SetMousePointer(11);
    QString step = QStringLiteral("Kill File");
    QString why;
    const QString programFile = StripExtension(path) + QStringLiteral(".bin");
    const QString sourceProgram =
        (programFrom.isEmpty() ? StripExtension(path) : StripExtension(programFrom)) +
        QStringLiteral(".bin");

    // The old file stays in place until the new one is complete: it is written under another
    // name and renamed over the old one at the end, so "REMOVE EXISTING" only checks that the
    // old file may be replaced.
    step = QStringLiteral("FIND FILE");
    bool ok = true;
    const QFileInfo existing(path);
    if (existing.exists()) {
        // A file that may not be changed (read-only, or a folder) is not replaced either.
        step = QStringLiteral("REMOVE EXISTING");
        ok = existing.isFile() && existing.isWritable() &&
             (existing.permissions() & QFileDevice::WriteOwner);
    }
    QSaveFile file(path);
    if (ok) {
        step = QStringLiteral("FILE HEADER");
        ok = file.open(QIODevice::WriteOnly);
    }
    // The file is encoded straight from the tables and streamed into the new file a chunk at a
    // time; a failure anywhere cancels it, and the old file stays.
    bool hasProgram = false;
    QByteArray program;
    QByteArray buffer;
    if (ok) {
        DocumentByteWriter out(&buffer, &file);
        ok = EncodeDocument(out, &step, &why);
        if (ok) {
            step = QStringLiteral("END RECORD HEADER");
            ok = ReadProgram(sourceProgram, &hasProgram, &program);
        }
        if (ok) {
            DocEndRecord end;
            end.count = hasProgram ? 1 : 0;
            ok = out.EndHeader(end, &why);
            out.Bytes(program);
        }
        // A write the device refused fails the save here, at its end, as a full disk did when
        // the file was written in one piece.
        if (ok) ok = out.Flush() && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        window.SetMousePointer(0);
        MsgBox(QStringLiteral("WRITE FAILED AT: ") + step, MsgButtons::OKOnly, MsgIcon::Critical,
               kAbortTitle);
        return 7;
    }
    // Saved under a new name: the program compiled for the document goes with it, and a
    // program beside the file that was replaced no longer belongs to anything.
    if (QFileInfo(sourceProgram).absoluteFilePath() != QFileInfo(programFile).absoluteFilePath()) {
        if (hasProgram) {
            WriteFileAtomically(programFile, program);
        } else {
            DeleteFileIfExists(programFile);
        }
    }
    window.SetMousePointer(0);
    SetModified(false);
    return 6;
}
