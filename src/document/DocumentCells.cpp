#include "document/DocumentCells.h"

namespace {

// A cleared cell: nothing in it, or only blanks. Saved as 0 in a number field.
bool IsCleared(const Variant& cell) {
    return cell.IsEmpty() || cell.IsNull() ||
           (cell.IsString() && cell.ToString().trimmed().isEmpty());
}

QString Describe(const Variant& cell) {
    return cell.IsString() ? QStringLiteral("the text \"%1\"").arg(cell.ToString())
                           : QStringLiteral("the %1 %2").arg(cell.TypeName(), cell.ToString());
}

}  // namespace

bool DocumentCells::ToField(const Variant& cell, char kind, DocValue* out, QString* why) {
    VariantError error = VariantError::None;
    switch (kind) {
        case 't':
            *out = CellText(cell);
            return true;
        case 'h':
            *out = IsCleared(cell) ? qint16(0) : cell.ToInteger(&error);
            break;
        case 'i':
            *out = IsCleared(cell) ? qint32(0) : cell.ToLong(&error);
            break;
        case 'd':
            *out = IsCleared(cell) ? 0.0 : cell.ToDouble(&error);
            break;
        default:
            if (why) *why = QStringLiteral("unknown field kind");
            return false;
    }
    if (error == VariantError::None) return true;
    if (why) {
        *why = QStringLiteral("%1 does not fit a %2 field")
                   .arg(Describe(cell), kind == 'h'   ? QStringLiteral("16-bit")
                                        : kind == 'i' ? QStringLiteral("32-bit")
                                                      : QStringLiteral("double"));
    }
    return false;
}

QString DocumentCells::CellText(const Variant& cell) {
    if (cell.IsEmpty() || cell.IsNull()) return QString();
    return cell.ToString();
}
