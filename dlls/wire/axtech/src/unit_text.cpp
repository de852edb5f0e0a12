#include "unit_text.h"

#include <charconv>
#include <cstdlib>

#include "platform/strings.h"

namespace axtech {

namespace {

double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

std::string ToUnitText(const std::string& text, int decimals, double unitsFactor) {
  if (decimals < 1 || decimals > 5) return {};
  // As "%.<decimals>f" prints it (to_chars is exact in the same way), without the locale and
  // fast enough for lists of tens of thousands of rows. A number too large for the buffer
  // falls back to the format itself.
  const double value = LeadingNumber(text) * unitsFactor;
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (printed.ec == std::errc()) return std::string(buffer, printed.ptr);
  static const char* const kFormats[] = {"%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
  return platform::Format(kFormats[decimals - 1], value);
}

int DecimalsFor(double unitsFactor, int metric, int other) {
  return unitsFactor == 1.0 ? metric : other;
}

}  // namespace axtech
