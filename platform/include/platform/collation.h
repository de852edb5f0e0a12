#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

// The user's locale's text order, without regard to case (accents still count). Texts are
// 8-bit texts in the system's code page.
namespace platform {

// Negative, zero or positive as a sorts before, equal to or after b.
PLATFORM_API int CompareTextIgnoringCase(std::string_view a, std::string_view b);
// Whether the text begins with the prefix, letter by letter with case folded (accents count),
// as a list's prefix search compares.
PLATFORM_API bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Sorts in that order; texts that compare equal keep their order.
PLATFORM_API void SortIgnoringCase(std::vector<std::string>& texts);

}  // namespace platform
