#pragma once
#include <string>
#include <string_view>

#include "platform/api.h"

// Text conversions of the programs' runtime: trimming, the general float text, the
// locale-independent reading of a decimal number and the text-to-boolean conversion.
namespace platform {

// Without the characters from 0 to 32 (blanks and control characters) at both ends.
PLATFORM_API std::string Trim(std::string_view text);

// The process-wide format settings. The decimal separator starts as the user's locale gives it
// and holds until a program sets another one.
PLATFORM_API char DecimalSeparator();
PLATFORM_API void SetDecimalSeparator(char separator);

// The general float text: at most 15 significant digits, no trailing zeros, fixed notation for
// values from 0.0001 up to 15 integer digits, otherwise scientific (1E-5, 1.5E20); the
// decimal separator of the format settings. 0.3 gives 0.3, 10 gives 10, -99999999 gives -99999999.
PLATFORM_API std::string FloatToText(double value);

// Reads an optional sign, digits, a decimal point "." and digits from the start of the text and
// stops at the first character that does not fit, whatever the locale. Returns the value read
// up to there, or 0 when no digit was read: "1.2.3" gives 1.2, "5." gives 5, "+-5" gives 0.
PLATFORM_API double ReadLeadingDecimal(std::string_view text);

// A whole text as a number, blanks around it allowed, with the decimal separator of the format
// settings and an optional exponent. False, and value untouched, when the text is no number.
PLATFORM_API bool TryTextToFloat(std::string_view text, double& value);

// A number (true unless zero) or the words True and False in any case. False, and value
// untouched, when the text is neither.
PLATFORM_API bool TryTextToBool(std::string_view text, bool& value);

}  // namespace platform
