#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

// Cuts a line into fields at every delimiter. Blanks do not separate fields and stay in them.
// A field that begins with a double quote is quoted text: it runs to the closing quote, a
// doubled quote inside stands for one quote, delimiters inside belong to the text, and the
// quotes are removed; anything between the closing quote and the next delimiter is kept after
// the text, and a quote that is never closed runs to the end of the line. A line without a
// delimiter is one field, an empty line has none, and a delimiter at the end adds an empty field.
PLATFORM_API std::vector<std::string> SplitDelimitedText(std::string_view line, char delimiter = ',');

}  // namespace platform
