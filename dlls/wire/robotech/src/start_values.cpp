#include "start_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/strings.h"

namespace robotech {

int RoundedHeight(double thickness) {
  if (thickness == 0.0) return 5;
  const double rounded = 5.0 * std::floor(thickness / 5.0 + 0.5);
  // A height outside what an int holds (or not a number) matches nothing anyway; keep it defined.
  if (!(rounded >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (rounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

std::vector<std::string> WireTextsToTry(double wireDiameter) {
  const std::string text = platform::Format("%f", wireDiameter);
  return {text.substr(0, 4), text.substr(0, 3)};
}

}  // namespace robotech
