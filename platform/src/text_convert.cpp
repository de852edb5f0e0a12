/*
 * Converts between numbers and text using a decimal separator taken once from the user's locale,
 * which SetDecimalSeparator can replace. FloatToText writes up to 15 significant digits with that
 * separator. TryTextToFloat accepts the same separator, rebuilds the text in C syntax and parses
 * it with std::from_chars, so the parse itself never depends on the locale. ReadLeadingDecimal
 * always uses '.', and TryTextToBool builds on TryTextToFloat.
 */
#include "platform/text_convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>

namespace platform {
namespace {

// Every byte up to and including space counts, so Trim also drops tabs, line breaks and other
// control bytes.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LocaleDecimalSeparator() {
  try {
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::exception&) {
    return '.';  // the user's locale is not installed here
  }
}

char& CurrentDecimalSeparator() {
  // The locale is read on first use only, so later locale changes are not seen.
  static char separator = LocaleDecimalSeparator();
  return separator;
}

// Converts a text of plain C syntax ("-12.5", "3e4") that has already been checked.
bool ConvertChecked(const std::string& canonical, double& value) {
  double parsed = 0;
  const char* first = canonical.data();
  const char* last = first + canonical.size();
  // std::from_chars rejects a leading '+', so it is skipped here.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, parsed);
  // Out-of-range values such as "1e999" fail here, as does trailing text.
  if (error != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t at, std::string& into) {
  while (at < text.size() && IsDigit(text[at])) into += text[at++];
  return at;
}

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

char DecimalSeparator() { return CurrentDecimalSeparator(); }

void SetDecimalSeparator(char separator) { CurrentDecimalSeparator() = separator; }

std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // This also catches negative zero, which is written without a sign.
  if (value == 0) return "0";
  char buffer[40];
  // 15 significant digits: one before the point and fourteen after it.
  std::snprintf(buffer, sizeof buffer, "%.14e", value);  // [-]d.dddddddddddddde[+-]x
  const std::string_view scientific(buffer);
  const bool negative = scientific.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = mantissaStart; i < e; ++i)
    if (IsDigit(scientific[i])) digits += scientific[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(buffer + e + 1);
  const char separator = DecimalSeparator();

  std::string text = negative ? "-" : "";
  // Exponents from -4 through 14 use plain notation. Outside that range the text is one digit, the
  // rest after the separator, then E and the exponent, as in 1E20 or 1.5E-7.
  if (exponent < -4 || exponent > 14) {
    text += digits[0];
    if (digits.size() > 1) text += separator + digits.substr(1);
    text += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    text += "0";
    text += separator;
    // Example: 0.00012 has exponent -4, giving "0", the separator, "000" and then "12".
    text += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      // Pads with zeros: 100 has digits "1" and exponent 2, giving "100".
      text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, integerDigits);
      text += separator;
      // 1234.5 takes 4 integer digits, giving "1234", the separator, then "5".
      text += digits.substr(integerDigits);
    }
  }
  return text;
}

// Reads only a sign, digits and a '.' fraction from the start of the text and ignores the rest;
// there is no exponent. "-.5x" gives -0.5, and text without digits gives 0.
double ReadLeadingDecimal(std::string_view text) {
  std::size_t at = 0;
  std::string sign;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++];
  std::string integerDigits;
  std::string fractionDigits;
  at = SkipDigits(text, at, integerDigits);
  if (at < text.size() && text[at] == '.') SkipDigits(text, at + 1, fractionDigits);
  if (integerDigits.empty() && fractionDigits.empty()) return 0;
  double value = 0;
  const std::string canonical = sign + (integerDigits.empty() ? "0" : integerDigits) +
                                (fractionDigits.empty() ? "" : "." + fractionDigits);
  return ConvertChecked(canonical, value) ? value : 0;
}

bool TryTextToFloat(std::string_view text, double& value) {
  const std::string trimmed = Trim(text);
  std::size_t at = 0;
  std::string canonical;
  if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) canonical += trimmed[at++];
  std::string digits;
  at = SkipDigits(trimmed, at, digits);
  std::string fraction;
  // Only the current separator is taken, so with ',' set, "1.5" fails because the '.' is left
  // over.
  if (at < trimmed.size() && trimmed[at] == DecimalSeparator()) at = SkipDigits(trimmed, at + 1, fraction);
  if (digits.empty() && fraction.empty()) return false;
  canonical += (digits.empty() ? "0" : digits) + (fraction.empty() ? "" : "." + fraction);
  if (at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E')) {
    canonical += 'e';
    ++at;
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) canonical += trimmed[at++];
    std::string exponent;
    at = SkipDigits(trimmed, at, exponent);
    // An e with no digits after it fails.
    if (exponent.empty()) return false;
    canonical += exponent;
  }
  if (at != trimmed.size()) return false;
  return ConvertChecked(canonical, value);
}

bool TryTextToBool(std::string_view text, bool& value) {
  double number = 0;
  // Numbers are tried first, so "0" and "0.0" give false and any other number gives true.
  if (TryTextToFloat(text, number)) {
    value = number != 0;
    return true;
  }
  auto sameText = [&](std::string_view word) {
    // Words are compared untrimmed and without case, unlike numbers, so " true" fails while " 1"
    // passes.
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
        return false;
    return true;
  };
  if (sameText("True")) value = true;
  else if (sameText("False")) value = false;
  else return false;
  return true;
}

}  // namespace platform
