#include "platform/Variant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "platform/QtTextBlockLayout.h"
#include "platform/VariantDate.h"

// Each number constructor fills only the union member that its kind reads back in NumberValue.
Variant::Variant(bool value) : type_(Type::Boolean) { v_.b = value; }
Variant::Variant(std::int16_t value) : type_(Type::Integer) { v_.i = value; }
Variant::Variant(std::int32_t value) : type_(Type::Long) { v_.l = value; }
Variant::Variant(float value) : type_(Type::Single) { v_.f = value; }
Variant::Variant(double value) : type_(Type::Double) { v_.d = value; }
Variant::Variant(const QString& value) { AdoptText(QString(value)); }
Variant::Variant(const char* value) { AdoptText(QString::fromUtf8(value)); }

// A counted block gains one reference, so both Variants share it; a static text is shared by
// pointer alone.
Variant::Variant(const Variant& other)
    : v_(other.v_), textSize_(other.textSize_), type_(other.type_), staticText_(other.staticText_) {
    if (type_ == Type::String && !staticText_) v_.block->ref();
}

// A moved-from String keeps its kind with the null text, as a moved-from QString is null.
Variant::Variant(Variant&& other) noexcept
    : v_(other.v_), textSize_(other.textSize_), type_(other.type_), staticText_(other.staticText_) {
    // The block's reference passes to the new Variant without a count change, so the moved-from
    // one must stop pointing at it.
    if (other.type_ == Type::String) {
        other.v_.chars = nullptr;
        other.textSize_ = 0;
        other.staticText_ = true;
    }
}

// The copy is built first, taking its own reference, before the move replaces this value;
// assigning a Variant to itself does nothing.
Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The DataPointer adopts the existing reference without adding one, and dropping it at scope end
// gives that reference back. The fields are then reset to the null static text, so nothing refers
// to the block any more.
void Variant::ReleaseCountedText() noexcept {
    // Handing the reference back to a QString frees the block with its last user.
    QString::DataPointer owner(v_.block, BlockStart(v_.block), textSize_);
    v_.chars = nullptr;
    staticText_ = true;
}

// A static text is wrapped by fromRawData with no copy. A counted block is ref()'d first because
// the DataPointer adopts a reference, so the returned QString owns its own.
QString Variant::Text() const {
    if (staticText_) {
        return QString(QString::DataPointer::fromRawData(v_.chars, qsizetype(textSize_)));
    }
    v_.block->ref();
    return QString(QString::DataPointer(v_.block, BlockStart(v_.block), qsizetype(textSize_)));
}

// No reference is taken: the view stays valid only while this Variant still holds the same text.
QStringView Variant::TextView() const {
    if (staticText_) return QStringView(v_.chars, qsizetype(textSize_));
    return QStringView(BlockStart(v_.block), qsizetype(textSize_));
}

Variant Variant::Null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

// The day count goes in v_.d, where NumberValue reads Double and Date alike.
Variant Variant::FromDate(double days) {
    Variant v;
    v.type_ = Type::Date;
    v.v_.d = days;
    return v;
}

// An invalid QDateTime becomes day 0 rather than an error.
Variant Variant::FromDateTime(const QDateTime& value) {
    if (!value.isValid()) return FromDate(0.0);
    return FromDate(VariantDate::FromDateTime(value));
}

bool Variant::IsNumberType() const {
    switch (type_) {
        case Type::Integer:
        case Type::Long:
        case Type::Single:
        case Type::Double:
        case Type::Date:
        case Type::Boolean:
            return true;
        default:
            return false;
    }
}

// Empty counts as numeric, while Date does not even though IsNumberType includes it.
bool Variant::IsNumeric() const {
    // The number kinds except Date, Empty, and texts that read as numbers.
    if (type_ == Type::String) return NumberText::IsNumber(TextView());
    return type_ == Type::Empty || (IsNumberType() && type_ != Type::Date);
}

QString Variant::TypeName() const {
    switch (type_) {
        case Type::Empty:
            return QStringLiteral("Empty");
        case Type::Null:
            return QStringLiteral("Null");
        case Type::Integer:
            return QStringLiteral("Integer");
        case Type::Long:
            return QStringLiteral("Long");
        case Type::Single:
            return QStringLiteral("Single");
        case Type::Double:
            return QStringLiteral("Double");
        case Type::Date:
            return QStringLiteral("Date");
        case Type::String:
            return QStringLiteral("String");
        case Type::Boolean:
            return QStringLiteral("Boolean");
    }
    return QString();
}

double Variant::NumberValue() const {
    switch (type_) {
        case Type::Boolean:
            return v_.b ? -1.0 : 0.0;
        case Type::Integer:
            return v_.i;
        case Type::Long:
            return v_.l;
        case Type::Single:
            return v_.f;
        case Type::Double:
        case Type::Date:
            return v_.d;
        default:
            return 0.0;
    }
}

namespace {

// The number ToDouble reads, except that a text which reads as no number is a type mismatch
// whatever the fault (the Boolean and date conversions answer so).
double NumberOrMismatch(const Variant& value, VariantError* error) {
    // Only a String has its fault recast; a Null keeps InvalidUseOfNull.
    VariantError e;
    double d = value.ToDouble(&e);
    if (e != VariantError::None && value.type() == Variant::Type::String) {
        e = VariantError::TypeMismatch;
    }
    SetVariantError(error, e);
    return d;
}

}  // namespace

// "True" and "False" are matched before any number, without regard to case or surrounding spaces:
// " true " gives true. Any other text is read as a number, so "2" gives true and "0" false, while
// "x" reports a type mismatch.
bool Variant::ToBoolean(VariantError* error) const {
    if (type_ == Type::String) {
        const QStringView t = TextView().trimmed();
        bool isTrue = t.compare(u"True", Qt::CaseInsensitive) == 0;
        if (isTrue || t.compare(u"False", Qt::CaseInsensitive) == 0) {
            SetVariantError(error, VariantError::None);
            return isTrue;
        }
    }
    return NumberOrMismatch(*this, error) != 0.0;
}

template <typename T>
T Variant::ToWhole(T (*round)(double, VariantError*), VariantError* error) const {
    // The number as ToDouble reads it, rounded and range-checked; whole numbers that fit come
    // back unchanged.
    VariantError e;
    double d = ToDouble(&e);
    if (e != VariantError::None) {
        SetVariantError(error, e);
        return 0;
    }
    return round(d, error);
}

std::int16_t Variant::ToInteger(VariantError* error) const {
    return ToWhole(&Variant::RoundToInteger, error);
}

std::int32_t Variant::ToLong(VariantError* error) const {
    return ToWhole(&Variant::RoundToLong, error);
}

// The error is cleared first, so the number kinds that fall to NumberValue report none; Empty
// gives 0 without error.
double Variant::ToDouble(VariantError* error) const {
    SetVariantError(error, VariantError::None);
    switch (type_) {
        case Type::Empty:
            return 0.0;
        case Type::Null:
            SetVariantError(error, VariantError::InvalidUseOfNull);
            return 0.0;
        case Type::String:
            return NumberText::Parse(TextView(), error);
        default:
            return NumberValue();
    }
}

// Example: 1e39 is finite and above FLT_MAX, so it is Overflow and 0; infinities and NaN are not
// range-checked here.
float Variant::ToSingle(VariantError* error) const {
    VariantError e;
    double d = ToDouble(&e);
    if (e == VariantError::None && std::isfinite(d) && std::fabs(d) > double(FLT_MAX)) {
        e = VariantError::Overflow;
        d = 0.0;
    }
    SetVariantError(error, e);
    return float(d);
}

// A text is tried as a date first (VariantDate::Parse) and only then as a number, with a text's
// fault reported as a type mismatch.
double Variant::ToDate(VariantError* error) const {
    double days = 0.0;
    if (type_ == Type::String && VariantDate::Parse(Text(), &days)) {
        SetVariantError(error, VariantError::None);
        return days;
    }
    return NumberOrMismatch(*this, error);
}

QDateTime Variant::ToDateTime(VariantError* error) const {
    return VariantDate::ToDateTime(ToDate(error));
}

// The error is cleared first; Empty gives empty text with no error, while Null gives empty text
// with InvalidUseOfNull.
QString Variant::ToString(VariantError* error) const {
    SetVariantError(error, VariantError::None);
    switch (type_) {
        case Type::Empty:
            return QString();
        case Type::Null:
            SetVariantError(error, VariantError::InvalidUseOfNull);
            return QString();
        case Type::Boolean:
            return v_.b ? QStringLiteral("True") : QStringLiteral("False");
        case Type::Integer:
            return QString::number(v_.i);
        case Type::Long:
            return QString::number(v_.l);
        case Type::Single:
            return SingleToText(v_.f);
        case Type::Double:
            return NumberToText(v_.d);
        case Type::Date:
            return DateToText(v_.d);
        case Type::String:
            return Text();
    }
    return QString();
}

namespace {

// A conversion with a bool "ok" instead of the error.
template <typename R>
R WithOk(const Variant& value, R (Variant::*convert)(VariantError*) const, bool* ok) {
    VariantError e;
    R r = (value.*convert)(&e);
    if (ok) *ok = e == VariantError::None;
    return r;
}

}  // namespace

std::int16_t Variant::ToInteger(bool* ok) const {
    return WithOk<std::int16_t>(*this, &Variant::ToInteger, ok);
}

std::int32_t Variant::ToLong(bool* ok) const {
    return WithOk<std::int32_t>(*this, &Variant::ToLong, ok);
}

double Variant::ToDouble(bool* ok) const { return WithOk<double>(*this, &Variant::ToDouble, ok); }

namespace {
// A NaN is neither less nor greater than anything, so it compares as 0.
int Sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
}  // namespace

// Order of the checks: Null on either side fails with 0. Two texts compare case-sensitively by
// UTF-16 units. Empty acts as the empty text against a text and as 0 against a number. Two number
// kinds, Date and Boolean included, compare by NumberValue, so True (-1) is below False (0).
int Variant::Compare(const Variant& a, const Variant& b, VariantError* error) {
    SetVariantError(error, VariantError::None);
    if (a.IsNull() || b.IsNull()) {
        SetVariantError(error, VariantError::InvalidUseOfNull);
        return 0;
    }
    if (a.IsEmpty() && b.IsEmpty()) return 0;
    if (a.IsString() && b.IsString()) {
        return Sign(a.TextView().compare(b.TextView(), Qt::CaseSensitive));
    }
    if (a.IsEmpty()) {
        if (b.IsString()) return Sign(QStringView().compare(b.TextView()));
        return Sign(0.0, b.NumberValue());
    }
    if (b.IsEmpty()) {
        if (a.IsString()) return Sign(a.TextView().compare(QStringView()));
        return Sign(a.NumberValue(), 0.0);
    }
    if (a.IsNumberType() && b.IsNumberType()) return Sign(a.NumberValue(), b.NumberValue());
    // One number, one text.
    if (a.IsString()) return -Compare(b, a, error);
    VariantError e;
    double d = NumberText::Parse(b.TextView(), &e);
    // A text that reads as a number compares numerically: 5 against "10" gives -1. Any other text
    // ranks above every number: 5 against "abc" gives -1, and "abc" against 5 gives 1.
    if (e == VariantError::None) return Sign(a.NumberValue(), d);
    return -1;
}

// Unlike Compare, two texts that both read as numbers compare by value: "10" against "9" gives 1
// here, where Compare gives -1. Empty and Null are neither texts nor number kinds, so they compare
// as the empty text of ToString.
int Variant::CompareNumericOrText(const Variant& a, const Variant& b) {
    auto numeric = [](const Variant& v, double* out) {
        if (v.IsString()) {
            VariantError e;
            *out = NumberText::Parse(v.TextView(), &e);
            return e == VariantError::None;
        }
        if (v.IsNumberType()) {
            *out = v.NumberValue();
            return true;
        }
        return false;
    };
    double x = 0, y = 0;
    if (numeric(a, &x) && numeric(b, &y)) return Sign(x, y);
    return Sign(a.ToString().compare(b.ToString(), Qt::CaseSensitive));
}

// Empty and Null answer true, and the number kinds compare by NumberValue, so True equals an
// Integer -1.
bool Variant::SameValueAs(const Variant& other) const {
    switch (type_) {
        case Type::Empty:
        case Type::Null:
            return true;
        case Type::String: {
            // Every cell write asks this: the sizes first, then one text shared by both.
            if (textSize_ != other.textSize_) return false;
            const char16_t* mine = staticText_ ? v_.chars : BlockStart(v_.block);
            const char16_t* theirs =
                other.staticText_ ? other.v_.chars : BlockStart(other.v_.block);
            // Two Variants sharing one block or one static buffer are equal without comparing
            // their characters.
            return mine == theirs || std::equal(mine, mine + textSize_, theirs);
        }
        default:
            return NumberValue() == other.NumberValue();
    }
}

bool Variant::IsNumericText(const QString& text) { return NumberText::IsNumber(text); }

double Variant::ParseNumber(const QString& text, VariantError* error) {
    return NumberText::Parse(text, error);
}

double Variant::Val(const QString& text) { return NumberText::Val(text); }

// Doubles are written with 15 significant digits, Singles with 7.
QString Variant::NumberToText(double value) { return NumberText::Format(value, 15); }

QString Variant::SingleToText(float value) { return NumberText::Format(double(value), 7); }

QString Variant::DateToText(double days) { return VariantDate::ToText(days); }

namespace {

// Rounds half to even, then checks T's range. Overflow when outside.
template <typename T>
T RoundWithin(double value, VariantError* error) {
    double r = std::nearbyint(value);
    if (!(r >= double(std::numeric_limits<T>::min()) &&
          r <= double(std::numeric_limits<T>::max()))) {
        SetVariantError(error, VariantError::Overflow);
        return 0;
    }
    SetVariantError(error, VariantError::None);
    return T(r);
}

}  // namespace

// Integer is 16 bits and Long 32, matching the Variant kinds of those names.
std::int16_t Variant::RoundToInteger(double value, VariantError* error) {
    return RoundWithin<std::int16_t>(value, error);
}

std::int32_t Variant::RoundToLong(double value, VariantError* error) {
    return RoundWithin<std::int32_t>(value, error);
}
