#include "platform/Variant.h"

#include <QDate>
#include <QTime>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

const QDate kDateZero(1899, 12, 30);

void SetError(VariantError* error, VariantError value) {
    if (error) *error = value;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Parses an ASCII number (sign, digits, '.', exponent) that has already been checked.
bool FromChars(const std::string& text, double* out, bool* overflow) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, *out, std::chars_format::general);
    *overflow = ec == std::errc::result_out_of_range;
    if (*overflow) {
        // from_chars does not say which way: tiny values become 0, huge ones overflow.
        bool tiny = text.find("e-") != std::string::npos;
        if (tiny) {
            *out = 0.0;
            *overflow = false;
            return true;
        }
        return false;
    }
    return ec == std::errc() && ptr == last;
}

// Checks the strict number form (after trimming) and returns it as plain ASCII for from_chars.
bool NormaliseNumber(QStringView text, std::string* out) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end) return false;
    std::string buf;
    buf.reserve(end - begin);
    qsizetype i = begin;
    if (text[i] == u'+' || text[i] == u'-') buf.push_back(char(text[i++].unicode()));
    int digits = 0;
    while (i < end && text[i] >= u'0' && text[i] <= u'9') {
        buf.push_back(char(text[i++].unicode()));
        ++digits;
    }
    if (i < end && text[i] == u'.') {
        buf.push_back('.');
        ++i;
        while (i < end && text[i] >= u'0' && text[i] <= u'9') {
            buf.push_back(char(text[i++].unicode()));
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        buf.push_back('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            buf.push_back(char(text[i++].unicode()));
        int expDigits = 0;
        while (i < end && text[i] >= u'0' && text[i] <= u'9') {
            buf.push_back(char(text[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != end) return false;
    *out = std::move(buf);
    return true;
}

QString FormatGeneral(double value, int precision) {
    if (value == 0.0) return QStringLiteral("0");
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    char buf[64];
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (ec != std::errc()) return QString();
    for (char* p = buf; p != ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    return QString::fromLatin1(buf, ptr - buf);
}

// Whole days since 1899-12-30 and a time of day as one Date value: the time is the fraction,
// counted away from day 0 for days before it.
double DaysWithTime(double whole, const QTime& time) {
    double frac = time.msecsSinceStartOfDay() / 86400000.0;
    return whole >= 0 ? whole + frac : whole - frac;
}

// Reads "M/D/YYYY", "YYYY-MM-DD" and/or "h:mm[:ss] [AM|PM]".
bool ParseDateText(const QString& text, double* days) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    QDate date;
    bool haveDate = false;
    QTime time(0, 0);
    bool haveTime = false;
    const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QString& part = parts[p];
        if (part.contains(u'/') || (part.count(u'-') == 2 && !part.startsWith(u'-'))) {
            if (haveDate) return false;
            const QStringList f = part.split(part.contains(u'/') ? u'/' : u'-');
            if (f.size() != 3) return false;
            bool ok1, ok2, ok3;
            int a = f[0].toInt(&ok1), b = f[1].toInt(&ok2), c = f[2].toInt(&ok3);
            if (!ok1 || !ok2 || !ok3) return false;
            if (part.contains(u'/')) {
                if (c < 100) c += (c < 30) ? 2000 : 1900;
                date = QDate(c, a, b);
            } else {
                date = QDate(a, b, c);
            }
            if (!date.isValid()) return false;
            haveDate = true;
        } else if (part.contains(u':')) {
            if (haveTime) return false;
            const QStringList f = part.split(u':');
            if (f.size() < 2 || f.size() > 3) return false;
            bool ok1, ok2, ok3 = true;
            int h = f[0].toInt(&ok1), m = f[1].toInt(&ok2),
                s = f.size() == 3 ? f[2].toInt(&ok3) : 0;
            if (!ok1 || !ok2 || !ok3) return false;
            if (p + 1 < parts.size()) {
                QString ampm = parts[p + 1].toUpper();
                if (ampm == u"AM" || ampm == u"PM") {
                    if (h < 1 || h > 12) return false;
                    if (ampm == u"AM" && h == 12) h = 0;
                    if (ampm == u"PM" && h != 12) h += 12;
                    ++p;
                }
            }
            time = QTime(h, m, s);
            if (!time.isValid()) return false;
            haveTime = true;
        } else {
            return false;
        }
    }
    if (!haveDate && !haveTime) return false;
    *days = DaysWithTime(haveDate ? double(kDateZero.daysTo(date)) : 0.0, time);
    return true;
}

}  // namespace

Variant::Variant(bool value) : type_(Type::Boolean) { v_.b = value; }
Variant::Variant(std::int16_t value) : type_(Type::Integer) { v_.i = value; }
Variant::Variant(std::int32_t value) : type_(Type::Long) { v_.l = value; }
Variant::Variant(float value) : type_(Type::Single) { v_.f = value; }
Variant::Variant(double value) : type_(Type::Double) { v_.d = value; }
Variant::Variant(const QString& value) { AdoptText(QString(value)); }
Variant::Variant(const char* value) { AdoptText(QString::fromUtf8(value)); }

Variant::Variant(const Variant& other)
    : v_(other.v_), textSize_(other.textSize_), type_(other.type_), staticText_(other.staticText_) {
    if (type_ == Type::String && !staticText_) v_.block->ref();
}

// A moved-from String keeps its kind with the null text, as a moved-from QString is null.
Variant::Variant(Variant&& other) noexcept
    : v_(other.v_), textSize_(other.textSize_), type_(other.type_), staticText_(other.staticText_) {
    if (other.type_ == Type::String) {
        other.v_.chars = nullptr;
        other.textSize_ = 0;
        other.staticText_ = true;
    }
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

namespace {

char16_t* BlockStart(QTypedArrayData<char16_t>* block) {
    return QTypedArrayData<char16_t>::dataStart(block,
                                                alignof(QTypedArrayData<char16_t>::AlignmentDummy));
}

}  // namespace

// References to one text that values gave back, not yet handed to the text's block.
struct Variant::HeldText {
    TextBlock* block = nullptr;
    std::uint32_t size = 0;
    int count = 0;

    void GiveBack() noexcept {
        if (!block) return;
        if (count > 1) block->ref_.fetchAndSubRelease(count - 1);
        // The last reference goes through a QString, which frees the block with its last user.
        QString::DataPointer owner(block, BlockStart(block), size);
        *this = HeldText{};
    }
};

namespace {

thread_local Variant::DeferredRelease* currentDeferredRelease = nullptr;
constexpr std::size_t kDeferredSlots = std::size_t(1) << 14;

}  // namespace

void Variant::HoldTexts(Variant* values, std::size_t count, HeldText* held,
                        std::size_t slotCount) noexcept {
    // A text takes its own slot or the first free one among a few from the one its block's
    // address picks; only when all are taken by others is the first given back to make room.
    constexpr std::size_t kProbes = 4;
    const std::size_t mask = slotCount - 1;
    for (Variant* v = values; v != values + count; ++v) {
        if (v->type_ != Type::String || v->staticText_) continue;
        TextBlock* block = v->v_.block;
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(block) * 0x9E3779B97F4A7C15ull;
        const std::size_t first = (key >> 32) & mask;
        HeldText* slot = nullptr;
        for (std::size_t p = 0; p < kProbes && !slot; ++p) {
            HeldText& h = held[(first + p) & mask];
            if (h.block == block || !h.block) slot = &h;
        }
        if (!slot) {
            slot = &held[first];
            slot->GiveBack();
        }
        if (!slot->block) {
            slot->block = block;
            slot->size = v->textSize_;
        }
        ++slot->count;
        v->v_.chars = nullptr;
        v->textSize_ = 0;
        v->staticText_ = true;
    }
}

void Variant::ReleaseTexts(Variant* values, std::size_t count) noexcept {
    if (DeferredRelease* deferred = currentDeferredRelease) {
        HoldTexts(values, count, deferred->held_.get(), kDeferredSlots);
        return;
    }
    std::array<HeldText, 256> held{};
    HoldTexts(values, count, held.data(), held.size());
    for (HeldText& h : held) h.GiveBack();
}

Variant::DeferredRelease::DeferredRelease() {
    if (currentDeferredRelease) return;  // an outer one gives the texts back
    held_ = std::make_unique<HeldText[]>(kDeferredSlots);
    currentDeferredRelease = this;
}

Variant::DeferredRelease::~DeferredRelease() {
    if (!held_) return;
    currentDeferredRelease = nullptr;
    for (std::size_t i = 0; i < kDeferredSlots; ++i) held_[i].GiveBack();
}

void Variant::ReleaseCountedText() noexcept {
    // Handing the reference back to a QString frees the block with its last user.
    QString::DataPointer owner(v_.block, BlockStart(v_.block), textSize_);
    v_.chars = nullptr;
    staticText_ = true;
}

QString Variant::Text() const {
    if (staticText_) {
        return QString(QString::DataPointer::fromRawData(v_.chars, qsizetype(textSize_)));
    }
    v_.block->ref();
    return QString(QString::DataPointer(v_.block, BlockStart(v_.block), qsizetype(textSize_)));
}

QStringView Variant::TextView() const {
    if (staticText_) return QStringView(v_.chars, qsizetype(textSize_));
    return QStringView(BlockStart(v_.block), qsizetype(textSize_));
}

Variant Variant::Null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

Variant Variant::FromDate(double days) {
    Variant v;
    v.type_ = Type::Date;
    v.v_.d = days;
    return v;
}

Variant Variant::FromDateTime(const QDateTime& value) {
    if (!value.isValid()) return FromDate(0.0);
    return FromDate(DaysWithTime(double(kDateZero.daysTo(value.date())), value.time()));
}

Variant Variant::FromWhole(std::int64_t value) {
    if (value >= INT16_MIN && value <= INT16_MAX) return Variant(std::int16_t(value));
    if (value >= INT32_MIN && value <= INT32_MAX) return Variant(std::int32_t(value));
    return Variant(double(value));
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

bool Variant::IsNumeric() const {
    // The number kinds except Date, Empty, and texts that read as numbers.
    if (type_ == Type::String) {
        std::string buf;
        return NormaliseNumber(TextView(), &buf);
    }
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
    VariantError e;
    double d = value.ToDouble(&e);
    if (e != VariantError::None && value.type() == Variant::Type::String) {
        e = VariantError::TypeMismatch;
    }
    SetError(error, e);
    return d;
}

}  // namespace

bool Variant::ToBoolean(VariantError* error) const {
    if (type_ == Type::String) {
        const QStringView t = TextView().trimmed();
        bool isTrue = t.compare(u"True", Qt::CaseInsensitive) == 0;
        if (isTrue || t.compare(u"False", Qt::CaseInsensitive) == 0) {
            SetError(error, VariantError::None);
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
        SetError(error, e);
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

double Variant::ToDouble(VariantError* error) const {
    SetError(error, VariantError::None);
    switch (type_) {
        case Type::Empty:
            return 0.0;
        case Type::Null:
            SetError(error, VariantError::InvalidUseOfNull);
            return 0.0;
        case Type::String:
            return ParseNumberText(TextView(), error);
        default:
            return NumberValue();
    }
}

float Variant::ToSingle(VariantError* error) const {
    VariantError e;
    double d = ToDouble(&e);
    if (e == VariantError::None && std::isfinite(d) && std::fabs(d) > double(FLT_MAX)) {
        e = VariantError::Overflow;
        d = 0.0;
    }
    SetError(error, e);
    return float(d);
}

double Variant::ToDate(VariantError* error) const {
    double days = 0.0;
    if (type_ == Type::String && ParseDateText(Text(), &days)) {
        SetError(error, VariantError::None);
        return days;
    }
    return NumberOrMismatch(*this, error);
}

QDateTime Variant::ToDateTime(VariantError* error) const {
    double days = ToDate(error);
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate date = kDateZero.addDays(qint64(whole));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

QString Variant::ToString(VariantError* error) const {
    SetError(error, VariantError::None);
    switch (type_) {
        case Type::Empty:
            return QString();
        case Type::Null:
            SetError(error, VariantError::InvalidUseOfNull);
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
int Sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
}  // namespace

int Variant::Compare(const Variant& a, const Variant& b, VariantError* error) {
    SetError(error, VariantError::None);
    if (a.IsNull() || b.IsNull()) {
        SetError(error, VariantError::InvalidUseOfNull);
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
    double d = ParseNumberText(b.TextView(), &e);
    if (e == VariantError::None) return Sign(a.NumberValue(), d);
    return -1;
}

int Variant::CompareNumericOrText(const Variant& a, const Variant& b) {
    auto numeric = [](const Variant& v, double* out) {
        if (v.IsString()) {
            VariantError e;
            *out = ParseNumberText(v.TextView(), &e);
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

bool Variant::operator==(const Variant& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Empty:
        case Type::Null:
            return true;
        case Type::String:
            return TextView() == other.TextView();
        default:
            return NumberValue() == other.NumberValue();
    }
}

bool Variant::IsNumericText(const QString& text) {
    std::string buf;
    return NormaliseNumber(text, &buf);
}

double Variant::ParseNumber(const QString& text, VariantError* error) {
    return ParseNumberText(text, error);
}

double Variant::ParseNumberText(QStringView text, VariantError* error) {
    SetError(error, VariantError::None);
    std::string buf;
    if (!NormaliseNumber(text, &buf)) {
        SetError(error, VariantError::TypeMismatch);
        return 0.0;
    }
    double d = 0.0;
    bool overflow = false;
    if (!FromChars(buf, &d, &overflow)) {
        SetError(error, overflow ? VariantError::Overflow : VariantError::TypeMismatch);
        return 0.0;
    }
    return d;
}

double Variant::Val(const QString& text) {
    // Blanks anywhere are skipped; the number is the longest leading run that reads as one.
    std::string buf;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    if (i + 1 < n && text[i] == u'&') {
        QChar kind = text[i + 1].toUpper();
        int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (base != 0) {
            i += 2;
            qint64 value = 0;
            int digits = 0;
            for (;; ++i) {
                skip();
                if (i >= n) break;
                char16_t c = text[i].unicode();
                int d = -1;
                if (c >= u'0' && c <= u'9')
                    d = c - u'0';
                else if (c >= u'a' && c <= u'f')
                    d = c - u'a' + 10;
                else if (c >= u'A' && c <= u'F')
                    d = c - u'A' + 10;
                if (d < 0 || d >= base) break;
                value = value * base + d;
                if (++digits > 16) break;
            }
            // Up to four hex digits are a 16-bit value, up to eight a 32-bit one (signed).
            if (base == 16 && digits <= 4) return double(std::int16_t(value & 0xFFFF));
            if (base == 8 && value <= 0xFFFF) return double(std::int16_t(value & 0xFFFF));
            return double(std::int32_t(value & 0xFFFFFFFF));
        }
    }
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        buf.push_back(char(text[i].unicode()));
        ++i;
    }
    bool seenDot = false;
    std::string mantissa;
    for (; i < n; ++i) {
        skip();
        if (i >= n) break;
        QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            mantissa.push_back(char(c.unicode()));
        } else if (c == u'.' && !seenDot) {
            seenDot = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    bool anyDigit = mantissa.find_first_of("0123456789") != std::string::npos;
    if (!anyDigit) return 0.0;
    buf += mantissa;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        while (j < n && IsBlank(text[j])) ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exp.push_back(char(text[j++].unicode()));
        std::string digits;
        for (; j < n; ++j) {
            while (j < n && IsBlank(text[j])) ++j;
            if (j < n && text[j] >= u'0' && text[j] <= u'9') {
                digits.push_back(char(text[j].unicode()));
            } else {
                break;
            }
        }
        if (!digits.empty()) buf += exp + digits;
    }
    if (buf.back() == '.') buf.pop_back();
    double d = 0.0;
    bool overflow = false;
    if (!FromChars(buf, &d, &overflow)) return 0.0;
    return d;
}

QString Variant::NumberToText(double value) { return FormatGeneral(value, 15); }

QString Variant::SingleToText(float value) { return FormatGeneral(double(value), 7); }

QString Variant::DateToText(double days) {
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    qint64 seconds = std::llround(frac * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += days >= 0 ? 1 : -1;
    }
    QString datePart;
    if (whole != 0.0 || seconds == 0) {
        QDate d = kDateZero.addDays(qint64(whole));
        datePart = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    }
    if (seconds == 0 && whole != 0.0) return datePart;
    int h = int(seconds / 3600), m = int((seconds / 60) % 60), s = int(seconds % 60);
    QString ampm = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    int h12 = h % 12 == 0 ? 12 : h % 12;
    QString timePart = QStringLiteral("%1:%2:%3 %4")
                           .arg(h12)
                           .arg(m, 2, 10, QChar(u'0'))
                           .arg(s, 2, 10, QChar(u'0'))
                           .arg(ampm);
    if (whole == 0.0) return timePart;
    return datePart + u' ' + timePart;
}

namespace {

// Rounds half to even, then checks T's range. Overflow when outside.
template <typename T>
T RoundWithin(double value, VariantError* error) {
    double r = std::nearbyint(value);
    if (!(r >= double(std::numeric_limits<T>::min()) &&
          r <= double(std::numeric_limits<T>::max()))) {
        SetError(error, VariantError::Overflow);
        return 0;
    }
    SetError(error, VariantError::None);
    return T(r);
}

}  // namespace

std::int16_t Variant::RoundToInteger(double value, VariantError* error) {
    return RoundWithin<std::int16_t>(value, error);
}

std::int32_t Variant::RoundToLong(double value, VariantError* error) {
    return RoundWithin<std::int32_t>(value, error);
}
