/*
 * Reads another document file whole into memory, lists the tabs of its netlist directory that can
 * take a chosen table, then walks on through its blocks to the chosen tab's block of one record
 * type and replaces a table's rows with that block's records. ListTabs must come first: it reads
 * the file header and the directory, and ImportTableRecords goes on reading block headers from
 * where ListTabs stopped. Every failure after the read goes through Fail, which drops the block
 * reader and the bytes, so a failed or finished import leaves IsOpen false. Records become rows
 * through AddTableRecords, read as the import reads them (kImportReading).
 */
#include "document/TableImportReader.h"

#include <limits>
#include <new>
#include <variant>

#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"
#include "document/TableRecordFields.h"
#include "document/modFileCauses.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/RowLimitRefusals.h"
#include "model/TableDescription.h"
#include "model/modText.h"
#include "platform/KindInTheWay.h"
#include "platform/MessageReport.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

// The failure said for every read that goes wrong without a more exact message; ReadWhole puts its
// reasons under this same text.
const QString kReadError = QStringLiteral("File Read Error");
const QString kNotFound = QStringLiteral("Table not found.");

// Both compare with the importTable that ListTabs is handed: neither the code table nor the
// instruction list is offered the MAIN tab.
constexpr int16_t kCodeTable = int16_t(TableKind::Code);
constexpr int16_t kInstructionList = int16_t(TableKind::SequenceList);

// The fields of one record, by their place in the record (DocField).
struct Fields {
    // Refers to the record, so a Fields must not outlive it. Each getter answers an empty string
    // or zero when the field holds another type than the one asked for: Int16 on a field stored as
    // qint32 gives 0.
    const DocRecord& record;
    QString Text(int i) const {
        const QString* v = std::get_if<QString>(&record[i]);
        return v ? *v : QString();
    }
    int16_t Int16(int i) const {
        const qint16* v = std::get_if<qint16>(&record[i]);
        return v ? *v : int16_t(0);
    }
    int32_t Int32(int i) const {
        const qint32* v = std::get_if<qint32>(&record[i]);
        return v ? *v : 0;
    }
    double Double(int i) const {
        const double* v = std::get_if<double>(&record[i]);
        return v ? *v : 0.0;
    }
};

// MAIN's table of the document that receives a MAIN-only record type; nullptr for the others.
CTable* MainTarget(const Document* document, int16_t recordType) {
    // With no document, or a document without MAIN, the answer is nullptr, and ImportTableRecords
    // then falls back to the active table.
    const CNetList* main = document ? document->MainNetlist().get() : nullptr;
    if (!main) return nullptr;
    // Only these four record types are sent to MAIN's tables; every other type answers nullptr.
    switch (recordType) {
        case DocRecordType::Color:
            return main->ColorTable.get();
        case DocRecordType::Message:
            return main->MessageTable.get();
        case DocRecordType::TestParameter:
            return main->TestParameterTable.get();
        case DocRecordType::Sequence:
            return main->SequenceTable.get();
        default:
            return nullptr;
    }
}

// The table import's way with a record: as the record stands (an old colour pair whole in the
// base colour, the names untrimmed); a fixture linked to MAIN is refused before its rows.
constexpr RecordReading kImportReading{false, false, false};

// The target's rows from the block's records (type and version as read), when it is the block's
// kind of table.
void AddRecords(CTable& target, const DocBlock& block, RowLimitRefusals::Gathering& refusals) {
    // Nothing is added when the block's type has no layout or no table, when the target is not
    // that table kind (compared by the description's address), or when the kind cannot read the
    // block's version.
    const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
    const TableDescription* kind = layout ? layout->Table() : nullptr;
    if (!kind || &target.Description() != kind || !kind->ReadsVersion(block.version)) return;
    const QList<DocRecord>& records = block.records;
    // `at` walks the records in order. AddTableRecords calls the lambda exactly count times, and
    // count is the list's size, so it never reads past the last record.
    qsizetype at = 0;
    AddTableRecords(
        target, block.type, kind->FieldsOf(block.version), int(records.size()),
        [&]() { return Fields{records[at++]}; }, block.netlistIndex, kImportReading, refusals);
}

}  // namespace

TableImportReader::TableImportReader() = default;

// Closing here drops the reader and the file's bytes even when no import finished.
TableImportReader::~TableImportReader() { Close(); }

// The reader is reset before the bytes are emptied; IsOpen answers false afterwards.
void TableImportReader::Close() {
    reader_.reset();
    bytes_ = QByteArray();
}

Expected<void> TableImportReader::ReadWhole(const FileAccess& access, const SystemPath& path) {
    // Only a regular file is read, and opened without waiting: a pipe or a device put at the
    // chosen name would hold the window for good.
    RegularFileReader file(std::size_t(std::numeric_limits<qsizetype>::max() - 1));
    RegularFileReader::Result result;
    try {
        result = file.Read(path.StdString(), bytes_);
    } catch (const std::bad_alloc&) {
        bytes_ = QByteArray();
        return Failure::Said(kReadError)
            .Because(
                QStringLiteral(
                    "The document %1 is too large to import from: there is not enough free memory "
                    "for what it holds. Close other programs, then try again.")
                    .arg(path.Absolute().Shown()));
    }
    switch (result) {
        case RegularFileReader::Result::Done:
            return Success();
        case RegularFileReader::Result::NotAFile: {
            // A link is named as one, with what it leads to.
            const QString inTheWay = KindInTheWay(path);
            return Failure::Said(kReadError)
                .Because(QStringLiteral("%1 is %2, not a document. Choose a document file (.qvf) "
                                        "to import from.")
                             .arg(path.Absolute().Shown(), inTheWay.isEmpty()
                                                               ? QString::fromStdString(file.Kind())
                                                               : inTheWay));
        }
        case RegularFileReader::Result::CannotOpen:
            return Failure::Said(kReadError).Because(OpenCause(access, path, file.Error()));
        case RegularFileReader::Result::TooLarge:
            break;
    }
    return Failure::Said(kReadError);
}

// Every failure taken through here closes the file, so a caller never has to close it after a
// failed step.
Failure TableImportReader::Fail(const QString& message) {
    Close();
    return Failure::Said(message);
}

// A row outside the listed tabs answers -1: with two tabs listed, row 2 or row -1 gives -1.
int16_t TableImportReader::TabNumber(int listRow) const {
    return listRow >= 0 && listRow < numbers_.size() ? numbers_[listRow] : int16_t(-1);
}

Expected<void> TableImportReader::ListTabs(const FileAccess& access, const SystemPath& path,
                                           int16_t importTable) {
    // The file and both lists are cleared first, so a failed call leaves no tabs or open reader
    // from an earlier file.
    Close();
    names_.clear();
    numbers_.clear();
    if (const Expected<void> read = ReadWhole(access, path); !read) {
        // Closing again drops whatever ReadWhole left in bytes_ when it failed.
        Close();
        return read;
    }
    reader_ = std::make_unique<DocumentBlockReader>(bytes_);

    DocFileHeader header;
    if (!reader_->ReadFileHeader(&header)) return Fail(kReadError);
    // MAIN is tab 0, listed first for every table except the code table and the instruction list.
    if (importTable != kCodeTable && importTable != kInstructionList) {
        names_ << QStringLiteral("MAIN");
        numbers_ << 0;
    }
    DocBlock directory;
    qint16 count = 0;
    // The first block after the file header must be the netlist directory, at version 1; anything
    // else stops the listing.
    if (!reader_->ReadBlockHeader(&directory, &count)) return Fail(kReadError);
    if (directory.type != DocRecordType::NetlistDirectory) {
        return Fail(QStringLiteral("File Data Format Error"));
    }
    if (directory.version != 1) return Fail(QStringLiteral("Netlist Record Version Unsupported"));
    if (!reader_->ReadRecords(&directory, count)) return Fail(kReadError);
    // A table MAIN alone holds offers MAIN only; the code table, the manual netlist's tab only.
    const TableDescription* kind = TableDescription::Of(importTable);
    // A table that only MAIN holds (not per netlist), other than the code table, lists no
    // directory netlist, only MAIN.
    const bool mainOnly = kind && !kind->perNetlist && importTable != kCodeTable;
    int16_t k = 0;
    for (const DocRecord& record : directory.records) {
        // k counts every directory record, listed or not, so a tab keeps its record's place. For
        // example, with records normal, manual, normal and the wire table chosen, the names are
        // MAIN and the first and third records, numbered 0, 1 and 3.
        ++k;
        const Fields f{record};
        // A nonzero Type field marks a manual netlist; only those are offered for the code table,
        // and only the others for any other table.
        const bool manual = f.Int16(DocField::Directory::Type) != 0;
        const bool listed = importTable == kCodeTable ? manual : !mainOnly && !manual;
        if (!listed) continue;
        names_ << f.Text(DocField::Directory::Name);
        numbers_ << k;
    }
    // For example, a code-table import from a file with no manual netlist ends here, since MAIN is
    // not listed for that table.
    if (names_.isEmpty()) return Fail(QStringLiteral("No relevant tabs found"));
    return Success();
}

Expected<bool> TableImportReader::ImportTableRecords(int16_t chosenTab, int16_t recordType,
                                                     CTable* activeTable, MessageReport& report) {
    // With no file open the answer is plain false, not a failure.
    if (!reader_) return false;
    for (;;) {
        DocBlock block;
        qint16 count = 0;
        if (!reader_->ReadBlockHeader(&block, &count)) return Fail(kReadError);
        // Reaching the End block before the wanted block means the chosen tab has no table of that
        // type.
        if (block.type == DocRecordType::End) return Fail(kNotFound);
        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
        if (!layout || block.type == DocRecordType::NetlistDirectory) {
            return Fail(QStringLiteral("Data format error."));
        }
        // A block of a MAIN-only type on a netlist other than MAIN is refused only when it holds
        // records; an empty one passes.
        if (layout->OwnerKind() == DocumentRecordLayout::Owner::MainOnly &&
            block.netlistIndex != 0 && count != 0) {
            return Fail(layout->NotOnMainMessage());
        }
        if (!layout->AcceptsVersion(block.version)) return Fail(layout->VersionMessage());
        // The block is read whole (and bounds-checked) before anything changes.
        if (!reader_->ReadRecords(&block, count)) return Fail(kReadError);
        // Blocks of other tabs or other types are read whole and passed over, and the walk goes on
        // to the next block header.
        if (block.netlistIndex != chosenTab || block.type != recordType) continue;

        // The field index of the fixture's test point in this block's version; it is looked at
        // only for fixture blocks.
        const int point = TableDescription::Of(TableKind::Fixture)
                              .FieldsOf(block.version)[CFixtureTable::colTestPoint];
        // The first record's point, trimmed, decides this: a "MAIN" there means the tab is linked
        // to MAIN's fixture.
        if (block.type == DocRecordType::Fixture && !block.records.isEmpty() &&
            Trim(Fields{block.records.first()}.Text(point)) == QLatin1String("MAIN")) {
            return Fail(kNotFound);  // the tab uses MAIN's fixture: it has no table of its own
        }
        // For Colour, Message, Test parameter and Sequence blocks the rows go to MAIN's table of
        // the active table's document, whichever table is active.
        CTable* target =
            MainTarget(activeTable ? activeTable->OwningDocument() : nullptr, block.type);
        if (!target) target = activeTable;
        if (!target) return Fail(kNotFound);
        // The file is closed before the target changes, so the true answer below also leaves
        // nothing open.
        Close();
        // Rows over the table's limit are told once, when the rows are in.
        RowLimitRefusals::Gathering refusals;
        // The grid is sized to the block's count of rows, with the target's current number of
        // columns, before AddRecords fills rows 1 to count.
        target->ReDimGrid(count, target->gridColumns);
        AddRecords(*target, block, refusals);
        // The rows refused over the table's limit are told once, after all the records have been
        // handed over.
        refusals.Say(report);
        return true;
    }
}
