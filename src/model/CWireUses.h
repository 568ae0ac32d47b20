#pragma once

#include <QString>
#include <QVarLengthArray>
#include <cstdint>

class CellMatchIndex;
class RecordArray;

// The places that hold a wire among a netlist's pins, splice entries and component sides. A
// wire has two ends, so the tables refuse a third place (code 72); the refusal names the
// places that hold it already.
class CWireUses {
public:
    enum class Table { Pins, Splices, Components };

    // The look-ups answer from `index` when one is given.
    explicit CWireUses(CellMatchIndex* index = nullptr) : index_(index) {}

    // Looks in `column` of `rows` (a table of that kind), leaving row `excludeRow` out (-1:
    // none).
    CWireUses& Add(Table table, const RecordArray& rows, int32_t column, int32_t excludeRow = -1);
    // How many places hold `wire`: cells whose trimmed text is `wire` exactly.
    int32_t Count(const QString& wire) const;
    // The cause line of the refusal: the wire, where it appears, what the user can do.
    QString Describe(const QString& wire) const;

private:
    struct Column {
        Table table;
        const RecordArray* rows;
        int32_t column;
        int32_t excludeRow;
    };
    CellMatchIndex* index_;
    QVarLengthArray<Column, 4> columns_;  // the four places a wire can be, kept in place
};
