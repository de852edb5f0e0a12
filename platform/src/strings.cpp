/*
 * General text helpers on std::string and string_view. BoundedCopy and BoundedText share one rule:
 * at most capacity - 1 bytes are kept, which leaves room for a terminator. The other helpers
 * return new strings and leave their input untouched.
 */
#include "platform/strings.h"

#include <cctype>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // vsnprintf consumes a va_list, so the sizing pass uses a copy and the real pass uses the
  // original.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  // The length is zero for empty output and negative for a formatting error; both give an empty
  // string.
  if (length > 0) {
    // One extra byte for the terminator that vsnprintf writes, dropped again by the second resize.
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}

std::size_t BoundedCopy(char* destination, std::size_t capacity, std::string_view source) {
  if (capacity == 0) return 0;
  // The text is cut to capacity - 1 bytes and a terminator is always written. Capacity 0 writes
  // nothing at all.
  const std::size_t count = source.size() < capacity - 1 ? source.size() : capacity - 1;
  std::memcpy(destination, source.data(), count);
  destination[count] = '\0';
  return count;
}

namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 sequence a lead byte starts (0 for a byte that starts none).
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::string BoundedText(std::string_view text, std::size_t capacity) {
  if (capacity == 0) return {};
  std::size_t keep = text.size() < capacity - 1 ? text.size() : capacity - 1;
  // Trace: "aé" is 61 C3 A9. With capacity 3, keep is 2 and A9 is a continuation byte. One step
  // back, C3 starts a 2-byte sequence, which is longer than 1, so keep drops to 1 and the result
  // is "a".
  if (keep < text.size() && IsContinuationByte(static_cast<unsigned char>(text[keep]))) {
    for (std::size_t back = 1; back <= 3 && back <= keep; ++back) {
      const auto byte = static_cast<unsigned char>(text[keep - back]);
      if (IsContinuationByte(byte)) continue;
      // A lead byte whose whole sequence fits in the kept bytes is complete, so nothing is cut.
      if (SequenceLength(byte) > back) keep -= back;
      break;
    }
  }
  return std::string(text.substr(0, keep));
}

std::string TrimWhiteSpace(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t at = 0;
  // Matches do not overlap and are found left to right, so "aaa" with "aa" replaced by "b" gives
  // "ba".
  for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
    result.append(text.substr(at, found - at)).append(to);
    at = found + from.size();
  }
  result.append(text.substr(at));
  return result;
}

int LeadingInt(std::string_view text) {
  const std::string terminated(text);
  // Leading blanks and a sign are accepted, and reading stops at the first non-digit. No digits
  // give 0, and values outside the int range are clamped.
  const long long value = std::strtoll(terminated.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace platform
