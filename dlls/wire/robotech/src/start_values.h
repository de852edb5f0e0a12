#pragma once
#include <string>
#include <vector>

// How the host's start values of a pre-selection become list texts.
namespace robotech {

// The workpiece height to look for: 5 for a thickness of 0, else the thickness rounded to the
// nearest multiple of 5, halves up.
int RoundedHeight(double thickness);
// The wire list texts to try for a wire diameter, in order: the "%f" text cut to four
// characters, then to three ("0.300000" -> "0.30", "0.3").
std::vector<std::string> WireTextsToTry(double wireDiameter);

}  // namespace robotech
