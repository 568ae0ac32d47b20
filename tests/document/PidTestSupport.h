#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "ModelTestFixture.h"
#include "ScriptedImportDecisions.h"
#include "SessionDocument.h"
#include "TestEnv.h"
#include "document/modPidImport.h"
#include "model/CTable.h"
#include "platform/Variant.h"

// Helpers of the PID tests: files in a private folder, tables filled cell by cell.
namespace pidtest {

// Lines joined with CR LF, each line ended by one; Latin-1 here stands for the code page's
// lower half and its accented letters.
inline QByteArray CrLf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

inline QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = TestEnv::NewTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// The PID import of `path`, of a file that raises no question: one asked fails the test (and
// is refused). What the import tells is shown as the program shows it.
inline bool ReadPidFileUnasked(const QString& path) {
    ScriptedImportDecisions decisions;
    const bool read = ReadPidFile(path, decisions);
    EXPECT_TRUE(decisions.Asked().isEmpty()) << decisions.Asked().join(u',').toStdString();
    return read;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sizes the table to the rows given and writes their cells from column 0 on.
inline void SetRows(CTable& table, std::initializer_list<std::vector<Variant>> rows) {
    table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
    int r = 1;
    for (const std::vector<Variant>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) table.gridarray.Set(r, int(c), row[c]);
        ++r;
    }
}

// The text of a cell as a user sees it.
inline QString Cell(const CTable& table, int row, int column) {
    const Variant v = table.gridarray.At(row, column);
    return v.IsEmpty() || v.IsNull() ? QString() : v.ToString();
}

// Columns first..last of every row, joined by "|", one entry per row.
inline QStringList Rows(const CTable& table, int first, int last) {
    QStringList out;
    for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
        QStringList cells;
        for (int c = first; c <= last; ++c) cells << Cell(table, r, c);
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace pidtest
