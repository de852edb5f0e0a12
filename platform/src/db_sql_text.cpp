/*
 * Writes values as SQL text: a quoted text literal, a test of whether text has the shape of a
 * numeric literal, and a double printed with up to 15 significant digits and never with an
 * exponent.
 */
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/db/sql_text.h"

namespace platform::db {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Example: "1.2500" becomes "1.25" and "3.000" becomes "3"; text without a point is left as it is.
void DropTrailingZeros(std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  if (end == point + 1) --end;
  text.resize(end);
}

}  // namespace

std::string SqlTextLiteral(std::string_view value) {
  std::string literal;
  literal.reserve(value.size() + 2);
  literal += '\'';
  for (const char c : value) {
    // Each apostrophe is doubled, so it's becomes 'it''s'.
    if (c == '\'') literal += '\'';
    literal += c;
  }
  literal += '\'';
  return literal;
}

// Accepts an optional sign, digits with an optional fraction (at least one digit in all), then an
// optional exponent that needs digits. ".5" and "5." pass; ".", "1e" and " 1" fail.
bool IsSqlNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

std::string AccessNumberText(double value) {
  if (value == 0.0) return "0";  // also -0
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buffer[400];
  // As "%.15g" prints it; to_chars does so without the locale and many times faster, which a
  // list of tens of thousands of rows notices.
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr);
  const auto exponentAt = text.find('e');
  if (exponentAt == std::string::npos) return text;
  // Written out in full instead of with an exponent, keeping the 15 significant digits.
  const int exponent = std::atoi(text.c_str() + exponentAt + 1);
  // Example: 1.5e-07 gives exponent -7, so 21 decimals print 0.000000150000000000000, which
  // trimming turns into 0.00000015. A positive exponent such as 1e+20 prints
  // 100000000000000000000.
  const int decimals = exponent < 0 ? 14 - exponent : 0;
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  text = buffer;
  DropTrailingZeros(text);
  return text;
}

}  // namespace platform::db
