#include "model/CNetList.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/SessionSettings.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"

CNetList::CNetList() : index_(State().CurrentNetlist ? 0 : -1) { gridarray.ReDim(0, gridColumns); }

CNetList::~CNetList() { Teardown(false); }

void CNetList::DeleteFromNetlistTable(int32_t lngNetlistIndex) {
    // From the last row up: the indexes are unique, and a netlist going is mostly the last added
    // (an import put back takes thousands away, last first).
    for (int row = gridarray.RowCount(); row >= 1; --row) {
        VariantError error = VariantError::None;
        const double value = gridarray.At(row, 0).ToDouble(&error);
        if (error != VariantError::None || value != double(lngNetlistIndex)) continue;
        gridarray.RemoveRow(row);
        return;
    }
}

void CNetList::RenameNetlist(const QString& stOldNetlistName, const QString& stNewNetlistName) {
    const QString wanted = UTrim(stOldNetlistName);
    for (int row = 1; row <= gridarray.RowCount(); ++row) {
        if (UTrim(NullToString(gridarray.At(row, 1))) != wanted) continue;
        gridarray.Set(row, 1, Variant(stNewNetlistName));
        return;
    }
}

CTable* CNetList::GetTable(int16_t index) const {
    switch (index) {
        case 1:
            return GroupTable.get();
        case 2:
            return FixtureTable.get();
        case 3:
            return ConnectorTable.get();
        case 4:
            return ColorTable.get();
        case 5:
            return WireTable.get();
        case 6:
            return PinTable.get();
        case 7:
            return SpliceTable.get();
        case 8:
            return ComponentTable.get();
        case 9:
            return MessageTable.get();
        case 10:
            return TestParameterTable.get();
        case 11:
            return SequenceTable.get();
        case 12:
            return SwitchesTable.get();
        case 13:
            return SequenceListTable.get();
        case 14:
            return ReverseTable.get();
        case 15:
            return CodeTable.get();
        default:
            return nullptr;
    }
}

QString CNetList::GetTableName(int16_t index) const {
    static const char* const kNames[] = {"Groups",       "Fixture",       "Connector", "Color",
                                         "Wire",         "Pin",           "Splice",    "Component",
                                         "Message",      "TestParameter", "Sequence",  "Switches",
                                         "SequenceList", "Reversible"};
    if (index < 1 || index > kTableCount) return QString();
    return QString::fromLatin1(kNames[index - 1]);
}

void CNetList::SetOwner(CTable* table) {
    if (table) table->setNetlist(this);
}

std::shared_ptr<CNetList> CNetList::GetNewNetlist(int16_t index) const {
    auto created = std::make_shared<CNetList>();
    CNetList& n = *created;
    n.SetNetlistIndex(index);
    n.FixtureTable = std::make_unique<CFixtureTable>();
    n.ConnectorTable = std::make_unique<CConnectorTable>();
    n.ColorTable = std::make_unique<CColorTable>();
    n.MessageTable = std::make_unique<CMessageTable>();
    n.TestParameterTable = std::make_unique<CTestParameterTable>();
    n.SequenceListTable = std::make_unique<CSystemSequenceTable>();
    n.SequenceTable = std::make_unique<CSequenceTable>();
    n.SwitchesTable = std::make_unique<CSwitchesTable>();
    n.GroupTable = std::make_unique<CGroupTable>();
    n.WireTable = std::make_unique<CWireTable>();
    n.PinTable = std::make_unique<CPinTable>();
    n.ComponentTable = std::make_unique<CComponentTable>();
    n.ReverseTable = std::make_unique<CReverseTable>();
    n.SpliceTable = std::make_unique<CSpliceTable>();
    n.CodeTable = std::make_unique<CCodeTable>();
    // The MAIN-only tables of a variant netlist stay without owner.
    for (CTable* table :
         {static_cast<CTable*>(n.GroupTable.get()), static_cast<CTable*>(n.WireTable.get()),
          static_cast<CTable*>(n.PinTable.get()), static_cast<CTable*>(n.ComponentTable.get()),
          static_cast<CTable*>(n.ReverseTable.get()), static_cast<CTable*>(n.SpliceTable.get()),
          static_cast<CTable*>(n.FixtureTable.get()), static_cast<CTable*>(n.ConnectorTable.get()),
          static_cast<CTable*>(n.SwitchesTable.get()), static_cast<CTable*>(n.CodeTable.get())}) {
        n.SetOwner(table);
    }
    return created;
}

void CNetList::InitMainTables() {
    ColorTable = std::make_unique<CColorTable>();
    SwitchesTable = std::make_unique<CSwitchesTable>();
    ConnectorTable = std::make_unique<CConnectorTable>();
    GroupTable = std::make_unique<CGroupTable>();
    FixtureTable = std::make_unique<CFixtureTable>();
    WireTable = std::make_unique<CWireTable>();
    PinTable = std::make_unique<CPinTable>();
    ComponentTable = std::make_unique<CComponentTable>();
    ReverseTable = std::make_unique<CReverseTable>();
    MessageTable = std::make_unique<CMessageTable>();
    TestParameterTable = std::make_unique<CTestParameterTable>();
    SequenceListTable = std::make_unique<CSystemSequenceTable>();
    SequenceTable = std::make_unique<CSequenceTable>();
    SpliceTable = std::make_unique<CSpliceTable>();
    CodeTable = std::make_unique<CCodeTable>();
    for (int16_t index = 1; index <= 15; ++index) SetOwner(GetTable(index));
}

void CNetList::ClearAllNetlistArrays() {
    for (int16_t index : {1, 5, 6, 8, 14, 7, 15}) {
        CTable* table = GetTable(index);
        if (table) table->ReDimGrid(0, table->gridColumns);
    }
}

int16_t CNetList::AddToNetlistTable(const QString& stNetlistName) {
    // The indexes in use are marked in one pass and kept while nothing but this function changed
    // the directory: a document adds its netlists one after another, and a rescan per add grew
    // with the square of the directory.
    if (indexesRevision_ == 0 || indexesRevision_ != gridarray.Revision()) {
        indexesTaken_.assign(32768 + 1, false);
        const int rowCount = gridarray.RowCount();
        for (int row = 1; row <= rowCount; ++row) {
            VariantError error = VariantError::None;
            const double value = gridarray.At(row, 0).ToDouble(&error);
            if (error == VariantError::None && value >= 1 && value <= 32767 &&
                value == double(int32_t(value))) {
                indexesTaken_[size_t(value)] = true;
            }
        }
        lowestFree_ = 1;
        indexesRevision_ = gridarray.Revision();
    }
    while (indexesTaken_[size_t(lowestFree_)]) ++lowestFree_;
    const int32_t k = lowestFree_;
    if (k > 32767 || gridarray.RowCount() >= 32767) return -1;
    const int16_t rows = int16_t(gridarray.RowCount() + 1);
    ReDimGrid(rows, gridColumns);
    gridarray.Set(rows, 0, Variant(int16_t(k)));
    gridarray.Set(rows, 1, Variant(stNetlistName));
    indexesTaken_[size_t(k)] = true;
    indexesRevision_ = gridarray.Revision();
    return int16_t(k);
}

void CNetList::Destroy() { Teardown(SessionSettings::Current().DebugTrace); }

void CNetList::Teardown(bool trace) {
    // What shows the netlist's tables goes before them.
    AnnounceNetlistClosing(*this);

    const bool isMain = index_ == 0;
    for (int16_t index = 1; index <= kTableCount; ++index) {
        CTable* table = GetTable(index);
        if (!table || !(isMain || IsNetlistTable(index))) continue;
        if (trace) {
            State().Announcer().Notice(
                DocumentNotice::DebugLine(QStringLiteral("DESTROY: ") + GetTableName(index)));
        }
        table->Destroy();
    }

    auto release = [](auto& member) {
        if (member) {
            member->Destroy();
            member.reset();
        }
    };
    release(GroupTable);
    release(FixtureTable);
    release(ConnectorTable);
    release(ColorTable);
    release(WireTable);
    release(PinTable);
    release(SpliceTable);
    release(ComponentTable);
    release(ReverseTable);
    release(MessageTable);
    release(TestParameterTable);
    release(SequenceTable);
    release(SwitchesTable);
    release(SequenceListTable);
    release(CodeTable);
    copyTable = nullptr;

    gridarray = RecordArray(0, gridColumns);
}

bool CNetList::ReDimGrid(int16_t rows, int16_t columns) {
    if (rows < 0 || columns < 0) return false;
    if (!gridarray.ReDim(rows, columns)) return false;
    gridColumns = columns;
    return true;
}
