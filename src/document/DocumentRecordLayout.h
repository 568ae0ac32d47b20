#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>

struct TableDescription;

// Record types of the document file.
namespace DocRecordType {
constexpr qint16 Fixture = 10;
constexpr qint16 Connector = 20;
constexpr qint16 Wire = 30;
constexpr qint16 Color = 40;
constexpr qint16 Component = 50;
constexpr qint16 Pin = 60;
constexpr qint16 Group = 70;
constexpr qint16 Message = 80;
constexpr qint16 PLabel = 81;
constexpr qint16 PLabel2 = 82;
constexpr qint16 TestParameter = 90;
constexpr qint16 Reverse = 100;
constexpr qint16 Splice = 110;
constexpr qint16 Switch = 120;
constexpr qint16 Sequence = 130;
constexpr qint16 SystemParameter = 140;
constexpr qint16 NetlistDirectory = 150;
constexpr qint16 Code = 160;
constexpr qint16 FeatureCode = 214;
constexpr qint16 NetlistInfo = 215;
constexpr qint16 AssemblyOrder = 216;
constexpr qint16 End = 999;
}  // namespace DocRecordType

// The place of each field in the document's own records. A table's record begins with the
// row's sequence number; its other fields are its columns' (TableDescription: TableColumn::field).
namespace DocField {
constexpr int SequenceNumber = 0;  // every table record
namespace Directory {
constexpr int Type = 1, Name = 2;
}
namespace Parameter {
constexpr int Name = 0, Value = 2;
}
namespace NetlistInfo {
constexpr int Netlist = 0, PartId = 1, StationId = 2, MacroId = 3, Complete = 4;
}
namespace FeatureCode {
constexpr int Code = 0;
}
namespace AssemblyOrder {
constexpr int Ordered = 0, Netlist = 1;
}
}  // namespace DocField

// The owner number of the document-wide customer lists.
constexpr qint16 kCustomerListNetlist = 9999;
// Rows of each label array.
constexpr int kLabelRows = 20;

// What the file format says about one record type: which layout versions exist, the field kinds
// of each, and the texts the reader reports for it. Field kinds are spelled one letter each:
// 'h' 16-bit integer (Booleans too), 'i' 32-bit integer, 'd' double, 't' text.
class DocumentRecordLayout {
public:
    enum class Owner {
        EachNetlist,  // a per-netlist table: NetlistIndex names the netlist
        MainOnly,     // a MAIN table: another netlist only with Count 0
        Document,     // directory, parameters, customer lists, end record
    };

    // The layout of a known type, or nullptr for a type no case handles.
    static const DocumentRecordLayout* Find(qint16 type);

    qint16 Type() const { return type_; }
    // The step text of the reader ("Wire table").
    QString StepText() const;
    Owner OwnerKind() const { return owner_; }
    // True when records of this version can be read; any version for the customer lists.
    bool AcceptsVersion(qint16 version) const;
    // The version the writer writes.
    qint16 WrittenVersion() const;
    // The table kind whose rows the records hold; nullptr for the document's own records.
    const TableDescription* Table() const;
    // The field kinds of a version ("ittt"), empty for the end record.
    std::string_view Fields(qint16 version) const;
    // The bytes a field of kind `kind` takes ('h', 'i', 'd'), or 0 for a text ('t'), whose
    // 16-bit length comes first.
    static constexpr int FieldSize(char kind) {
        return kind == 'h' ? 2 : kind == 'i' ? 4 : kind == 'd' ? 8 : 0;
    }
    // "Wire Record Version Unsupported".
    QString VersionMessage() const;
    // "Colors Must Be on MAIN Netlist!" for MAIN-only types, else empty.
    QString NotOnMainMessage() const;

    // Internal table entry; public only so that the table can be a constant array.
    qint16 type_;
    const char* step_;
    Owner owner_;
    qint16 table_;     // the TableIndex of a table's records (their versions and fields), else 0
    qint16 written_;   // the others': the version written, and the layouts read
    const char* v1_;   // layout of version 1 (nullptr when version 1 is not read)
    const char* v2_;   // layout of version 2 (nullptr when version 2 is not read)
    const char* any_;  // layout of every version (customer lists), else nullptr
    const char* versionMessage_;
    const char* mainMessage_;
};
