#pragma once

#include <QString>

#include "document/DocumentImage.h"
#include "platform/Expected.h"
#include "platform/Variant.h"

// Table cells as the fields of document records, as the writer stores them.
class DocumentCells {
public:
    // The field of kind `kind` ('h', 'i', 'd' or 't', as in DocumentRecordLayout) for a cell.
    // A text field takes the cell's text form ("" for an empty cell, the decimal text of a
    // number, "True"/"False" for a Boolean). A number field takes the cell's value converted,
    // fractions rounded half to even; an empty or blank cell, or a cleared (Null) one, gives 0.
    // A write failure, its detail the reason, for a text that is no number or a number out of
    // the field's range; the writer at work adds its step.
    static Expected<DocValue> ToField(const Variant& cell, char kind);

    // The text form of a cell, as every file of the program writes it: "" for an empty or
    // cleared (Null) cell, numbers in the C locale, Booleans as "True" and "False".
    static QString CellText(const Variant& cell);
};
