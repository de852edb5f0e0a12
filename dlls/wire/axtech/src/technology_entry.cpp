#include "technology_entry.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstdlib>

namespace axtech {

namespace {

// "%g" without the formatting machinery: to_chars with the general format and precision 6
// produces exactly what printf's %g does. Called several times for every stored row.
std::string GeneralText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return std::string(text, end);
}

std::string Text(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

}  // namespace

TechnologyEntry ReadTechnologyEntry(const tinyxml2::XMLElement& element) {
  TechnologyEntry entry;
  entry.name = Text(element, "NAME");
  entry.criterion = Text(element, "CRITERION");
  entry.precision = Text(element, "PRECISION").substr(0, 1);
  entry.feedRate = GeneralText(std::atof(Text(element, "FEEDRATE").c_str()));
  entry.roughness = GeneralText(std::atof(Text(element, "RA").c_str()) / 10);
  entry.radius = Text(element, "RADIUS");
  int counter = 0;
  for (;;) {
    const std::string attribute = "OFFSET" + std::to_string(counter);
    double dOffset = 0;
    // A text that is no number still counts as a cut, with offset 0.
    if (element.QueryDoubleAttribute(attribute.c_str(), &dOffset) == tinyxml2::XML_NO_ATTRIBUTE) break;
    entry.offsets.push_back(GeneralText(dOffset));
    entry.cutNames.push_back(counter == 0 ? std::string("ROUGH") : "ROUGH +" + std::to_string(counter) + "F");
    ++counter;
  }
  entry.numberOfCuts = std::to_string(counter);
  return entry;
}

}  // namespace axtech
