#pragma once

#include <QString>
#include <QStringList>
#include <utility>

// What the table windows show over a table kind's columns, by record-array column: the text
// exactly as shown (some headings carry blanks that widen their column), "" over a column no
// window heads. Made once per kind (a function-static) and shared by every table of it.
class ColumnHeadings {
public:
    explicit ColumnHeadings(QStringList headings) : headings_(std::move(headings)) {}

    // The heading over array column `col` as the window shows it; "" for none.
    QString Shown(int col) const { return headings_.value(col); }
    // The heading without its blanks, for a message that names the column; "" for none.
    QString Name(int col) const { return Shown(col).trimmed(); }
    int Count() const { return int(headings_.size()); }

private:
    QStringList headings_;
};
