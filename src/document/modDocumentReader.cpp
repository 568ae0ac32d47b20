#include "document/modDocumentReader.h"

#include <QDir>
#include <QLocale>
#include <new>
#include <optional>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentFileMap.h"
#include "document/DocumentRecordCursor.h"
#include "document/DocumentRecordLayout.h"
#include "document/DocumentTextDecoder.h"
#include "document/SupportFileProblems.h"
#include "document/modFileCauses.h"
#include "document/modPaths.h"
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
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/Collection.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"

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
[[noreturn]] void RefuseLibrary(const QString& name, const QString& contents, int failedLine) {
    const QString problem = SupportFileProblems::Current().byName.value(name);
    const QString cause =
        failedLine > 0
            ? QStringLiteral(
                  "The document is sound, but line %1 of the %2 %3 in the program folder %4 "
                  "cannot be read. Put back the %3 that came with the program, then open the "
                  "document again.")
                  .arg(failedLine)
                  .arg(contents, name, QDir::toNativeSeparators(Paths::ProgramDir()))
            : QStringLiteral(
                  "The document is sound, but %1 Open it again once the %2 can be "
                  "read.")
                  .arg(problem.isEmpty()
                           ? QStringLiteral("the %1 %2 could not be read.").arg(contents, name)
                           : problem,
                       contents);
    throw DocumentFormatError::ReadFailure(QString(), contents + QStringLiteral(" not read"), 0)
        .Because(cause);
}

// Fields of the cursor's record by position, each read as the kind its layout gives it.
QString T(const DocumentRecordCursor& r, int i) { return r.Text(i); }
int16_t H(const DocumentRecordCursor& r, int i) { return r.Int16(i); }
int32_t L(const DocumentRecordCursor& r, int i) { return r.Int32(i); }
double D(const DocumentRecordCursor& r, int i) { return r.Double(i); }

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
        const std::shared_ptr<CNetList> netlist = AddNetlistData(document, T(r, 2));
        if (!netlist) Refuse(QStringLiteral("netlist not added"));
        netlist->netlistType = H(r, 1);
    }
}

void ApplyParameters(Document& document, const DocumentFileMap& map, const Block& block) {
    CParamList& params = document.ParamList();
    DocumentRecordCursor r = map.Records(block);
    for (int row = 0; row < block.count; ++row) {
        r.Next();
        const QString name = Trim(T(r, 0));
        // Only the document's own parameters: a received file must not redirect where the
        // program reads or moves files, nor reconfigure the serial port.
        if (!params.IsParam(name, false)) continue;
        if (params.CurrentParam()->PType != CParameter::Document) continue;
        params.CurrentParam()->Value = Variant(Trim(T(r, 2)));
    }
}

void ApplyCustomerList(Document& state, const DocumentFileMap& map, const Block& block) {
    DocumentRecordCursor r = map.Records(block);
    switch (block.type) {
        case DocRecordType::FeatureCode: {
            Collection<QString>& codes = state.FeatureCodes();
            while (codes.Count() > 0) codes.Remove(codes.Count());
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                codes.Add(T(r, 0));
            }
            break;
        }
        case DocRecordType::NetlistInfo: {
            CNetlistInfoList& infos = state.NetlistInfos();
            infos.Clear();
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                infos.Add(T(r, 0), T(r, 1), T(r, 2), H(r, 3), StoredBool::FromStored(H(r, 4)),
                          QString());
            }
            break;
        }
        case DocRecordType::AssemblyOrder: {
            CAssemblyOrderList& order = state.AssemblyOrder();
            order.Clear();
            for (int row = 0; row < block.count; ++row) {
                r.Next();
                order.Add(T(r, 1), StoredBool::FromStored(H(r, 0)), QString());
            }
            break;
        }
        default:
            break;
    }
}

// The rows of one table block, through the table's own AddRecord_v1; the rows over a table's
// limit are counted in `refusals`.
void ApplyTableBlock(Document& state, const DocumentFileMap& map, const Block& block,
                     DocumentTextDecoder& texts, RowLimitRefusals::Gathering& refusals) {
    const int16_t netlistIndex = block.netlistIndex;
    // Up to 32,767 rows: the counters are wider so the last row does not wrap them.
    const int count = block.count;
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    const bool mainOnly = layout->OwnerKind() == DocumentRecordLayout::Owner::MainOnly;

    std::shared_ptr<CNetList> netlist;
    if (mainOnly) {
        netlist = state.MainNetlist();
    } else {
        const std::shared_ptr<CNetList>* item = state.Netlists().Item(netlistIndex + 1);
        if (item) netlist = *item;
    }
    if (!netlist) Refuse(QStringLiteral("no netlist %1").arg(netlistIndex));
    CTable* table = TableOf(*netlist, block.type);
    if (!table) Refuse(QStringLiteral("no table"));

    if (block.type == DocRecordType::PLabel || block.type == DocRecordType::PLabel2) {
        auto* messages = static_cast<CMessageTable*>(table);
        RecordArray& labels =
            block.type == DocRecordType::PLabel ? messages->plabelarray : messages->plabel2array;
        labels.ReDim(kLabelRows, messages->gridColumns);
        DocumentRecordCursor r = map.Records(block, &texts);
        for (int row = 1; row <= count; ++row) {
            r.Next();
            if (block.type == DocRecordType::PLabel) {
                messages->AddPLabelRecord_V1(row, H(r, 1), T(r, 2), L(r, 0), netlistIndex);
            } else {
                messages->AddPLabel2Record_V1(row, H(r, 1), T(r, 2), L(r, 0), netlistIndex);
            }
        }
        return;
    }
    if (block.type == DocRecordType::Color && block.version == 1) {
        // Old combined colour records: both names become colours of their own.
        auto* colors = static_cast<CColorTable*>(table);
        DocumentRecordCursor r = map.Records(block, &texts);
        for (int row = 1; row <= count; ++row) {
            r.Next();
            QString base, stripe;
            SplitAtSlash(T(r, 2), base, stripe);
            colors->AddSpecialRecord(base, stripe, &refusals);
        }
        return;
    }

    if (count > 32767 || !table->ReDimGrid(int16_t(count), table->gridColumns)) {
        Refuse(QStringLiteral("table not sized"));
    }
    DocumentRecordCursor r = map.Records(block, &texts);
    for (int row = 1; row <= count; ++row) {
        r.Next();
        switch (block.type) {
            case DocRecordType::Fixture: {
                auto* fixture = static_cast<CFixtureTable*>(table);
                // The point is read once and handed on: a copy given up costs an atomic operation.
                QString point = T(r, 1);
                if (TrimView(point) == QLatin1String("MAIN")) {
                    fixture->gridMain = true;
                } else {
                    fixture->AddRecord_v1(row, std::move(point), Variant(T(r, 2)), Variant(T(r, 3)),
                                          L(r, 0), netlistIndex);
                }
                break;
            }
            case DocRecordType::Connector:
                static_cast<CConnectorTable*>(table)->AddRecord_v1(row, T(r, 1), H(r, 2), H(r, 3),
                                                                   H(r, 4), H(r, 5), T(r, 6),
                                                                   L(r, 0), netlistIndex);
                break;
            case DocRecordType::Wire: {
                QString base = T(r, 2), stripe;
                if (block.version == 1) {
                    SplitAtSlash(T(r, 2), base, stripe);
                } else {
                    stripe = T(r, 3);
                }
                static_cast<CWireTable*>(table)->AddRecord_v1(
                    row, T(r, 1), std::move(base), L(r, 0), netlistIndex, std::move(stripe));
                break;
            }
            case DocRecordType::Color:
                static_cast<CColorTable*>(table)->AddRecord_v1(row, H(r, 1), T(r, 2), L(r, 0),
                                                               netlistIndex, &refusals);
                break;
            case DocRecordType::Component:
                static_cast<CComponentTable*>(table)->AddRecord_v1(
                    row, T(r, 1), H(r, 2), T(r, 3), T(r, 4), H(r, 5), H(r, 6), H(r, 7), T(r, 8),
                    L(r, 0), netlistIndex);
                break;
            case DocRecordType::Pin:
                static_cast<CPinTable*>(table)->AddRecord_v1(row, T(r, 1), T(r, 2), T(r, 3),
                                                             L(r, 0), netlistIndex);
                break;
            case DocRecordType::Group: {
                QString base = T(r, 4), stripe;
                if (block.version == 1) {
                    SplitAtSlash(T(r, 4), base, stripe);
                } else {
                    stripe = T(r, 5);
                }
                static_cast<CGroupTable*>(table)->AddRecord_v1(row, T(r, 1), T(r, 2), T(r, 3), base,
                                                               L(r, 0), netlistIndex, stripe);
                break;
            }
            case DocRecordType::Message:
                static_cast<CMessageTable*>(table)->AddRecord_v1(row, H(r, 1), T(r, 2), L(r, 0),
                                                                 netlistIndex, &refusals);
                break;
            case DocRecordType::TestParameter:
                static_cast<CTestParameterTable*>(table)->AddRecord_v1(
                    row, H(r, 1), D(r, 2), D(r, 3), D(r, 4), D(r, 5), L(r, 0), netlistIndex);
                break;
            case DocRecordType::Reverse:
                static_cast<CReverseTable*>(table)->AddRecord_v1(
                    row, H(r, 1), T(r, 2), T(r, 3), T(r, 4), T(r, 5), L(r, 0), netlistIndex);
                break;
            case DocRecordType::Splice:
                static_cast<CSpliceTable*>(table)->AddRecord_v1(row, H(r, 1), T(r, 2), L(r, 0),
                                                                netlistIndex);
                break;
            case DocRecordType::Switch:
                static_cast<CSwitchesTable*>(table)->AddRecord_v1(row, T(r, 1), T(r, 2), T(r, 3),
                                                                  L(r, 0), netlistIndex);
                break;
            case DocRecordType::Sequence:
                static_cast<CSequenceTable*>(table)->AddRecord_v1(row, H(r, 1), T(r, 2), T(r, 3),
                                                                  T(r, 4), T(r, 5), L(r, 0),
                                                                  netlistIndex, &refusals);
                break;
            case DocRecordType::Code:
                static_cast<CCodeTable*>(table)->AddRecord_v1(row, Trim(T(r, 1)), T(r, 2), T(r, 3),
                                                              T(r, 4), L(r, 0), netlistIndex);
                break;
            default:
                break;
        }
    }
}

// The analyzer program stored after the end record goes back beside the document, or where it
// can be kept when the document's folder is read-only: reading the document does not depend on
// it. When it cannot be kept anywhere, or is larger than any program, the document opens
// without it, and the user is told why.
void WriteProgram(const CheckedDocumentFile& file) {
    const QString& path = file.Path();
    DeleteCachedProgram(path);
    if (const qint64 leftOut = file.LeftOutBytes()) {
        MsgBox(QStringLiteral(
                   "The document %1 ends in %2 MiB after its last table, more than any analyzer "
                   "program holds (at most %3 MiB): that part was left out, and no program was "
                   "written beside the document. Compile the document to make its program "
                   "again.")
                   .arg(QDir::toNativeSeparators(path),
                        QLocale(QLocale::English).toString(double(leftOut) / (1 << 20), 'f', 0))
                   .arg(kMaxProgramBytes >> 20),
               MsgButtons::OKOnly, MsgIcon::Exclamation, kProgramTitle);
        return;
    }
    if (file.Map().HasProgram()) StoreProgram(path, file.Map().Program());
}

void Fail(const DocumentFormatError& error) {
    MsgBox(error.Message(), MsgButtons::OKOnly, MsgIcon::Critical, kAbortTitle);
}

// Takes down whatever a failed read built: the netlists and lists (their tabs and menu items
// follow).
void DiscardPartialDocument(Document& document) { DestroyAllNetlists(document); }

// Builds the document from a checked file; a failure is thrown with the step text at work, a
// lack of memory as a document too large to open. The caller cleans up, and says the rows over a
// table's limit that `refusals` counted.
void ApplyDocument(Document& state, const CheckedDocumentFile& file,
                   RowLimitRefusals::Gathering& refusals) {
    const DocumentFileMap& map = file.Map();
    QString step = QStringLiteral("start");
    try {
        // Texts that repeat across the tables and netlists share one block.
        DocumentTextDecoder texts;
        state.ReadCompileMarks(map.Header().lastCompileDate,
                               StoredBool::FromStored(map.Header().changedSinceCompile));
        for (const Block& block : map.Blocks()) {
            step = DocumentRecordLayout::Find(block.type)->StepText();
            switch (block.type) {
                case DocRecordType::NetlistDirectory:
                    ApplyDirectory(state, map, block);
                    break;
                case DocRecordType::SystemParameter:
                    ApplyParameters(state, map, block);
                    break;
                case DocRecordType::FeatureCode:
                case DocRecordType::NetlistInfo:
                case DocRecordType::AssemblyOrder:
                    ApplyCustomerList(state, map, block);
                    break;
                default:
                    ApplyTableBlock(state, map, block, texts, refusals);
                    break;
            }
        }
        step = QStringLiteral("End");
        int failedLine = 0;
        if (!LoadDeviceList(state, &failedLine)) {
            RefuseLibrary(QStringLiteral("VORN.DEV"), QStringLiteral("component library"),
                          failedLine);
        }
        if (!LoadMacroList(state)) {
            RefuseLibrary(QStringLiteral("VORN.MAC"), QStringLiteral("macro library"), 0);
        }
        QString main = QStringLiteral("MAIN");
        SelectNetlist(state, main);
    } catch (const DocumentFormatError& error) {
        throw error.WithStep(step);
    } catch (const std::bad_alloc&) {
        throw DocumentFormatError::ReadFailure(step, QStringLiteral("out of memory"), 0)
            .Because(TooLargeDocumentCause(file.Path()));
    }
}

}  // namespace

std::unique_ptr<CheckedDocumentFile> CheckDocument(const QString& path) {
    DocumentFormatError error;
    std::unique_ptr<CheckedDocumentFile> file = CheckedDocumentFile::Read(path, &error);
    if (!file) Fail(error);
    return file;
}

bool ReadDocument(Document& into, const CheckedDocumentFile& file) {
    // Filling the tables from the file is no edit.
    const DocumentAnnouncer::NotAnEdit reading(into.Announcer());

    EnsureMainNetlist(into);
    if (!LoadSystemSequenceList(into)) {
        DiscardPartialDocument(into);
        return false;
    }

    // Rows over a table's limit are told once the document is read, once for each table.
    RowLimitRefusals::Gathering refusals;
    try {
        ApplyDocument(into, file, refusals);
        WriteProgram(file);
    } catch (const DocumentFormatError& error) {
        DiscardPartialDocument(into);
        Fail(error);
        return false;
    }
    refusals.Say();
    return true;
}

bool ReadDocument(Document& into, const QString& path) {
    const std::unique_ptr<CheckedDocumentFile> file = CheckDocument(path);
    if (!file) {
        DiscardPartialDocument(into);
        return false;
    }
    return ReadDocument(into, *file);
}
