/*
 * Applies one column definition. CapsType and the document's "UpperCase" parameter give the case
 * rule; the kind picks the value check and the text form. KeyPress filters single keys before they
 * reach the cell. NewFieldDef builds a definition, keeping the defaults for every argument left
 * Empty.
 */
#include "model/CFieldDef.h"

#include "model/CParamList.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

bool CFieldDef::UpperCase(Document& document) const {
    if (CapsType == 1) return true;
    // CapsType 2 defers to the document, so the rule can change while the document is open.
    if (CapsType == 2) return document.ParamList().ValIsTrue(QStringLiteral("UpperCase"));
    return false;
}

int32_t CFieldDef::Check(const Variant& fldData, Document* document) const {
    switch (eFieldType) {
        case Text:
            // Without a document no parameter list is passed, and the text is held only to its
            // length.
            return CheckText(fldData, Required, Variant(Length),
                             document ? &document->ParamList() : nullptr);
        case Integer:
        case Decimal:
            return CheckNumeric(fldData, Required, MinValue, MaxValue);
        default:
            return ValidationCode::Valid;
    }
}

QString CFieldDef::Format(const QString& fldData) const {
    switch (eFieldType) {
        case Text:
            return fldData;
        case Integer:
            // An integer is shown through ToLong, so "007" becomes "7".
            return QString::number(ToLong(Variant(fldData)));
        default:
            return QString();
    }
}

KeyDecision CFieldDef::KeyPress(Document& document, int16_t key, const QString& txt) const {
    const auto code = static_cast<char16_t>(static_cast<uint16_t>(key));
    // Keys below 32, such as Backspace (8) and Enter (13), pass unchanged, as does every key of a
    // read-only column.
    if (code < 32 || ReadOnly()) return KeyDecision::Pass(key);

    QChar ch(code);
    bool refused = false;
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    switch (eFieldType) {
        case Text:
            // Upper-casing comes before the other checks, so the key passed on is the converted
            // character.
            if (UpperCase(document)) ch = UpperChar(ch);
            refused = ch == QLatin1Char(' ') || ch == QLatin1Char('~');
            break;
        case Integer:
            refused = !digit;
            break;
        case Decimal:
            refused = !digit && ch != QLatin1Char('.');
            break;
        default:
            break;
    }
    // The length test uses the text without its selection. With Length 3, a key typed after "12"
    // passes, and any key typed after "123" is refused.
    if (!refused && txt.size() >= Length) refused = true;

    if (refused) return KeyDecision::Refuse(ValidationCode::KeyRefused);
    return KeyDecision::Pass(static_cast<int16_t>(ch.unicode()));
}

CFieldDef NewFieldDef(int32_t eFieldType, bool Required, int32_t Length, const Variant& MinValue,
                      const Variant& MaxValue, const Variant& CapsType) {
    CFieldDef def;
    def.eFieldType = eFieldType;
    def.Required = Required;
    def.Length = Length;
    if (!MinValue.IsEmpty()) def.MinValue = MinValue;
    if (!MaxValue.IsEmpty()) def.MaxValue = MaxValue;
    // A CapsType that does not convert to a whole number leaves the default of 2.
    if (!CapsType.IsEmpty()) {
        VariantError error = VariantError::None;
        const int32_t caps = CapsType.ToLong(&error);
        if (error == VariantError::None) def.CapsType = caps;
    }
    return def;
}
