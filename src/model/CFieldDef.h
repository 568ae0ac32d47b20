#pragma once

#include <QString>
#include <cstdint>

#include "platform/KeyDecision.h"
#include "platform/Variant.h"

class Document;
// One editable column of a table: kind of value, required or not, maximum length, case rule
// and numeric limits. Made once per table kind (NewFieldDef) and shared through FieldDefs.
class CFieldDef {
public:
    enum FieldType : int32_t { Text = 1, Integer = 2, Decimal = 3 };

    int32_t eFieldType = Text;  // any other value has no rules of its own
    bool Required = true;
    int32_t Length = 50;   // 0: the column is read-only
    int32_t CapsType = 2;  // 1 always upper case, 2 follows "UpperCase", other never
    Variant MinValue = Variant(-2147483648.0);
    Variant MaxValue = Variant(std::int32_t(2147483647));
    bool UseBeep = true;  // the window beeps at a refused key

    bool ReadOnly() const { return Length == 0; }
    // The case rule as it applies now in the document.
    bool UpperCase(Document& document) const;

    // Validation code of a value of the column (CheckText or CheckNumeric by kind), under the
    // parameters of the document (none: a text is held to its length).
    int32_t Check(const Variant& fldData, Document* document) const;
    // Text form of a value: text unchanged, integer as a whole number, else "".
    QString Format(const QString& fldData) const;
    // Key filter: the key passes (possibly upper-cased, as the document's case rule says) or is
    // refused with code 16 (its window beeps, when UseBeep). `txt`: the text without selection.
    KeyDecision KeyPress(Document& document, int16_t key, const QString& txt) const;
};

// One definition, what a table kind's list is made of. Arguments left Empty keep the defaults.
CFieldDef NewFieldDef(int32_t eFieldType, bool Required, int32_t Length,
                      const Variant& MinValue = Variant(), const Variant& MaxValue = Variant(),
                      const Variant& CapsType = Variant());
