#include "document/DocumentCells.h"

namespace {

// A cleared cell: nothing in it, or only blanks. Saved as 0 in a number field.
bool IsCleared(const Variant& cell) {
    return cell.IsEmpty() || cell.IsNull() ||
           (cell.IsString() && cell.ToString().trimmed().isEmpty());
}

// A cell that makes no field of its kind: the reason; the writer at work adds its step.
Failure Refused(const QString& why) {
    return Failure::AtStep(Failure::Kind::WriteFailure, QString(), why);
}

QString Describe(const Variant& cell) {
    return cell.IsString() ? QStringLiteral("the text \"%1\"").arg(cell.ToString())
                           : QStringLiteral("the %1 %2").arg(cell.TypeName(), cell.ToString());
}

}  // namespace

Expected<DocValue> DocumentCells::ToField(const Variant& cell, char kind) {
    VariantError error = VariantError::None;
    DocValue out;
    switch (kind) {
        case 't':
            return DocValue(CellText(cell));
        case 'h':
            out = IsCleared(cell) ? qint16(0) : cell.ToInteger(&error);
            break;
        case 'i':
            out = IsCleared(cell) ? qint32(0) : cell.ToLong(&error);
            break;
        case 'd':
            out = IsCleared(cell) ? 0.0 : cell.ToDouble(&error);
            break;
        default:
            return Refused(QStringLiteral("unknown field kind"));
    }
    if (error == VariantError::None) return out;
    return Refused(QStringLiteral("%1 does not fit a %2 field")
                       .arg(Describe(cell), kind == 'h'   ? QStringLiteral("16-bit")
                                            : kind == 'i' ? QStringLiteral("32-bit")
                                                          : QStringLiteral("double")));
}

QString DocumentCells::CellText(const Variant& cell) {
    if (cell.IsEmpty() || cell.IsNull()) return QString();
    return cell.ToString();
}
