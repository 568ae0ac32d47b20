/*
 * Converts dispatch values to member types and back. ValueToDouble turns any accepted value into a
 * double, and the integer, float and Boolean readers build on it, so they share its text parsing
 * and its error codes. ValueToString formats each type directly. Each Make* resets its target
 * before filling it, and a string result holds a malloc'd buffer that ClearDispatchValue frees.
 */
#include "compiler/DispatchValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// A number from any value; texts are read in the C locale, "True" and "False" too.
WVResult ValueToDouble(const WVValue& v, double* out) {
    switch (v.type) {
        case WV_EMPTY:
            *out = 0;
            return WV_S_OK;
        case WV_I2:
            *out = v.v.i2;
            return WV_S_OK;
        case WV_I4:
            *out = v.v.i4;
            return WV_S_OK;
        case WV_R4:
            *out = v.v.r4;
            return WV_S_OK;
        case WV_R8:
            *out = v.v.r8;
            return WV_S_OK;
        case WV_BOOL:
            *out = v.v.boolVal ? -1 : 0;
            return WV_S_OK;
        case WV_STR: {
            // The whole text is trimmed with no width cut, so " True " counts as True and " 12 "
            // reads as 12.
            std::string text = TrimmedCopy(v.str ? v.str : "", std::string::npos);
            if (EqualsNoCase(text, "True")) {
                *out = -1;
                return WV_S_OK;
            }
            if (EqualsNoCase(text, "False")) {
                *out = 0;
                return WV_S_OK;
            }
            const char* b = text.c_str();
            const char* e = b + text.size();
            // from_chars accepts no leading '+', so one is skipped here and "+5" reads as 5.
            if (b != e && *b == '+') ++b;
            double d = 0;
            auto [p, ec] = std::from_chars(b, e, d);
            // The full-length check comes first, so trailing text as in "12abc" is a type
            // mismatch. "1e999" is consumed fully and reports out of range, which becomes an
            // overflow.
            if (b == e || p != e) return WV_DISP_E_TYPEMISMATCH;
            if (ec == std::errc::result_out_of_range) return WV_DISP_E_OVERFLOW;
            if (ec != std::errc()) return WV_DISP_E_TYPEMISMATCH;
            *out = d;
            return WV_S_OK;
        }
        default:
            return WV_DISP_E_TYPEMISMATCH;
    }
}

WVResult ToInteger(const WVValue& v, double lo, double hi, int64_t* out) {
    double d;
    WVResult rc = ValueToDouble(v, &d);
    if (rc != WV_S_OK) return rc;
    if (std::isnan(d)) return WV_DISP_E_OVERFLOW;
    // Half to even, whatever the current rounding mode.
    double r = std::floor(d);
    double frac = d - r;
    // 2.5 stays 2 and 3.5 becomes 4. -2.5 floors to -3, which is odd, so it becomes -2. An
    // infinity floors to itself and fails the range test below as an overflow.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    if (r < lo || r > hi) return WV_DISP_E_OVERFLOW;
    *out = static_cast<int64_t>(r);
    return WV_S_OK;
}

}  // namespace

WVResult ValueToI2(const WVValue& v, int16_t* out) {
    int64_t n;
    WVResult rc = ToInteger(v, -32768.0, 32767.0, &n);
    if (rc == WV_S_OK) *out = static_cast<int16_t>(n);
    return rc;
}

WVResult ValueToI4(const WVValue& v, int32_t* out) {
    int64_t n;
    WVResult rc = ToInteger(v, -2147483648.0, 2147483647.0, &n);
    if (rc == WV_S_OK) *out = static_cast<int32_t>(n);
    return rc;
}

WVResult ValueToR4(const WVValue& v, float* out) {
    if (v.type == WV_R4) {
        *out = v.v.r4;
        return WV_S_OK;
    }
    double d;
    WVResult rc = ValueToDouble(v, &d);
    if (rc != WV_S_OK) return rc;
    // Finite doubles beyond the float range are an overflow; infinities and NaN pass through to
    // the cast.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        return WV_DISP_E_OVERFLOW;
    }
    *out = static_cast<float>(d);
    return WV_S_OK;
}

WVResult ValueToBool(const WVValue& v, bool* out) {
    double d;
    WVResult rc = ValueToDouble(v, &d);
    // Any nonzero number is true, so "2" and "-1" both give true. Text that is not a number stays
    // a type mismatch.
    if (rc == WV_S_OK) *out = d != 0;
    return rc;
}

WVResult ValueToString(const WVValue& v, std::string* out) {
    switch (v.type) {
        case WV_EMPTY:
            out->clear();
            return WV_S_OK;
        case WV_STR:
            *out = v.str ? v.str : "";
            return WV_S_OK;
        case WV_I2:
            *out = std::to_string(v.v.i2);
            return WV_S_OK;
        case WV_I4:
            *out = std::to_string(v.v.i4);
            return WV_S_OK;
        case WV_R4:
            *out = FloatText(v.v.r4);
            return WV_S_OK;
        case WV_R8:
            *out = DoubleText(v.v.r8);
            return WV_S_OK;
        case WV_BOOL:
            *out = v.v.boolVal ? "-1" : "0";
            return WV_S_OK;
        default:
            return WV_DISP_E_TYPEMISMATCH;
    }
}

void MakeI4(WVValue* out, int32_t value) {
    *out = WVValue{};
    out->type = WV_I4;
    out->v.i4 = value;
}

void MakeR4(WVValue* out, float value) {
    *out = WVValue{};
    out->type = WV_R4;
    out->v.r4 = value;
}

void MakeBool(WVValue* out, bool value) {
    *out = WVValue{};
    out->type = WV_BOOL;
    out->v.boolVal = value ? -1 : 0;
}

bool MakeString(WVValue* out, const std::string& value) {
    *out = WVValue{};
    char* copy = static_cast<char*>(std::malloc(value.size() + 1));
    // When allocation fails, out stays the empty value set above and the caller gets false.
    if (!copy) return false;
    std::memcpy(copy, value.c_str(), value.size() + 1);
    out->type = WV_STR;
    out->str = copy;
    return true;
}

void ClearDispatchValue(WVValue* value) {
    if (!value) return;
    // Only strings own memory. The reset afterwards makes a second call on the same value
    // harmless.
    if (value->type == WV_STR) std::free(value->str);
    *value = WVValue{};
}

std::string FloatText(float value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars with no format gives the shortest text that reads back as the same value; on error
    // the result is "0".
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string DoubleText(double value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace wvcomp
