#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/HeldTexts.h"
#include "platform/VariantError.h"

// A value of any of the classic kinds. All conversion rules live here (numbers as text in
// NumberText, dates in VariantDate):
// - Booleans are -1 (True) and 0 (False) as numbers, "True"/"False" as text.
// - Fractions going to Integer/Long round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// - Out-of-range conversions are Overflow errors, never a wrap.
// - Numbers are read and printed in the C locale, whatever the user's locale; blanks around
//   a number are allowed.
// - Empty converts to 0, "" or False; Null to nothing (InvalidUseOfNull), except to text where
//   ToString gives "" and reports the error.
// Conversions never throw: they answer a neutral value (0, "", False) and set *error.
class Variant {
public:
    enum class Type : std::uint8_t {
        Empty = 0,
        Null = 1,
        Integer = 2,  // 16-bit
        Long = 3,     // 32-bit
        Single = 4,
        Double = 5,
        Date = 7,  // days since 1899-12-30 as a double, fraction = time of day
        String = 8,
        Boolean = 11,
    };

    Variant() = default;  // Empty
    Variant(bool value);
    Variant(std::int16_t value);
    Variant(std::int32_t value);
    Variant(float value);
    Variant(double value);
    Variant(const QString& value);
    // Inline: a table fill makes a cell of every text it reads.
    Variant(QString&& value) { AdoptText(std::move(value)); }
    Variant(const char* value);  // UTF-8 literal
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    // Inline: a table fill moves a value into every cell.
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            ReleaseText();
            v_ = other.v_;
            textSize_ = other.textSize_;
            type_ = other.type_;
            staticText_ = other.staticText_;
            if (other.type_ == Type::String) {
                other.v_.chars = nullptr;
                other.textSize_ = 0;
                other.staticText_ = true;
            }
        }
        return *this;
    }
    ~Variant() { ReleaseText(); }

    static Variant Null();
    static Variant FromDate(double days);
    static Variant FromDateTime(const QDateTime& value);  // local time, no time zone
    // Gives up the texts of `count` values at `values` (each is then a String without text, as a
    // moved-from one is), a reference per text rather than per value (HeldTexts).
    static void ReleaseTexts(Variant* values, std::size_t count) noexcept {
        HeldTexts::Release(values, count);
    }
    // Defers the giving back of texts across tables while it lives (HeldTexts::Deferred).
    using DeferredRelease = HeldTexts::Deferred;

    Type type() const { return type_; }
    bool IsEmpty() const { return type_ == Type::Empty; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsString() const { return type_ == Type::String; }
    // A number kind (Integer, Long, Single, Double, Boolean, Date counts too).
    bool IsNumberType() const;
    // The classic IsNumeric: a number kind (not Date), Empty, or a text that reads as a number.
    bool IsNumeric() const;
    // The text of a String as a view, without a copy: valid while this value lives unchanged.
    // Empty for any other kind.
    QStringView StringView() const { return IsString() ? TextView() : QStringView(); }
    // Name of the kind as the classic TypeName answers it ("Integer", "String", ...).
    QString TypeName() const;

    // Conversions (CBool, CInt, CLng, CSng, CDbl, CDate, CStr).
    bool ToBoolean(VariantError* error = nullptr) const;
    std::int16_t ToInteger(VariantError* error = nullptr) const;
    std::int32_t ToLong(VariantError* error = nullptr) const;
    float ToSingle(VariantError* error = nullptr) const;
    double ToDouble(VariantError* error = nullptr) const;
    double ToDate(VariantError* error = nullptr) const;  // days since 1899-12-30
    QDateTime ToDateTime(VariantError* error = nullptr) const;
    QString ToString(VariantError* error = nullptr) const;

    // Same as the conversions above, but with a bool "ok" for callers that only need success.
    std::int16_t ToInteger(bool* ok) const;
    std::int32_t ToLong(bool* ok) const;
    double ToDouble(bool* ok) const;

    // Classic comparison (the = < > operators of the old runtime, binary text compare):
    // both numeric kinds -> numbers; both text -> character codes; Empty takes the other's
    // kind (0 or ""); a number against a text that reads as a number -> numbers, otherwise
    // the number is less. Answers -1, 0, 1; Null against anything sets InvalidUseOfNull.
    static int Compare(const Variant& a, const Variant& b, VariantError* error = nullptr);
    // When both values read as numbers (IsNumeric), compare them as numbers; otherwise
    // compare their texts by character code. Null counts as "".
    static int CompareNumericOrText(const Variant& a, const Variant& b);

    // Exact identity: same kind and same value (text compared case-sensitively). Inline for the
    // kinds: every cell write asks whether it changes anything.
    bool operator==(const Variant& other) const {
        return type_ == other.type_ && SameValueAs(other);
    }
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // --- text and number helpers in the C locale, shared by the whole program ---

    // A text that reads as a number: blanks around it, optional sign, digits with an optional
    // '.', optional exponent (E or D). Empty text is not a number.
    static bool IsNumericText(const QString& text);
    // Reads a whole text as a number (rules of IsNumericText). Type mismatch when it is none.
    static double ParseNumber(const QString& text, VariantError* error = nullptr);
    // The classic Val: reads the leading number of a text, skipping blanks anywhere in it,
    // accepting &H (hex) and &O (octal); answers 0 when there is none.
    static double Val(const QString& text);
    // Number to text the classic way: at most 15 significant digits (7 for Single), no
    // trailing zeros, E notation below 1E-04 and from 1E+15 ("1E+15", "1.5E-05").
    static QString NumberToText(double value);
    static QString SingleToText(float value);
    // Date (days since 1899-12-30) to text: "M/D/YYYY", "h:mm:ss AM", or both.
    static QString DateToText(double days);
    // Rounds half to even, then checks the range. Overflow when outside.
    static std::int16_t RoundToInteger(double value, VariantError* error = nullptr);
    static std::int32_t RoundToLong(double value, VariantError* error = nullptr);

private:
    friend class HeldTexts;

    double NumberValue() const;  // for number kinds only
    // The text of a String (a shared copy, or a view of it without one).
    QString Text() const;
    QStringView TextView() const;
    // Takes over the storage of `text` (a block of Qt's own implicit sharing).
    void AdoptText(QString&& text) {
        QString::DataPointer& data = text.data_ptr();
        // The block is kept by its header alone, so the characters must start at its data start
        // (a text cut at the front is copied once into a block of its own).
        if (data.d_ptr() && data.freeSpaceAtBegin() != 0) {
            text = QString(text.constData(), text.size());
        }
        Q_ASSERT(std::uint64_t(data.size) <= UINT32_MAX);  // 8 GB of characters in one cell
        type_ = Type::String;
        textSize_ = std::uint32_t(data.size);
        staticText_ = data.d_ptr() == nullptr;
        if (staticText_) {
            v_.chars = data.data();
        } else {
            v_.block = data.d_ptr();
        }
        // The reference moves into this value.
        data.d = nullptr;
        data.ptr = nullptr;
        data.size = 0;
    }
    void ReleaseText() noexcept {
        if (type_ == Type::String && !staticText_) ReleaseCountedText();
    }
    void ReleaseCountedText() noexcept;
    // CInt and CLng: the same rules, rounded and range-checked by `round`.
    template <typename T>
    T ToWhole(T (*round)(double, VariantError*), VariantError* error) const;

    // A table holds up to a million cells, so a cell keeps to 16 bytes: a String keeps its
    // text's shared block (characters at the block's start, size in textSize_) or, for static
    // texts, the characters themselves; copies share the block as QString copies do.
    using TextBlock = QTypedArrayData<char16_t>;
    // Where a counted text's characters start in its block.
    static char16_t* BlockStart(TextBlock* block) {
        return TextBlock::dataStart(block, alignof(TextBlock::AlignmentDummy));
    }
    // operator== for two values of one kind.
    bool SameValueAs(const Variant& other) const;
    union {
        bool b;
        std::int16_t i;
        std::int32_t l;
        float f;
        double d;
        TextBlock* block;       // String, counted block
        const char16_t* chars;  // String, static characters (or none: the null text)
    } v_{.d = 0.0};
    std::uint32_t textSize_ = 0;
    Type type_ = Type::Empty;
    bool staticText_ = false;
};

static_assert(sizeof(Variant) == 16, "a table cell stays at 16 bytes");
