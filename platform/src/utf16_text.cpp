/*
 * Converts between UTF-16 code-unit bytes and UTF-8 text. ToUtf8 reads byte pairs in the given
 * byte order, joins surrogate pairs into one code point and writes each code point as UTF-8.
 * FromUtf8 decodes UTF-8 sequences, splits code points above 0xFFFF into surrogate pairs and
 * writes two bytes per unit. Lone surrogates, and bytes that start no valid sequence, pass through
 * as single units.
 */
#include "utf16_text.h"

#include <cstdint>

namespace platform::utf16 {
namespace {

void AppendUtf8(std::string& out, std::uint32_t code) {
  // The encoding length follows the value: code 0xE9 is below 0x800, so it becomes 0xC0|3 = 0xC3
  // followed by 0x80|0x29 = 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  // Big-endian writes the high byte first, so unit 0x00E9 gives bytes 00 E9; little-endian gives
  // E9 00.
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length and code point of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t DecodeSequence(std::string_view text, std::size_t i, std::uint32_t& code) {
  // byte(k) does no bounds check; each branch tests `left` before it reads beyond byte 0.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const std::size_t left = text.size() - i;
  const unsigned char first = byte(0);
  if (first < 0x80) {
    code = first;
    return 1;
  }
  // Lead bytes 0xC0 and 0xC1 are excluded because they could only encode values below 0x80.
  if (first >= 0xC2 && first <= 0xDF && left >= 2 && IsContinuation(byte(1))) {
    code = ((first & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    return 2;
  }
  if (first >= 0xE0 && first <= 0xEF && left >= 3 && IsContinuation(byte(1)) &&
      IsContinuation(byte(2))) {
    code = ((first & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    // Three-byte results below 0x800 are rejected as overlong. Surrogate values are accepted, so a
    // lone surrogate that ToUtf8 wrote decodes back to the same unit.
    return code >= 0x800 ? 3 : 0;
  }
  if (first >= 0xF0 && first <= 0xF4 && left >= 4 && IsContinuation(byte(1)) &&
      IsContinuation(byte(2)) && IsContinuation(byte(3))) {
    code = ((first & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
           (byte(3) & 0x3Fu);
    // A four-byte sequence must land in 0x10000..0x10FFFF.
    return code >= 0x10000 && code <= 0x10FFFF ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string ToUtf8(std::string_view units, bool bigEndian) {
  std::string out;
  out.reserve(units.size());
  // A trailing odd byte falls outside count and is dropped.
  const std::size_t count = units.size() / 2;
  const auto unitAt = [&](std::size_t k) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(units[2 * k]);
    const auto b = static_cast<unsigned char>(units[2 * k + 1]);
    return bigEndian ? (a << 8u) | b : (b << 8u) | a;
  };
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t unit = unitAt(k);
    // A high surrogate joins only a low surrogate directly after it; otherwise it is written on
    // its own.
    if (IsHighSurrogate(unit) && k + 1 < count && IsLowSurrogate(unitAt(k + 1))) {
      // Units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00));
      ++k;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string FromUtf8(std::string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = DecodeSequence(text, i, code);
    if (length == 0) {
      // A byte that starts no valid sequence becomes a unit of the same value: a lone 0xFF becomes
      // unit 0x00FF.
      AppendUnit(out, static_cast<unsigned char>(text[i]), bigEndian);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // The reverse of the join: 0x1F600 - 0x10000 = 0xF600, so 0xF600 >> 10 = 0x3D gives D83D and
      // the low 10 bits 0x200 give DE00.
      AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, code, bigEndian);
    }
    i += length;
  }
  return out;
}

}  // namespace platform::utf16
