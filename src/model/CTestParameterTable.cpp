#include "model/CTestParameterTable.h"

CTestParameterTable::CTestParameterTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(0, false, 0);
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(2)), Variant(int16_t(12)));
    AddFieldDef(CFieldDef::Decimal, true, 4, Variant(0.04), Variant(int16_t(6)));
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10)));
    AddFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10)));
}

bool CTestParameterTable::AddRecord_v1(int16_t iRowNumber, int16_t Index, double DriveVoltage,
                                       double SinkCurrent, double Threshold1, double Threshold2,
                                       int32_t sequenceNum, int16_t netlist) {
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    gridarray.Set(iRowNumber, colIndex, Variant(Index));
    gridarray.Set(iRowNumber, colTestVoltage, Variant(DriveVoltage));
    gridarray.Set(iRowNumber, colTestCurrent, Variant(SinkCurrent));
    gridarray.Set(iRowNumber, colThreshold1, Variant(Threshold1));
    gridarray.Set(iRowNumber, colThreshold2, Variant(Threshold2));
    gridarray.Set(iRowNumber, colSequence, Variant(sequenceNum));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}
