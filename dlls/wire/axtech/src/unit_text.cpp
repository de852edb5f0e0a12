#include "unit_text.h"

#include <cstdlib>

#include "platform/strings.h"

namespace {

double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

std::string ToUnitText(const std::string& text, int decimals, double unitsFactor) {
  static const char* const kFormats[] = {"%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
  if (decimals < 1 || decimals > 5) return {};
  return platform::Format(kFormats[decimals - 1], LeadingNumber(text) * unitsFactor);
}

int DecimalsFor(double unitsFactor, int metric, int other) {
  return unitsFactor == 1.0 ? metric : other;
}
