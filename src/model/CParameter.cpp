/*
 * Converts an incoming value according to a data-type code and stores it together with that code,
 * leaving the parameter untouched when the conversion fails.
 */
#include "model/CParameter.h"

bool CParameter::SetValue(int32_t dtype, const Variant& data) {
    VariantError error = VariantError::None;
    Variant converted;
    switch (dtype) {
        case TextType:
            converted = data;
            break;
        case BooleanType: {
            // True for the text "True" or a number other than 0.
            if (data.IsString()) {
                const QString text = data.ToString(&error);
                // Only the exact text "True" is yes here; any other text falls through to a
                // numeric reading, with the error from ToString cleared first so that only that
                // reading decides.
                if (text == QStringLiteral("True")) {
                    converted = Variant(true);
                    break;
                }
                error = VariantError::None;
            }
            const double number = data.ToDouble(&error);
            converted = Variant(number != 0);
            break;
        }
        case WholeType:
            converted = Variant(data.ToLong(&error));
            break;
        case RealType:
            converted = Variant(data.ToSingle(&error));
            break;
        // An unknown code is not a failure: it resets the parameter to empty text and answers
        // true.
        default:
            dataType = TextType;
            Value = Variant(QString());
            return true;
    }
    // Both fields are written only after a successful conversion.
    if (error != VariantError::None) return false;
    dataType = dtype;
    Value = converted;
    return true;
}
