#pragma once
#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

// A JSON string literal, quotes included, of an 8-bit text: a text that is valid UTF-8 is taken
// as it is, any other is read as the Windows code page 1252, so every text prints readably.
PLATFORM_API std::string JsonQuoted(std::string_view text);
// The same reading without the quotes: the text as UTF-8.
PLATFORM_API std::string ReadableUtf8(std::string_view text);

}  // namespace platform
