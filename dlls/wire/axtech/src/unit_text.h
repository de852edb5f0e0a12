#pragma once
#include <string>

namespace axtech {

// The database holds millimetres; the dialog shows values multiplied by the host's units factor
// (exactly 1.0 for millimetres). Its queries use the stored values kept behind the shown ones.

// The stored value times the units factor with 1 to 5 decimals; another count gives "".
std::string ToUnitText(const std::string& text, int decimals, double unitsFactor);
// The decimals for the factor: `metric` when it is exactly 1.0, else `other`.
int DecimalsFor(double unitsFactor, int metric, int other);

}  // namespace axtech
