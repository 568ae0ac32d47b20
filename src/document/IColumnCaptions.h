#pragma once

#include <QString>

#include "platform/SessionServices.h"

class CTable;

// The heading a table's window shows over a column, for a message that names the column the
// way the user sees it. The editors' registry installs it (InstallTableWindows); without one
// (headless) no heading is known.
class IColumnCaptions : public CurrentService<IColumnCaptions> {
public:
    virtual ~IColumnCaptions() = default;
    // The heading shown over the table's column `col`; "" when none is shown.
    virtual QString ColumnCaption(CTable& table, int col) = 0;
};

// The heading shown over the table's column `col` ("" without an installed one).
QString ColumnCaptionOf(CTable& table, int col);
