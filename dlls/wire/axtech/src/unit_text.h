#pragma once
#include <string>

// The database holds millimetres; the dialog shows values multiplied by the host's units factor
// (exactly 1.0 for millimetres) and turns shown values back for its query conditions.

// The stored value times the units factor with 1 to 5 decimals; another count gives "".
std::string ToUnitText(const std::string& text, int decimals, double unitsFactor);
// A shown value back in millimetres with two decimals; unchanged when the factor is exactly 1.0.
std::string ToMMText(const std::string& text, double unitsFactor);
// The decimals for the factor: `metric` when it is exactly 1.0, else `other`.
int DecimalsFor(double unitsFactor, int metric, int other);
