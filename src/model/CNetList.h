#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/TableDescription.h"
#include "model/TableSlot.h"
#include "platform/Collection.h"
#include "platform/RecordArray.h"

class CGroupTable;
class CColorTable;
class CFixtureTable;
class CConnectorTable;
class CWireTable;
class CPinTable;
class CComponentTable;
class CReverseTable;
class CTestParameterTable;
class CMessageTable;
class CSpliceTable;
class CSequenceTable;
class CSystemSequenceTable;
class CSwitchesTable;
class CCodeTable;
class Document;

// What a netlist holds, as its document stores it (a 16-bit number).
enum class NetlistType : int16_t {
    Wiring = 0,  // the wiring tables of a harness
    Manual = 1,  // the manual netlist: code blocks written by hand
};

// One netlist (tab) of the document with its fifteen table objects, each made on first use
// (TableSlot). MAIN (index 0) also keeps the netlist directory: one row per other netlist, its
// index and its name.
class CNetList {
public:
    // The code table, the last kind, is not counted.
    static constexpr int16_t kTableCount = TableDescription::kCount - 1;

    // A bare netlist of no document, index -1; its maker gives it its index and its document.
    CNetList();
    ~CNetList();
    CNetList(const CNetList&) = delete;
    CNetList& operator=(const CNetList&) = delete;

    TableSlot<CGroupTable> GroupTable{*this};
    TableSlot<CColorTable> ColorTable{*this};
    TableSlot<CFixtureTable> FixtureTable{*this};
    TableSlot<CConnectorTable> ConnectorTable{*this};
    TableSlot<CWireTable> WireTable{*this};
    TableSlot<CPinTable> PinTable{*this};
    TableSlot<CComponentTable> ComponentTable{*this};
    TableSlot<CReverseTable> ReverseTable{*this};
    TableSlot<CTestParameterTable> TestParameterTable{*this};
    TableSlot<CMessageTable> MessageTable{*this};
    TableSlot<CSpliceTable> SpliceTable{*this};
    TableSlot<CSequenceTable> SequenceTable{*this};
    TableSlot<CSystemSequenceTable> SequenceListTable{*this};
    TableSlot<CSwitchesTable> SwitchesTable{*this};
    TableSlot<CCodeTable> CodeTable{*this};
    // The netlist directory (meaningful on MAIN only), and its columns.
    RecordArray gridarray;
    enum DirectoryColumn : int32_t { colNetlistIndex = 0, colNetlistName = 1 };
    int16_t gridColumns = 2;
    NetlistType netlistType = NetlistType::Wiring;

    QString NetlistName() const { return name_; }
    void SetNetlistName(const QString& name) { name_ = name; }
    int32_t netlistIndex() const { return index_; }
    void SetNetlistIndex(int32_t index) { index_ = index; }
    // The document it belongs to: set as it joins one (EnsureMainNetlist, AddNetlistData), none
    // for a bare netlist and once it is torn down. Its tables reach their document through it.
    Document* OwningDocument() const { return document_; }
    void JoinDocument(Document& document) { document_ = &document; }
    void LeaveDocument() { document_ = nullptr; }

    // Removes the first directory row holding the index; nothing when none does.
    void DeleteFromNetlistTable(int32_t lngNetlistIndex);
    // Renames the first directory row whose name matches (trimmed, any case).
    void RenameNetlist(const QString& stOldNetlistName, const QString& stNewNetlistName);
    // The table with that TableIndex (1..15), made now if it was not; nullptr for another index
    // or when the netlist has no tables.
    CTable* GetTable(int16_t index) const;
    // The same without making it: nullptr for a table not made yet, which has no rows and no
    // window. What looks at every table of every netlist asks this.
    CTable* MadeTable(int16_t index) const;
    // Rows of the table with that TableIndex, without making it.
    int TableRowCount(int16_t index) const;
    int16_t GetTableCount() const { return kTableCount; }
    // What the debug trace calls the table with that TableIndex ("Groups", "Fixture", ...); ""
    // for the code table and other numbers.
    QString GetTableName(int16_t index) const;
    // A new netlist with that index and fifteen empty tables (made when asked).
    std::shared_ptr<CNetList> GetNewNetlist(int16_t index) const;
    // Empties Groups, Wires, Pins, Components, Reversible pairs, Splices and Code.
    void ClearAllNetlistArrays();
    // Adds a directory row for a new netlist and answers its index: the smallest whole number
    // from 1 that no row holds. -1 (nothing added) when no 16-bit index is left.
    int16_t AddToNetlistTable(const QString& stNetlistName);
    // Tears the netlist down: it announces its closing (what shows its tables goes first), then
    // its tables are destroyed.
    void Destroy();
    // Gives this netlist fifteen new tables (made when asked), all owned by it (MAIN).
    void InitMainTables();
    // Sizes the directory, keeping the overlap.
    bool ReDimGrid(int16_t rows, int16_t columns);

private:
    friend class TableSlotBase;
    // Which tables the netlist has: none (made bare), a variant's (the MAIN-only ones without
    // owner), MAIN's (all owned), or none any more (torn down).
    enum class TableSet : std::uint8_t { None, Variant, Main, Gone };

    bool HasTables() const { return tables_ == TableSet::Variant || tables_ == TableSet::Main; }
    // A new table of the kind, owned as the table set says; nullptr when the netlist has none.
    std::unique_ptr<CTable> MakeTable(int16_t index);
    // The slot of a TableIndex (1..15), or nullptr. Read at every step of an open and a close:
    // a jump by kind rather than a pointer per kind in every netlist (each kind's description
    // finds the same slot).
    const TableSlotBase* Slot(int16_t index) const {
        switch (TableKind(index)) {
            case TableKind::Groups:
                return &GroupTable;
            case TableKind::Fixture:
                return &FixtureTable;
            case TableKind::Connectors:
                return &ConnectorTable;
            case TableKind::Colors:
                return &ColorTable;
            case TableKind::Wires:
                return &WireTable;
            case TableKind::Pins:
                return &PinTable;
            case TableKind::Splices:
                return &SpliceTable;
            case TableKind::Components:
                return &ComponentTable;
            case TableKind::Messages:
                return &MessageTable;
            case TableKind::TestParameters:
                return &TestParameterTable;
            case TableKind::Sequence:
                return &SequenceTable;
            case TableKind::Switches:
                return &SwitchesTable;
            case TableKind::SequenceList:
                return &SequenceListTable;
            case TableKind::Reversible:
                return &ReverseTable;
            case TableKind::Code:
                return &CodeTable;
        }
        return nullptr;
    }
    // Destroys the tables made so far, in the order of the slots' release.
    void ReleaseTables();
    // Destroy's steps; the trace lines go to the debug window when `trace` is true.
    void Teardown(bool trace);

    // The directory's indexes in use as of gridarray's revision `revision`, and the smallest
    // index below which all are in use.
    struct DirectoryIndexes {
        std::vector<bool> taken;
        std::uint64_t revision = 0;
        int32_t lowestFree = 1;
    };

    int32_t index_ = -1;
    TableSet tables_ = TableSet::None;
    QString name_;
    Document* document_ = nullptr;
    // Made at the first add to the directory: only MAIN's directory has rows, and a document
    // holds up to 32,767 netlists.
    std::unique_ptr<DirectoryIndexes> indexes_;
};
