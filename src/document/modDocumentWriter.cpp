#include "document/modDocumentWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentByteWriter.h"
#include "document/DocumentCells.h"
#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"
#include "document/modCutShortSaves.h"
#include "document/modFileCauses.h"
#include "document/modProgramFile.h"
#include "model/CAssemblyOrderList.h"
#include "model/CFixtureTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/KnownProgram.h"
#include "model/TableDescription.h"
#include "model/modNetlists.h"
#include "platform/FileAccess.h"
#include "platform/KindInTheWay.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "platform/WholeFileDevice.h"
#include "stdfile/RegularFileReader.h"

namespace {

const QString kAbortTitle = QStringLiteral("Abort File Write");
const QString kNone = QStringLiteral("(none)");

// A failure of one block writer at `step`: the reason.
Failure WriteFailure(const QString& step, const QString& why) {
    return Failure::AtStep(Failure::Kind::WriteFailure, step, why);
}

// One per-netlist block writer: the kind of table it writes, and its step text. The blocks go
// in record-type order; what each record holds is the kind's (TableDescription).
struct TableWriter {
    TableKind kind;
    const char* step;
};

constexpr TableWriter kTableWriters[] = {
    {TableKind::Fixture, "FIXTURE TABLES"},
    {TableKind::Connectors, "CONNECTOR TABLES"},
    {TableKind::Wires, "WIRES TABLES"},
    {TableKind::Colors, "COLOR TABLES"},
    {TableKind::Components, "COMPONENT TABLES"},
    {TableKind::Pins, "PINS TABLES"},
    {TableKind::Groups, "GROUP TABLES"},
    {TableKind::Messages, "MESSAGE TABLES"},
    {TableKind::TestParameters, "PARAMETER TABLES"},
    {TableKind::Reversible, "REVERSE TABLES"},
    {TableKind::Splices, "SPLICE TABLES"},
    {TableKind::Switches, "SWITCH TABLES"},
    {TableKind::Sequence, "SEQUENCE TABLES"},
    {TableKind::Code, "CODE TABLES"},
};

// Where each field of a written record comes from: its column, kind, and what it takes of the
// cell (TableColumn).
struct FieldSource {
    int column;
    char kind;
    bool rowNumber;
    bool colour;
};

// The fields of the records the writer writes of a table kind, in record order.
std::vector<FieldSource> WrittenFields(const TableDescription& table) {
    std::vector<FieldSource> fields(table.RecordFields(table.recordVersion).size());
    for (const TableColumn& column : table.columns) {
        if (!column.fieldKind || column.sinceVersion > table.recordVersion) continue;
        fields[std::size_t(column.field)] =
            FieldSource{column.column, column.fieldKind, column.rowNumber, column.colour};
    }
    return fields;
}

// Encodes the document block by block, straight from the tables into the output. The first
// failure is kept with the step at work (`step`, which the caller moves on) and ends the
// writing: every write after it does nothing.
class DocumentEncoder {
public:
    DocumentEncoder(DocumentByteWriter& out, const QString& step) : out_(out), step_(step) {}

    bool Failed() const { return !outcome_; }
    // Success, or the first failure.
    const Expected<void>& Outcome() const { return outcome_; }
    // A failure of the writer at work, for the reason `why`.
    void Refuse(const QString& why) {
        if (!Failed()) outcome_ = WriteFailure(step_, why);
    }

    // A record header with `count` records of the layout's written version to follow.
    void BeginBlock(int16_t type, int16_t version, int16_t netlistIndex, qsizetype count) {
        if (Failed()) return;
        if (count > DocumentCodec::kMaxRecords) {
            return Refuse(QStringLiteral("%1 records in one block, at most %2")
                              .arg(count)
                              .arg(DocumentCodec::kMaxRecords));
        }
        Keep(out_.BlockHeader(type, version, 0, int16_t(count), netlistIndex, {}));
    }

    void Cell(const Variant& cell, char kind) {
        if (Failed()) return;
        if (kind == 't') return Keep(out_.Text(DocumentCells::CellText(cell)));
        Expected<DocValue> value = DocumentCells::ToField(cell, kind);
        Keep(value ? out_.Field(kind, *value) : Expected<void>(value.Error()));
    }

    void Text(const QString& text) {
        if (!Failed()) Keep(out_.Text(text));
    }

    void Int16(int16_t value) {
        if (!Failed()) out_.Int16(value);
    }
    void Int32(int32_t value) {
        if (!Failed()) out_.Int32(value);
    }

    // The block of one record array of a table kind, or no block when the array has no rows.
    void ArrayBlock(int16_t type, int16_t netlistIndex, const RecordArray& array,
                    const std::vector<FieldSource>& fields) {
        const int rows = array.UpperBound();
        if (rows < 1 || Failed()) return;
        if (rows > DocumentCodec::kMaxRecords) {
            return Refuse(QStringLiteral("%1 rows, a block holds at most %2")
                              .arg(rows)
                              .arg(DocumentCodec::kMaxRecords));
        }
        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(type);
        BeginBlock(type, layout->WrittenVersion(), netlistIndex, rows);
        // A colour of "(none)" is stored as 0; the table keeps "(none)", as a reader makes it.
        const Variant noColor(int16_t(0));
        auto isNone = [](const Variant& cell) {
            return cell.IsString() && cell.ToString() == kNone;
        };
        for (int row = 1; row <= rows; ++row) {
            for (const FieldSource& field : fields) {
                if (field.rowNumber) {
                    Cell(Variant(int32_t(row)), field.kind);
                    continue;
                }
                const Variant& cell = array.At(row, field.column);
                Cell(field.colour && isNone(cell) ? noColor : cell, field.kind);
            }
            if (Failed()) return;
            out_.FlushIfFull();
        }
    }

private:
    // A write's failure, found at the step at work, is the outcome.
    void Keep(Expected<void> written) {
        if (!written) outcome_ = written.Error().WithStep(step_);
    }

    DocumentByteWriter& out_;
    const QString& step_;
    Expected<void> outcome_;
};

using NetlistOrder = std::vector<std::pair<CNetList*, int16_t>>;

// MAIN first, then the netlists of MAIN's directory rows, numbered by their rows; a failure at
// `step` when one is missing.
Expected<NetlistOrder> NetlistsInDirectoryOrder(const Document& document, const QString& step) {
    NetlistOrder order;
    CNetList* main = document.MainNetlist().get();
    if (!main) return WriteFailure(step, QStringLiteral("no MAIN netlist"));
    order.push_back({main, 0});
    for (int row = 1; row <= main->gridarray.UpperBound(); ++row) {
        const QString name = main->gridarray.At(row, CNetList::colNetlistName).ToString();
        std::shared_ptr<CNetList> netlist = GetNetlist(document, name);
        if (!netlist) {
            return WriteFailure(step, QStringLiteral("no netlist named \"%1\"").arg(name));
        }
        order.push_back({netlist.get(), int16_t(row)});
    }
    return order;
}

void WriteNetlistTable(DocumentEncoder& out, const CNetList& main, const NetlistOrder& netlists) {
    const int rows = main.gridarray.UpperBound();
    out.BeginBlock(DocRecordType::NetlistDirectory, 1, 0, rows);
    for (int row = 1; row <= rows; ++row) {
        out.Cell(main.gridarray.At(row, CNetList::colNetlistIndex), 'h');
        out.Int16(int16_t(netlists[size_t(row)].first->netlistType));
        out.Cell(main.gridarray.At(row, CNetList::colNetlistName), 't');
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

void WriteSystemParams(Document& document, DocumentEncoder& out) {
    std::vector<const CParameter*> changed;
    for (const std::shared_ptr<CParameter>& param : document.ParamList().m_list) {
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

void WriteCustomerLists(Document& document, DocumentEncoder& out, QString* step) {
    *step = QStringLiteral("NetlistInfo List");
    if (document.NetlistInfos().Count() > 0) {
        out.BeginBlock(DocRecordType::NetlistInfo, 0, kCustomerListNetlist,
                       document.NetlistInfos().Count());
        for (const auto& info : document.NetlistInfos()) {
            out.Text(info->m_sNetlistName);
            out.Text(info->m_sPartID);
            out.Text(info->m_sStationID);
            out.Int16(info->m_nMacroID);
            out.Int16(info->m_bComplete.Stored());
        }
    }
    *step = QStringLiteral("FeatureCode List");
    if (document.FeatureCodes().Count() > 0) {
        out.BeginBlock(DocRecordType::FeatureCode, 0, kCustomerListNetlist,
                       document.FeatureCodes().Count());
        for (const QString& code : document.FeatureCodes()) out.Text(code);
    }
    *step = QStringLiteral("AssemblyOrder List");
    if (document.AssemblyOrder().Count() > 0) {
        out.BeginBlock(DocRecordType::AssemblyOrder, 0, kCustomerListNetlist,
                       document.AssemblyOrder().Count());
        for (const auto& rec : document.AssemblyOrder()) {
            out.Int16(rec->m_bOrdered.Stored());
            out.Text(rec->m_sNetlist);
        }
    }
}

// The file header and every block, in the writer's order; `step` names the writer at work,
// and a failure says it.
Expected<void> EncodeDocument(Document& document, DocumentByteWriter& bytes, QString* step) {
    DocumentEncoder out(bytes, *step);
    *step = QStringLiteral("NETLIST TABLES");
    Expected<NetlistOrder> order = NetlistsInDirectoryOrder(document, *step);
    if (!order) return order.Error();
    const NetlistOrder& netlists = *order;

    DocFileHeader header;
    header.lastCompileDate = document.LastCompileDate();
    header.changedSinceCompile = document.ChangedSinceCompile().Stored();
    if (Expected<void> written = bytes.FileHeader(header); !written) {
        return written.Error().WithStep(*step);
    }
    WriteNetlistTable(out, *netlists.front().first, netlists);

    for (const TableWriter& writer : kTableWriters) {
        if (out.Failed()) return out.Outcome();
        *step = QString::fromLatin1(writer.step);
        const TableDescription& kind = TableDescription::Of(writer.kind);
        const std::vector<FieldSource> fields = WrittenFields(kind);
        for (const auto& [netlist, index] : netlists) {
            // A table not made has no rows: it writes no block.
            CTable* table = netlist->MadeTable(int16_t(writer.kind));
            if (!table) continue;
            if (writer.kind == TableKind::Fixture && static_cast<CFixtureTable*>(table)->gridMain) {
                // A tab linked to MAIN's fixture stores the marker, whatever rows it has.
                out.BeginBlock(DocRecordType::Fixture, 1, index, 1);
                out.Int32(0);
                out.Text(QStringLiteral("MAIN"));
                out.Text(QString());
                out.Text(QString());
                continue;
            }
            out.ArrayBlock(kind.recordIndex, index, table->gridarray, fields);
            if (writer.kind == TableKind::Messages) {
                // The label arrays hold message records.
                auto* messages = static_cast<CMessageTable*>(table);
                out.ArrayBlock(DocRecordType::PLabel, index, messages->plabelarray, fields);
                out.ArrayBlock(DocRecordType::PLabel2, index, messages->plabel2array, fields);
            }
        }
    }
    if (out.Failed()) return out.Outcome();

    *step = QStringLiteral("SYSTEM PARAMS TABLES");
    WriteSystemParams(document, out);
    if (out.Failed()) return out.Outcome();
    WriteCustomerLists(document, out, step);
    if (out.Failed()) return out.Outcome();
    *step = QStringLiteral("END RECORD HEADER");
    return Success();
}

// What a save found of the document's program.
struct ProgramRead {
    bool ok = true;  // false when a file there could not be read
    bool exists = false;
    QByteArray bytes;
    bool tooLarge = false;  // a file larger than any program, left unread
    bool missing = false;   // nothing at its path
    QString kind;           // something other than a file of its own there ("a folder")
};

// Reads the program file whole; a file of ours only (a link or anything else there is no
// program), as large as a program may be.
ProgramRead ReadProgram(const SystemPath& file) {
    ProgramRead program;
    RegularFileReader reader = ProgramFileReader();
    switch (reader.Read(file.StdString(), program.bytes)) {
        case RegularFileReader::Result::Done:
            program.exists = true;
            break;
        case RegularFileReader::Result::TooLarge:
            program.tooLarge = true;
            break;
        case RegularFileReader::Result::NotAFile:
            program.kind = QString::fromStdString(reader.Kind());
            break;
        case RegularFileReader::Result::CannotOpen:
            // No program beside the document is none to keep.
            program.missing = reader.Error() == ENOENT || reader.Error() == ENOTDIR;
            program.ok = program.missing;
            break;
    }
    return program;
}

// The program the document's file holds after its end record, when it is `known`: the file the
// document was read from or last saved as keeps the program this copy knows, whatever became of
// the program file since.
std::optional<QByteArray> StoredProgram(const FileAccess& access, const SystemPath& documentFile,
                                        const KnownProgram& known) {
    const Expected<std::unique_ptr<CheckedDocumentFile>> read =
        CheckedDocumentFile::Read(access, documentFile);
    if (!read) return std::nullopt;
    const std::unique_ptr<CheckedDocumentFile>& file = *read;
    if (file->LeftOutBytes() != 0 || !file->Map().HasProgram()) return std::nullopt;
    const QByteArrayView stored = file->Map().Program();
    if (!known.Holds(stored)) return std::nullopt;
    return stored.toByteArray();
}

// Why the program this copy knows is in neither its file nor the document's file.
QString LeftOutCause(const KnownProgram& known, const ProgramRead& program) {
    const QString file = known.Path().Shown();
    if (!IsKeptInAFile(known)) {
        return QStringLiteral(
            "The program read from the document could not be kept beside it "
            "when it was opened, and the document's file no longer holds it (it "
            "was changed outside this copy of VORN-QEX)");
    }
    if (!program.kind.isEmpty()) {
        return QStringLiteral(
                   "%1 is %2, not the program file this copy of VORN-QEX wrote, and "
                   "the document's file does not hold the program")
            .arg(file, program.kind);
    }
    if (program.missing) {
        return QStringLiteral(
                   "The program file %1 was deleted or moved outside this copy of "
                   "VORN-QEX, and the document's file does not hold that program")
            .arg(file);
    }
    return QStringLiteral(
               "The program file %1 was changed outside this copy of VORN-QEX after "
               "it was compiled or read from the document")
        .arg(file);
}

// The program this copy knows stays out of the document; the user learns why.
void TellProgramLeftOut(const QString& cause, MessageReport& told) {
    told.Tell(cause + QStringLiteral(": the document was saved without it. Compile the document "
                                     "again to make its program."),
              MsgIcon::Exclamation, QStringLiteral("Program Left Out"));
}

}  // namespace

bool WriteDocument(Document& document, const FileAccess& access, const SystemPath& path,
                   MessageReport& told, const SystemPath& programFrom, bool imported) {
    constexpr FileAccess::Mode kWrite = FileAccess::Mode::Write;
    QString step = QStringLiteral("Kill File");
    const SystemPath programFile = ProgramBeside(path);
    // Only the program this copy knows goes into the document, and only with the bytes it knows.
    const std::optional<KnownProgram> known = document.Program();
    // The file the document was read from or last saved as, which may hold its program too.
    const SystemPath& documentFile = programFrom.IsEmpty() ? path : programFrom;
    const SystemPath sourceProgram = known && IsKeptInAFile(*known)
                                         ? known->Path()
                                         : ProgramFile(document.ProgramCache(), documentFile);
    QString leftOut;  // why the known program stays out, when it does
    // A failure at the current step, with the system's reason when the file or its folder
    // refused.
    auto failure = [&](const QString& why, int error) {
        return WriteFailure(step, why).Because(SaveCause(access, path, error));
    };

    // What an earlier save of this file left behind is settled first.
    SettleCutShortSaves(access, path, told);
    WholeFileDevice file(path, imported ? RegularFileWriter::kImport : nullptr);
    ProgramRead program;
    auto write = [&]() -> Expected<void> {
        // The old file stays in place until the new one is complete: it is written under
        // another name and renamed over the old one at the end, so "REMOVE EXISTING" only
        // checks that the old file may be replaced.
        step = QStringLiteral("FIND FILE");
        const bool exists = PathExists(path);
        if (exists || IsLinkAt(path)) {
            // Only a file is replaced (through a link to one, the file it leads to); one that may
            // not be changed is not replaced either.
            step = QStringLiteral("REMOVE EXISTING");
            if (!KindInTheWay(path).isEmpty()) {
                return failure(QStringLiteral("not a file"), 0);
            }
            if (const int denied = access.Denied(path, kWrite)) {
                return failure(QStringLiteral("the file may not be replaced"), denied);
            }
        }
        step = QStringLiteral("FILE HEADER");
        // The new file is made in the document's folder, which must take it.
        const int denied = access.Denied((exists ? path.Absolute().Parent() : path), kWrite);
        if (denied) return failure(QStringLiteral("the file cannot be created"), denied);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString(), file.Error());

        // The file is encoded straight from the tables and streamed into the new file a chunk
        // at a time; a failure anywhere cancels it, and the old file stays.
        QByteArray buffer;
        DocumentByteWriter out(&buffer, &file);
        if (Expected<void> encoded = EncodeDocument(document, out, &step); !encoded) return encoded;
        step = QStringLiteral("END RECORD HEADER");
        if (known) {
            if (IsKeptInAFile(*known)) program = ReadProgram(known->Path());
            if (!program.exists || !known->Holds(program.bytes)) {
                // Its file went or changed: the document's file may still hold it.
                if (std::optional<QByteArray> stored =
                        StoredProgram(access, documentFile, *known)) {
                    program = ProgramRead{};
                    program.exists = true;
                    program.bytes = std::move(*stored);
                } else if (!program.ok) {
                    return failure(QStringLiteral("the compiled program cannot be read"), 0);
                } else {
                    leftOut = LeftOutCause(*known, program);
                    program = ProgramRead{};
                }
            }
        }
        DocEndRecord end;
        end.count = program.exists ? 1 : 0;
        if (Expected<void> ended = out.EndHeader(end); !ended) {
            return failure(ended.Error().Detail(), 0);
        }
        out.Bytes(program.bytes);
        // A write the device refused fails the save here, at its end, as a full disk did when
        // the file was written in one piece. The system's reason is taken where the write
        // failed: what the commit does after it may change errno.
        errno = 0;
        const bool written = out.Flush();
        const int refused = written ? 0 : out.DeviceError() ? out.DeviceError() : errno;
        if (!written || !file.Commit()) {
            return failure(file.errorString(), refused        ? refused
                                               : file.Error() ? file.Error()
                                                              : EIO);
        }
        return Success();
    };
    if (const Expected<void> written = write(); !written) {
        file.Cancel();
        told.Tell(written.Error(), MsgIcon::Critical, kAbortTitle);
        return false;
    }
    // Saved under a new name: the program compiled for the document goes with it, and a
    // program beside the file that was replaced no longer belongs to anything.
    if (sourceProgram.Absolute() != programFile.Absolute()) {
        if (program.exists) {
            // A copy kept for a read-only folder is no longer needed once the program is
            // kept for the new name.
            const SystemPath kept =
                StoreProgram(access, document.ProgramCache(), path, program.bytes, told);
            if (!kept.IsEmpty() && kept != sourceProgram && !programFrom.IsEmpty()) {
                DeleteCachedProgram(document.ProgramCache(), programFrom);
            }
            // Kept in no file, the program is still the one the new file holds.
            document.KnowProgram(known->At(kept));
        } else {
            DeleteFileIfExists(programFile);
            document.ForgetProgram();
        }
    }
    if (!leftOut.isEmpty()) {
        TellProgramLeftOut(leftOut, told);
        // Left out, the program is no longer this copy's: the box is said once, and whatever
        // stands at its path now is another's, not sent, saved nor removed in its name.
        document.ForgetProgram();
    }
    document.SetModified(false);
    return true;
}
