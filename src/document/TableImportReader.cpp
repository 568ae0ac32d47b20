#include "document/TableImportReader.h"

#include <variant>

#include "document/DocumentCodec.h"
#include "document/DocumentRecordLayout.h"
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
#include "model/modText.h"
#include "platform/Prompter.h"

namespace {

const QString kTitle = QStringLiteral("Abort File Read");
const QString kReadError = QStringLiteral("File Read Error");
const QString kNotFound = QStringLiteral("Table not found.");

constexpr int16_t kCodeTable = 15;
constexpr int16_t kInstructionList = 13;

// The fields of one record, by position.
struct Fields {
    const DocRecord& record;
    QString Text(int i) const {
        const QString* v = std::get_if<QString>(&record[i]);
        return v ? *v : QString();
    }
    int16_t Integer(int i) const {
        const qint16* v = std::get_if<qint16>(&record[i]);
        return v ? *v : int16_t(0);
    }
    int32_t Long(int i) const {
        const qint32* v = std::get_if<qint32>(&record[i]);
        return v ? *v : 0;
    }
    double Double(int i) const {
        const double* v = std::get_if<double>(&record[i]);
        return v ? *v : 0.0;
    }
};

// MAIN's table that receives a MAIN-only record type; nullptr for the others.
CTable* MainTarget(int16_t recordType) {
    const std::shared_ptr<CNetList>& main = State().MainNetlist;
    if (!main) return nullptr;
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

// Row `row` of the target from one record of the block (type and version as read). The table's
// own AddRecord_v1 answers are not looked at: its limits give their own messages.
void AddRecord(CTable& target, const DocBlock& block, int16_t row, const Fields& f) {
    const int16_t n = block.netlistIndex;
    const bool v1 = block.version == 1;
    switch (block.type) {
        case DocRecordType::Fixture:
            if (auto* t = dynamic_cast<CFixtureTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), Variant(f.Text(2)), Variant(f.Text(3)), f.Long(0),
                                n);
            }
            break;
        case DocRecordType::Connector:
            if (auto* t = dynamic_cast<CConnectorTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Integer(2), f.Integer(3), f.Integer(4),
                                f.Integer(5), f.Text(6), f.Long(0), n);
            }
            break;
        case DocRecordType::Wire:
            // A version-1 colour pair stays whole.
            if (auto* t = dynamic_cast<CWireTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Text(2), f.Long(0), n,
                                v1 ? QString() : f.Text(3));
            }
            break;
        case DocRecordType::Color:
            if (auto* t = dynamic_cast<CColorTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Text(2), f.Long(0), n);
            }
            break;
        case DocRecordType::Component:
            if (auto* t = dynamic_cast<CComponentTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Integer(2), f.Text(3), f.Text(4), f.Integer(5),
                                f.Integer(6), f.Integer(7), f.Text(8), f.Long(0), n);
            }
            break;
        case DocRecordType::Pin:
            if (auto* t = dynamic_cast<CPinTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Text(2), f.Text(3), f.Long(0), n);
            }
            break;
        case DocRecordType::Group:
            if (auto* t = dynamic_cast<CGroupTable*>(&target)) {
                const QString base = f.Text(4);
                const QString stripe = v1 ? QString() : f.Text(5);
                t->AddRecord_v1(row, f.Text(1), f.Text(2), f.Text(3), base, f.Long(0), n, stripe);
            }
            break;
        case DocRecordType::Message:
            if (auto* t = dynamic_cast<CMessageTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Text(2), f.Long(0), n);
            }
            break;
        case DocRecordType::TestParameter:
            if (auto* t = dynamic_cast<CTestParameterTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Double(2), f.Double(3), f.Double(4),
                                f.Double(5), f.Long(0), n);
            }
            break;
        case DocRecordType::Reverse:
            if (auto* t = dynamic_cast<CReverseTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Text(2), f.Text(3), f.Text(4), f.Text(5),
                                f.Long(0), n);
            }
            break;
        case DocRecordType::Splice:
            if (auto* t = dynamic_cast<CSpliceTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Text(2), f.Long(0), n);
            }
            break;
        case DocRecordType::Switch:
            if (auto* t = dynamic_cast<CSwitchesTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Text(2), f.Text(3), f.Long(0), n);
            }
            break;
        case DocRecordType::Sequence:
            if (auto* t = dynamic_cast<CSequenceTable*>(&target)) {
                t->AddRecord_v1(row, f.Integer(1), f.Text(2), f.Text(3), f.Text(4), f.Text(5),
                                f.Long(0), n);
            }
            break;
        case DocRecordType::Code:
            if (auto* t = dynamic_cast<CCodeTable*>(&target)) {
                t->AddRecord_v1(row, f.Text(1), f.Text(2), f.Text(3), f.Text(4), f.Long(0), n);
            }
            break;
        default:
            break;
    }
}

}  // namespace

TableImportReader::TableImportReader() = default;

TableImportReader::~TableImportReader() { Close(); }

void TableImportReader::Close() {
    reader_.reset();
    bytes_.clear();
    if (file_.isOpen()) file_.close();
}

bool TableImportReader::Fail(const QString& message) {
    Close();
    MsgBox(message, MsgButtons::OKOnly, MsgIcon::Critical, kTitle);
    return false;
}

int16_t TableImportReader::TabNumber(int listRow) const {
    return listRow >= 0 && listRow < numbers_.size() ? numbers_[listRow] : int16_t(-1);
}

bool TableImportReader::ListTabs(const QString& path, int16_t importTable) {
    Close();
    names_.clear();
    numbers_.clear();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) return Fail(kReadError);
    bytes_ = file_.readAll();
    if (file_.error() != QFileDevice::NoError) return Fail(kReadError);
    reader_ = std::make_unique<DocumentBlockReader>(bytes_);

    DocFileHeader header;
    if (!reader_->ReadFileHeader(&header, nullptr)) return Fail(kReadError);
    if (importTable != kCodeTable && importTable != kInstructionList) {
        names_ << QStringLiteral("MAIN");
        numbers_ << 0;
    }
    DocBlock directory;
    qint16 count = 0;
    if (!reader_->ReadBlockHeader(&directory, &count, nullptr)) return Fail(kReadError);
    if (directory.type != DocRecordType::NetlistDirectory) {
        return Fail(QStringLiteral("File Data Format Error"));
    }
    if (directory.version != 1) return Fail(QStringLiteral("Netlist Record Version Unsupported"));
    if (!reader_->ReadRecords(&directory, count, nullptr)) return Fail(kReadError);
    const bool mainOnly = importTable == 4 || importTable == 9 || importTable == 10 ||
                          importTable == 11 || importTable == kInstructionList;
    int16_t k = 0;
    for (const DocRecord& record : directory.records) {
        ++k;
        const Fields f{record};
        const bool manual = f.Integer(1) != 0;
        const bool listed = importTable == kCodeTable ? manual : !mainOnly && !manual;
        if (!listed) continue;
        names_ << f.Text(2);
        numbers_ << k;
    }
    if (names_.isEmpty()) return Fail(QStringLiteral("No relevant tabs found"));
    return true;
}

bool TableImportReader::ImportTableRecords(int16_t chosenTab, int16_t recordType,
                                           CTable* activeTable) {
    if (!reader_) return false;
    for (;;) {
        DocBlock block;
        qint16 count = 0;
        if (!reader_->ReadBlockHeader(&block, &count, nullptr)) return Fail(kReadError);
        if (block.type == DocRecordType::End) return Fail(kNotFound);
        const DocumentRecordLayout* layout = DocumentRecordLayout::Find(block.type);
        if (!layout || block.type == DocRecordType::NetlistDirectory) {
            return Fail(QStringLiteral("Data format error."));
        }
        if (layout->OwnerKind() == DocumentRecordLayout::Owner::MainOnly &&
            block.netlistIndex != 0 && count != 0) {
            return Fail(layout->NotOnMainMessage());
        }
        if (!layout->AcceptsVersion(block.version)) return Fail(layout->VersionMessage());
        // The block is read whole (and bounds-checked) before anything changes.
        if (!reader_->ReadRecords(&block, count, nullptr)) return Fail(kReadError);
        if (block.netlistIndex != chosenTab || block.type != recordType) continue;

        if (block.type == DocRecordType::Fixture && !block.records.isEmpty() &&
            Trim(Fields{block.records.first()}.Text(1)) == QLatin1String("MAIN")) {
            return Fail(kNotFound);  // the tab uses MAIN's fixture: it has no table of its own
        }
        CTable* target = MainTarget(block.type);
        if (!target) target = activeTable;
        if (!target) return Fail(kNotFound);
        Close();
        target->ReDimGrid(count, target->gridColumns);
        int16_t row = 0;
        for (const DocRecord& record : block.records)
            AddRecord(*target, block, ++row, Fields{record});
        return true;
    }
}
