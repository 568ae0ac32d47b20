#pragma once

// Conversion of dispatch values to the types of the members, by the classic rules: numbers
// read and written in the C locale, fractions to integers rounded half to even, an out-of-range
// value is an overflow, Booleans are -1 and 0.

#include <cstdint>
#include <string>

#include "compiler/WVComp.h"

namespace wvcomp {

WVResult ValueToI2(const WVValue& v, int16_t* out);
WVResult ValueToI4(const WVValue& v, int32_t* out);
WVResult ValueToR4(const WVValue& v, float* out);
WVResult ValueToBool(const WVValue& v, bool* out);
WVResult ValueToString(const WVValue& v, std::string* out);

// Results. A text result is a malloc'd copy, given back with ClearDispatchValue.
void MakeI4(WVValue* out, int32_t value);
void MakeR4(WVValue* out, float value);
void MakeBool(WVValue* out, bool value);
bool MakeString(WVValue* out, const std::string& value);
void ClearDispatchValue(WVValue* value);

// Shortest text that reads back as the same float (C locale).
std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace wvcomp
