#include "start_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/db/sql_text.h"

namespace robotech {

int RoundedHeight(double thickness) {
  if (thickness == 0.0) return 5;
  const double rounded = 5.0 * std::floor(thickness / 5.0 + 0.5);
  // A height outside what an int holds (or not a number) matches nothing anyway; keep it defined.
  if (!(rounded >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

bool SameNumber(const std::string& text, double value) {
  if (!platform::db::IsSqlNumber(text) || !std::isfinite(value)) return false;
  // The host's doubles and the database's printed numbers may differ in the last digits only.
  const double number = std::strtod(text.c_str(), nullptr);
  return std::fabs(number - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

}  // namespace robotech
