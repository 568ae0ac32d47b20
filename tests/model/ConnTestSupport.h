#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "ModelTestFixture.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/Variant.h"

// Base of the connection-table tests: the table test document, with its current netlist and
// parameters at hand.
class ConnTest : public TableTest {
protected:
    CNetList& Net() { return *State().CurrentNetlist(); }

    static QStringList Column(const CTable& table, int col) {
        QStringList out;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) out << Cell(table, r, col);
        return out;
    }

    static void SetParam(const char* name, int value) {
        State().ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(value)));
    }
};
