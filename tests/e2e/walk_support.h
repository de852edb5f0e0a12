#pragma once
// Small helpers of the dialog walks: texts as the dialogs print them and as scripts take them.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace walk {

// A number as hostsim scripts and SQL texts take it, exactly.
inline std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A stored number as a dialog shows it: multiplied by the units factor, with that many decimals.
inline std::string Printed(const std::string& stored, int decimals, double units) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::strtod(stored.c_str(), nullptr) * units);
  return text;
}

// The trim-cut number a cut name stands for: ROUGH 0, ROUGH +1F to +20F 1 to 20, else "".
inline std::string TrimCutNumber(const std::string& cutName) {
  if (cutName == "ROUGH") return "0";
  for (int number = 1; number <= 20; ++number)
    if (cutName == "ROUGH +" + std::to_string(number) + "F") return std::to_string(number);
  return "";
}

// A text inside SQL apostrophes.
inline std::string SqlQuoted(const std::string& text) {
  std::string quoted;
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted;
}

}  // namespace walk
