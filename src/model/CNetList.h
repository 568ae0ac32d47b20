#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Collection.h"
#include "platform/RecordArray.h"

class CTable;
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

// One netlist (tab) of the document with its fifteen table objects. MAIN (index 0) also keeps
// the netlist directory: one row per other netlist, column 0 its index, column 1 its name.
class CNetList {
public:
    static constexpr int16_t kTableCount = 14;  // the code table is not counted

    // Index -1 when CurrentNetlist is none at this moment, else 0; the maker sets it after.
    CNetList();
    ~CNetList();
    CNetList(const CNetList&) = delete;
    CNetList& operator=(const CNetList&) = delete;

    std::unique_ptr<CGroupTable> GroupTable;                  // 1
    std::unique_ptr<CColorTable> ColorTable;                  // 4
    std::unique_ptr<CFixtureTable> FixtureTable;              // 2
    std::unique_ptr<CConnectorTable> ConnectorTable;          // 3
    std::unique_ptr<CWireTable> WireTable;                    // 5
    std::unique_ptr<CPinTable> PinTable;                      // 6
    std::unique_ptr<CComponentTable> ComponentTable;          // 8
    std::unique_ptr<CReverseTable> ReverseTable;              // 14
    std::unique_ptr<CTestParameterTable> TestParameterTable;  // 10
    std::unique_ptr<CMessageTable> MessageTable;              // 9
    std::unique_ptr<CSpliceTable> SpliceTable;                // 7
    std::unique_ptr<CSequenceTable> SequenceTable;            // 11
    std::unique_ptr<CSystemSequenceTable> SequenceListTable;  // 13
    std::unique_ptr<CSwitchesTable> SwitchesTable;            // 12
    std::unique_ptr<CCodeTable> CodeTable;                    // 15
    // The source table of a table copy from this netlist (set by the copy dialog).
    CTable* copyTable = nullptr;
    // The netlist directory (meaningful on MAIN only).
    RecordArray gridarray;
    int16_t gridColumns = 2;
    // 0 a normal netlist, 1 the manual netlist.
    int16_t netlistType = 0;

    QString NetlistName() const { return name_; }
    void SetNetlistName(const QString& name) { name_ = name; }
    int32_t netlistIndex() const { return index_; }
    void SetNetlistIndex(int32_t index) { index_ = index; }

    // Removes the first directory row holding the index; nothing when none does.
    void DeleteFromNetlistTable(int32_t lngNetlistIndex);
    // Renames the first directory row whose name matches (trimmed, any case).
    void RenameNetlist(const QString& stOldNetlistName, const QString& stNewNetlistName);
    // The table with that TableIndex (1..15), or nullptr.
    CTable* GetTable(int16_t index) const;
    int16_t GetTableCount() const { return kTableCount; }
    // "Groups", "Fixture", ... for 1..14; "" otherwise.
    QString GetTableName(int16_t index) const;
    // A new netlist with that index and fifteen new, empty tables.
    std::shared_ptr<CNetList> GetNewNetlist(int16_t index) const;
    // Empties Groups, Wires, Pins, Components, Reversible pairs, Splices and Code.
    void ClearAllNetlistArrays();
    // Adds a directory row for a new netlist and answers its index: the smallest whole number
    // from 1 that no row holds. -1 (nothing added) when no 16-bit index is left.
    int16_t AddToNetlistTable(const QString& stNetlistName);
    // Tears the netlist down: it announces its closing (what shows its tables goes first), then
    // its tables are destroyed.
    void Destroy();
    // Gives this netlist fifteen new tables, all owned by it (MAIN).
    void InitMainTables();
    // Sizes the directory, keeping the overlap.
    bool ReDimGrid(int16_t rows, int16_t columns);

    // Rows of the directory.
    int16_t DirectoryRowCount() const { return int16_t(gridarray.RowCount()); }

private:
    void SetOwner(CTable* table);
    // Destroy's steps; the trace lines go to the debug window when `trace` is true.
    void Teardown(bool trace);

    QString name_;
    int32_t index_ = 0;
    // The directory's indexes in use as of revision indexesRevision_ (0: none kept), and the
    // smallest index below which all are in use.
    std::vector<bool> indexesTaken_;
    std::uint64_t indexesRevision_ = 0;
    int32_t lowestFree_ = 1;
};
