#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstddef>

#include "ModelTestFixture.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/SharedState.h"
#include "platform/Variant.h"

// One cell check: the column, the value typed, the edited row (Empty for a new row) and the
// code expected.
struct FieldCase {
    int fld;
    QString value;
    Variant row;
    int code;
};

// A cell check of a table whose rules also need the edited row's connector.
struct ConnectorFieldCase {
    int fld;
    QString value;
    Variant row;
    Variant connector;
    int code;
};

// Base of the connection-table tests: the table test document, with its current netlist and
// parameters at hand.
class ConnTest : public TableTest {
protected:
    CNetList& Net() { return *State().CurrentNetlist; }

    static QStringList Column(const CTable& table, int col) {
        QStringList out;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) out << Cell(table, r, col);
        return out;
    }

    static void SetParam(const char* name, int value) {
        State().ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(value)));
    }

    // Each case through the table's cell check without a box, the case named on a failure.
    template <class Case, std::size_t N>
    static void ExpectFieldCodes(CTable& table, const Case (&cases)[N]) {
        for (const Case& c : cases) {
            Variant connector;
            if constexpr (requires { c.connector; }) connector = c.connector;
            EXPECT_EQ(table.CheckField(c.fld, Variant(c.value), 1, c.row, connector), c.code)
                << "column " << c.fld << " value " << c.value.toStdString();
        }
    }
};
