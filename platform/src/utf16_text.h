#pragma once
#include <string>
#include <string_view>

// UTF-16 file text to and from the 8-bit text the line list holds (UTF-8).
namespace platform::utf16 {

// Code units to UTF-8. A surrogate without its partner is kept as its own three-byte sequence,
// so that FromUtf8 gives the same units back. The byte count must be even.
std::string ToUtf8(std::string_view units, bool bigEndian);
// UTF-8 to code units. A byte that starts no valid sequence becomes the unit of the same value,
// so 8-bit text that is not UTF-8 still arrives readable instead of being dropped.
std::string FromUtf8(std::string_view text, bool bigEndian);

}  // namespace platform::utf16
