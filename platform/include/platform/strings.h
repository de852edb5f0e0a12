#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/api.h"

// String and number formatting helpers with the C formats the file formats rely on.
namespace platform {

// snprintf into a string; formats of the file formats ("%g", "%1.2f") stay exact.
PLATFORM_API std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Copies at most capacity-1 bytes and always terminates; returns the bytes copied.
PLATFORM_API std::size_t BoundedCopy(char* destination, std::size_t capacity, std::string_view source);
// The text as a buffer of that capacity holds it: at most capacity-1 bytes, and never cut inside
// a UTF-8 sequence (a sequence the cut would split goes whole). Other bytes are cut where they are.
PLATFORM_API std::string BoundedText(std::string_view text, std::size_t capacity);
// White space (blank, tab, CR, LF, VT, FF) removed at both ends, as the class library's Trim.
PLATFORM_API std::string TrimWhiteSpace(std::string_view text);
// ASCII letters turned to lower case, as the class library's MakeLower in the "C" locale.
PLATFORM_API std::string ToLower(std::string_view text);
// Every occurrence of from replaced by to in one left-to-right pass; what the replacing joins
// together is not looked at again.
PLATFORM_API std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The integer at the start of the text as atoi reads it: white space skipped, an optional sign,
// digits; 0 when there is no number. Out-of-range values stop at the int limits.
PLATFORM_API int LeadingInt(std::string_view text);

}  // namespace platform
