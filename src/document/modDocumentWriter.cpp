#include "document/modDocumentWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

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

DocValue Field(const Variant& cell, char kind) {
    DocValue value;
    QString why;
    if (!DocumentCells::ToField(cell, kind, &value, &why)) throw WriteFailure{why};
    return value;
}

// The block of one record array, or no block when the array has no rows.
void AddArrayBlock(DocumentImage* image, QList<QString>* steps, const QString& step, int16_t type,
                   int16_t netlistIndex, RecordArray& array, const std::vector<int>& sources,
                   const std::vector<int>& colorColumns) {
    const int rows = array.UpperBound();
    if (rows < 1) return;
    if (rows > DocumentCodec::kMaxRecords) {
        throw WriteFailure{QStringLiteral("%1 rows, a block holds at most %2")
                               .arg(rows)
                               .arg(DocumentCodec::kMaxRecords)};
    }
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(type);
    const std::string_view kinds = layout->Fields(layout->WrittenVersion());
    DocBlock block;
    block.type = type;
    block.version = layout->WrittenVersion();
    block.netlistIndex = netlistIndex;
    block.records.reserve(rows);
    for (int row = 1; row <= rows; ++row) {
        // A colour of "(none)" is stored, and kept in the table, as 0.
        for (int column : colorColumns) {
            Variant* cell = array.Cell(row, column);
            if (cell && cell->IsString() && cell->ToString() == kNone) *cell = Variant(int16_t(0));
        }
        DocRecord record;
        record.reserve(qsizetype(sources.size()));
        for (size_t f = 0; f < sources.size(); ++f) {
            const int source = sources[f];
            const Variant cell =
                source == kRowNumber ? Variant(int32_t(row)) : array.At(row, source);
            record.append(Field(cell, kinds[f]));
        }
        block.records.append(std::move(record));
    }
    image->blocks.append(std::move(block));
    steps->append(step);
}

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

void WriteNetlistTable(DocumentImage* image, QList<QString>* steps, const QString& step) {
    CNetList* main = State().MainNetlist.get();
    if (!main) throw WriteFailure{QStringLiteral("no MAIN netlist")};
    DocBlock block;
    block.type = DocRecordType::NetlistDirectory;
    block.version = 1;
    const int rows = main->gridarray.UpperBound();
    for (int row = 1; row <= rows; ++row) {
        const QString name = main->gridarray.At(row, 1).ToString();
        std::shared_ptr<CNetList> netlist = GetNetlist(name);
        if (!netlist) throw WriteFailure{QStringLiteral("no netlist named \"%1\"").arg(name)};
        block.records.append({Field(main->gridarray.At(row, 0), 'h'),
                              DocValue(netlist->netlistType),
                              Field(main->gridarray.At(row, 1), 't')});
    }
    image->blocks.append(std::move(block));
    steps->append(step);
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

void WriteSystemParams(DocumentImage* image, QList<QString>* steps, const QString& step) {
    DocBlock block;
    block.type = DocRecordType::SystemParameter;
    block.version = 1;
    for (const std::shared_ptr<CParameter>& param : State().ParamList().m_list) {
        if (!param || param->PType != CParameter::Document) continue;
        if (SameParameterValue(param->Value, param->Default)) continue;
        block.records.append({DocValue(param->Name), DocValue(int16_t(param->PType)),
                              Field(param->Value, 't'), DocValue(int16_t(param->dataType))});
    }
    image->blocks.append(std::move(block));
    steps->append(step);
}

DocBlock CustomerBlock(int16_t type) {
    DocBlock block;
    block.type = type;
    block.version = 0;
    block.netlistIndex = kCustomerListNetlist;
    return block;
}

void WriteCustomerLists(DocumentImage* image, QList<QString>* steps, QString* step) {
    SharedState& state = State();
    *step = QStringLiteral("NetlistInfo List");
    if (state.NetlistInfos().Count() > 0) {
        DocBlock block = CustomerBlock(DocRecordType::NetlistInfo);
        for (const auto& info : state.NetlistInfos()) {
            block.records.append({DocValue(info->m_sNetlistName), DocValue(info->m_sPartID),
                                  DocValue(info->m_sStationID), DocValue(info->m_nMacroID),
                                  DocValue(info->m_bComplete.Stored())});
        }
        image->blocks.append(std::move(block));
        steps->append(*step);
    }
    *step = QStringLiteral("FeatureCode List");
    if (state.FeatureCodes().Count() > 0) {
        DocBlock block = CustomerBlock(DocRecordType::FeatureCode);
        for (const QString& code : state.FeatureCodes()) block.records.append({DocValue(code)});
        image->blocks.append(std::move(block));
        steps->append(*step);
    }
    *step = QStringLiteral("AssemblyOrder List");
    if (state.AssemblyOrder().Count() > 0) {
        DocBlock block = CustomerBlock(DocRecordType::AssemblyOrder);
        for (const auto& rec : state.AssemblyOrder()) {
            block.records.append(
                {DocValue(rec->m_bOrdered.Stored()), DocValue(rec->m_sNetlist)});
        }
        image->blocks.append(std::move(block));
        steps->append(*step);
    }
}

// The image and, for each block, the step text of the writer that made it.
bool BuildImage(DocumentImage* image, QList<QString>* steps, QString* step, QString* why) {
    SharedState& state = State();
    try {
        image->header.lastCompileDate = state.LastCompileDate;
        image->header.changedSinceCompile = state.ChangedSinceCompile.Stored();

        *step = QStringLiteral("NETLIST TABLES");
        WriteNetlistTable(image, steps, *step);

        for (const TableWriter& writer : TableWriters()) {
            *step = QString::fromLatin1(writer.step);
            for (const auto& [netlist, index] : NetlistsInDirectoryOrder()) {
                CTable* table = netlist->GetTable(writer.tableIndex);
                if (!table) continue;
                if (writer.type == DocRecordType::Fixture &&
                    static_cast<CFixtureTable*>(table)->gridMain) {
                    // A tab linked to MAIN's fixture stores the marker, whatever rows it has.
                    DocBlock marker;
                    marker.type = DocRecordType::Fixture;
                    marker.version = 1;
                    marker.netlistIndex = index;
                    marker.records.append({DocValue(qint32(0)), DocValue(QStringLiteral("MAIN")),
                                           DocValue(QString()), DocValue(QString())});
                    image->blocks.append(std::move(marker));
                    steps->append(*step);
                    continue;
                }
                AddArrayBlock(image, steps, *step, writer.type, index, table->gridarray,
                              writer.sources, writer.colorColumns);
                if (writer.type == DocRecordType::Message) {
                    auto* messages = static_cast<CMessageTable*>(table);
                    AddArrayBlock(image, steps, *step, DocRecordType::PLabel, index,
                                  messages->plabelarray, writer.sources, {});
                    AddArrayBlock(image, steps, *step, DocRecordType::PLabel2, index,
                                  messages->plabel2array, writer.sources, {});
                }
            }
        }

        *step = QStringLiteral("SYSTEM PARAMS TABLES");
        WriteSystemParams(image, steps, *step);
        WriteCustomerLists(image, steps, step);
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

bool BuildDocumentImage(DocumentImage* image, QString* step, QString* why) {
    QList<QString> steps;
    return BuildImage(image, &steps, step, why);
}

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
    DocumentImage image;
    QList<QString> steps;
    QByteArray bytes;
    if (ok) ok = BuildImage(&image, &steps, &step, &why);
    if (ok) {
        step = QStringLiteral("FILE HEADER");
        ok = DocumentCodec::EncodeHeader(image.header, &bytes, &why);
        for (qsizetype b = 0; ok && b < image.blocks.size(); ++b) {
            step = steps[b];
            ok = DocumentCodec::EncodeBlock(image.blocks[b], &bytes, &why);
        }
    }
    bool hasProgram = false;
    QByteArray program;
    if (ok) {
        step = QStringLiteral("END RECORD HEADER");
        ok = ReadProgram(sourceProgram, &hasProgram, &program);
        if (ok) {
            image.end.count = hasProgram ? 1 : 0;
            ok = DocumentCodec::EncodeEnd(image.end, program, &bytes, &why);
        }
        if (ok) ok = file.write(bytes) == bytes.size() && file.commit();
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
