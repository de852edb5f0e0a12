#pragma once
#include <string>
#include <vector>

// How the host's start values of a pre-selection become list texts.
namespace robotech {

// The workpiece height to look for: 5 for a thickness of 0, else the thickness rounded to the
// nearest multiple of 5, halves up.
int RoundedHeight(double thickness);
// Whether a list text is the number value (heights and wire diameters are compared as numbers,
// so that 5 never picks 50, nor 0.325 picks 0.3). A text that is no number matches nothing.
bool SameNumber(const std::string& text, double value);

}  // namespace robotech
