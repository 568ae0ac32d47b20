#include "document/modDocumentReader.h"

#include <QLocale>
#include <new>
#include <optional>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordCursor.h"
#include "document/DocumentRecordLayout.h"
#include "document/DocumentTextDecoder.h"
#include "document/SupportFiles.h"
#include "document/TableRecordFields.h"
#include "document/modFileCauses.h"
#include "document/modProgramFile.h"
#include "document/modSupportFiles.h"
#include "document/modSupportLoaders.h"
#include "model/CAssemblyOrderList.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"
#include "model/RowLimitRefusals.h"
#include "model/TableDescription.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/Collection.h"
#include "platform/MessageReport.h"

namespace {

const QString kAbortTitle = QStringLiteral("Abort File Read");
const QString kProgramTitle = QStringLiteral("Download Unavailable");

using Block = DocumentFileMap::Block;

// A failure while building the document; ApplyDocument adds the step at work.
[[noreturn]] void Refuse(const QString& detail) {
    throw DocumentFormatError::ReadFailure(QString(), detail, 0);
}

// A library of the program folder that the document needs and cannot have: the document is
// not at fault.
[[noreturn]] void RefuseLibrary(const SupportFiles& support, const QString& name,
                                const QString& contents, int failedLine) {
    throw DocumentFormatError::ReadFailure(QString(), contents + QStringLiteral(" not read"), 0)
        .Because(LibraryFailureCause(support.problems, name, failedLine, QStringLiteral("document"),
                                     QStringLiteral("open")));
}

// The table of a netlist that a per-netlist or MAIN-only block fills.
CTable* TableOf(CNetList& netlist, int16_t type) {
    switch (type) {
        case DocRecordType::Fixture:
            return netlist.FixtureTable.get();
        case DocRecordType::Connector:
            return netlist.ConnectorTable.get();
        case DocRecordType::Wire:
            return netlist.WireTable.get();
        case DocRecordType::Color:
            return netlist.ColorTable.get();
        case DocRecordType::Component:
            return netlist.ComponentTable.get();
        case DocRecordType::Pin:
            return netlist.PinTable.get();
        case DocRecordType::Group:
            return netlist.GroupTable.get();
        case DocRecordType::Message:
        case DocRecordType::PLabel:
        case DocRecordType::PLabel2:
            return netlist.MessageTable.get();
        case DocRecordType::TestParameter:
            return netlist.TestParameterTable.get();
        case DocRecordType::Reverse:
            return netlist.ReverseTable.get();
        case DocRecordType::Splice:
            return netlist.SpliceTable.get();
        case DocRecordType::Switch:
            return netlist.SwitchesTable.get();
        case DocRecordType::Sequence:
            return netlist.SequenceTable.get();
        case DocRecordType::Code:
            return netlist.CodeTable.get();
        default:
            return nullptr;
    }
}

void ApplyDirectory(Document& document, const DocumentFileMap& map, const Block& block) {
    DocumentRecordCursor r = map.Records(block);
    for (int row = 0; row < block.count; ++row) {
        r.Next();
        // Its tab and menu item follow the netlists.
        const std::shared_ptr<CNetList> netlist =
            AddNetlistData(document, r.Text(DocField::Directory::Name));
        if (!netlist) Refuse(QStringLiteral("netlist not added"));
        netlist->netlistType = NetlistType(r.Int16(DocField::Directory::Type));
    }
}

void ApplyParameters(Document& document, const DocumentFileMap& map, const Block& block) {
    CParamList& params = document.ParamList();
    DocumentRecordCursor r = map.Records(block);
    for (int row = 0; row < block.count; ++row) {
        r.Next();
        const QString name = Trim(r.Text(DocField::Parameter::Name));
        // Only the document's own parameters: a received file must not redirect where the
        // program reads or moves files, nor reconfigure the serial port.
        if (!params.IsParam(name, false)) continue;
        if (params.CurrentParam()->PType != CParameter::Document) continue;
        params.CurrentParam()->Value = Variant(Trim(r.Text(DocField::Parameter::Value)));
    }
}

void ApplyCustomerList(Document& document, const DocumentFileMap& map, const Block& block) {
    DocumentRecordCursor r = map.Records(block);
    switch (block.type) {
        case DocRecordType::FeatureCode: {
            Collection<QString>& codes = document.FeatureCodes();
            while (codes.Count() > 0) codes.Remove(codes.Count());
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                codes.Add(r.Text(DocField::FeatureCode::Code));
            }
            break;
        }
        case DocRecordType::NetlistInfo: {
            CNetlistInfoList& infos = document.NetlistInfos();
            infos.Clear();
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                using namespace DocField::NetlistInfo;
                infos.Add(r.Text(Netlist), r.Text(PartId), r.Text(StationId), r.Int16(MacroId),
                          StoredBool::FromStored(r.Int16(Complete)), QString());
            }
            break;
        }
        case DocRecordType::AssemblyOrder: {
            CAssemblyOrderList& order = document.AssemblyOrder();
            order.Clear();
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                using namespace DocField::AssemblyOrder;
                order.Add(r.Text(Netlist), StoredBool::FromStored(r.Int16(Ordered)), QString());
            }
            break;
        }
        default:
            break;
    }
}

using FieldMap = TableDescription::FieldMap;

// Where the columns of a table kind lie in the block's records.
const FieldMap& FieldsOf(TableKind kind, const Block& block) {
    return TableDescription::Of(kind).FieldsOf(block.version);
}

// A block of label records (PLabel or PLabel2) into the message table's label array.
void ApplyLabelBlock(CMessageTable& messages, const DocumentFileMap& map, const Block& block,
                     DocumentTextDecoder& texts) {
    const bool first = block.type == DocRecordType::PLabel;
    RecordArray& labels = first ? messages.plabelarray : messages.plabel2array;
    labels.ReDim(kLabelRows, messages.gridColumns);
    DocumentRecordCursor record = map.Records(block, &texts);
    using T = CMessageTable;
    const FieldMap& f = FieldsOf(T::kKind, block);
    for (int row = 1; row <= block.count; ++row) {
        record.Next();
        if (first) {
            messages.AddPLabelRecord_V1(row, record.Int16(f[T::colNumber]),
                                        record.Text(f[T::colMessage]),
                                        record.Int32(DocField::SequenceNumber), block.netlistIndex);
        } else {
            messages.AddPLabel2Record_V1(
                row, record.Int16(f[T::colNumber]), record.Text(f[T::colMessage]),
                record.Int32(DocField::SequenceNumber), block.netlistIndex);
        }
    }
}

// A block of old combined colour records: both names of each become colours of their own.
void ApplyCombinedColorBlock(CColorTable& colors, const DocumentFileMap& map, const Block& block,
                             DocumentTextDecoder& texts, RowLimitRefusals::Gathering& refusals) {
    DocumentRecordCursor record = map.Records(block, &texts);
    const int name = FieldsOf(CColorTable::kKind, block)[CColorTable::colColor];
    for (int row = 1; row <= block.count; ++row) {
        record.Next();
        QString base, stripe;
        SplitAtSlash(record.Text(name), base, stripe);
        colors.AddSpecialRecord(base, stripe, &refusals);
    }
}

// The reader's way with a record: old colour pairs split, MAIN's fixture marked, names trimmed.
constexpr RecordReading kDocumentReading{true, true, true};

// The rows of one table block, through the table's own AddRecord_v1; the rows over a table's
// limit are counted in `refusals`.
void ApplyTableBlock(Document& document, const DocumentFileMap& map, const Block& block,
                     DocumentTextDecoder& texts, RowLimitRefusals::Gathering& refusals) {
    const int16_t netlistIndex = block.netlistIndex;
    // Up to 32,767 rows: the counters are wider so the last row does not wrap them.
    const int count = block.count;
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    const bool mainOnly = layout->OwnerKind() == DocumentRecordLayout::Owner::MainOnly;

    std::shared_ptr<CNetList> netlist;
    if (mainOnly) {
        netlist = document.MainNetlist();
    } else {
        const std::shared_ptr<CNetList>* item = document.Netlists().Item(netlistIndex + 1);
        if (item) netlist = *item;
    }
    if (!netlist) Refuse(QStringLiteral("no netlist %1").arg(netlistIndex));
    CTable* table = TableOf(*netlist, block.type);
    if (!table) Refuse(QStringLiteral("no table"));

    if (block.type == DocRecordType::PLabel || block.type == DocRecordType::PLabel2) {
        ApplyLabelBlock(static_cast<CMessageTable&>(*table), map, block, texts);
        return;
    }
    if (block.type == DocRecordType::Color && block.version == 1) {
        ApplyCombinedColorBlock(static_cast<CColorTable&>(*table), map, block, texts, refusals);
        return;
    }
    if (count > 32767 || !table->ReDimGrid(int16_t(count), table->gridColumns)) {
        Refuse(QStringLiteral("table not sized"));
    }
    DocumentRecordCursor record = map.Records(block, &texts);
    AddTableRecords(
        *table, block.type, table->Description().FieldsOf(block.version), count,
        [&record]() -> const DocumentRecordCursor& {
            record.Next();
            return record;
        },
        netlistIndex, kDocumentReading, refusals);
}

// The analyzer program stored after the end record goes back beside the document, or where it
// can be kept when the document's folder is read-only: reading the document does not depend on
// it. When it cannot be kept anywhere, is damaged, or is larger than any program, the document
// opens without it, and the user is told why.
void WriteProgram(Document& document, const FileAccess& access, const CheckedDocumentFile& file,
                  const SystemPath& path, MessageReport& told) {
    document.ForgetProgram();
    DeleteCachedProgram(document.ProgramCache(), path);
    if (const qint64 leftOut = file.LeftOutBytes()) {
        told.Tell(QStringLiteral(
                      "The document %1 ends in %2 MiB after its last table, more than any "
                      "analyzer program holds (at most %3 MiB): that part was left out, and no "
                      "program was written beside the document. Compile the document to make its "
                      "program again.")
                      .arg(file.Path().Shown(),
                           QLocale(QLocale::English).toString(double(leftOut) / (1 << 20), 'f', 0))
                      .arg(kMaxProgramBytes >> 20),
                  MsgIcon::Exclamation, kProgramTitle);
        return;
    }
    if (!file.Map().HasProgram()) return;
    // A program damaged in the file (cut short, or a byte changed) would fail on the analyzer:
    // it is neither kept nor offered for Download.
    if (!IsWholeProgram(file.Map().Program())) {
        told.Tell(QStringLiteral("The analyzer program stored in the document %1 is damaged: its "
                                 "check sum does not hold, or it was cut short. It was not "
                                 "written beside the document, and it cannot be downloaded.\n"
                                 "Compile the document again (Tools > Compile) to make its "
                                 "program.")
                      .arg(file.Path().Shown()),
                  MsgIcon::Exclamation, kProgramTitle);
        return;
    }
    // The program this copy downloads and saves is the one it wrote here: whatever stands at that
    // name later is its own only with these bytes. Kept nowhere, it is still known: a save takes
    // it from the document's file.
    const SystemPath kept =
        StoreProgram(access, document.ProgramCache(), path, file.Map().Program(), told);
    document.KnowProgram(KnownProgram(kept, file.Map().Program()));
}

// Takes down whatever a failed read built: the netlists and lists (their tabs and menu items
// follow).
void DiscardPartialDocument(Document& document) { DestroyAllNetlists(document); }

// Builds the document from a checked file; a failure is thrown with the step text at work, a
// lack of memory as a document too large to open. The caller cleans up, and says the rows over a
// table's limit that `refusals` counted.
void ApplyDocument(Document& document, SupportFiles& support, const CheckedDocumentFile& file,
                   RowLimitRefusals::Gathering& refusals, MessageReport& told) {
    const DocumentFileMap& map = file.Map();
    QString step = QStringLiteral("start");
    try {
        // Texts that repeat across the tables and netlists share one block.
        DocumentTextDecoder texts;
        document.ReadCompileMarks(map.Header().lastCompileDate,
                                  StoredBool::FromStored(map.Header().changedSinceCompile));
        for (const Block& block : map.Blocks()) {
            step = DocumentRecordLayout::Find(block.type)->StepText();
            switch (block.type) {
                case DocRecordType::NetlistDirectory:
                    ApplyDirectory(document, map, block);
                    break;
                case DocRecordType::SystemParameter:
                    ApplyParameters(document, map, block);
                    break;
                case DocRecordType::FeatureCode:
                case DocRecordType::NetlistInfo:
                case DocRecordType::AssemblyOrder:
                    ApplyCustomerList(document, map, block);
                    break;
                default:
                    ApplyTableBlock(document, map, block, texts, refusals);
                    break;
            }
        }
        step = QStringLiteral("End");
        int failedLine = 0;
        if (!LoadDeviceList(document, support, told, &failedLine)) {
            RefuseLibrary(support, QStringLiteral("VORN.DEV"), QStringLiteral("component library"),
                          failedLine);
        }
        if (!LoadMacroList(document, support, told)) {
            RefuseLibrary(support, QStringLiteral("VORN.MAC"), QStringLiteral("macro library"), 0);
        }
        QString main = QStringLiteral("MAIN");
        if (const Expected<void> selected = SelectNetlist(document, main); !selected) {
            told.Tell(selected.Error());
        }
    } catch (const DocumentFormatError& error) {
        throw error.WithStep(step);
    } catch (const std::bad_alloc&) {
        throw DocumentFormatError::ReadFailure(step, QStringLiteral("out of memory"), 0)
            .Because(TooLargeDocumentCause(file.Path()));
    }
}

}  // namespace

bool ReadDocument(Document& into, const FileAccess& access, SupportFiles& support,
                  const CheckedDocumentFile& file, MessageReport& told,
                  const SystemPath& programFor) {
    // Filling the tables from the file is no edit.
    const DocumentAnnouncer::NotAnEdit reading(into.Announcer());

    EnsureMainNetlist(into);
    if (const Expected<void> loaded = LoadSystemSequenceList(into, support, told); !loaded) {
        told.Tell(loaded.Error(), MsgIcon::Critical, kAbortTitle);
        DiscardPartialDocument(into);
        return false;
    }

    // Rows over a table's limit are told once the document is read, once for each table.
    RowLimitRefusals::Gathering refusals;
    try {
        ApplyDocument(into, support, file, refusals, told);
        WriteProgram(into, access, file, programFor.IsEmpty() ? file.Path() : programFor, told);
    } catch (const DocumentFormatError& error) {
        DiscardPartialDocument(into);
        told.Tell(error, MsgIcon::Critical, kAbortTitle);
        return false;
    }
    refusals.Say(told);
    return true;
}

bool ReadDocument(Document& into, const FileAccess& access, SupportFiles& support,
                  const SystemPath& path, MessageReport& told) {
    const Expected<std::unique_ptr<CheckedDocumentFile>> file =
        CheckedDocumentFile::Read(access, path);
    if (!file) {
        DiscardPartialDocument(into);
        told.Tell(file.Error(), MsgIcon::Critical, kAbortTitle);
        return false;
    }
    return ReadDocument(into, access, support, **file, told);
}
