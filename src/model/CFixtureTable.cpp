#include "model/CFixtureTable.h"

#include "model/modText.h"
#include "model/modValidation.h"

CFixtureTable::CFixtureTable() : CTable(kTableIndex, kRecordIndex, kColumns) {
    AddFieldDef(CFieldDef::Text, true, 6);
    AddFieldDef(CFieldDef::Text, true, 12);
    AddFieldDef(CFieldDef::Text, true, 12);
}

QString CFixtureTable::GetMuxPoint(const QString& ConnectorName, const QString& PinName) const {
    const QString connector = Trim(ConnectorName);
    const QString pin = Trim(PinName);
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        if (Trim(NullToString(gridarray.At(row, colConnector))) == connector &&
            Trim(NullToString(gridarray.At(row, colPin))) == pin) {
            return NullToString(gridarray.At(row, colTestPoint));
        }
    }
    return QStringLiteral("NONE");
}
