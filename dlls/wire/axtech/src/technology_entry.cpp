#include "technology_entry.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "platform/strings.h"

namespace {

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
  entry.feedRate = platform::Format("%g", std::atof(Text(element, "FEEDRATE").c_str()));
  entry.roughness = platform::Format("%g", std::atof(Text(element, "RA").c_str()) / 10);
  entry.radius = Text(element, "RADIUS");
  int counter = 0;
  for (;;) {
    const std::string attribute = platform::Format("OFFSET%d", counter);
    double dOffset = 0;
    // A text that is no number still counts as a cut, with offset 0.
    if (element.QueryDoubleAttribute(attribute.c_str(), &dOffset) == tinyxml2::XML_NO_ATTRIBUTE) break;
    entry.offsets.push_back(platform::Format("%g", dOffset));
    entry.cutNames.push_back(counter == 0 ? std::string("ROUGH") : platform::Format("ROUGH +%dF", counter));
    ++counter;
  }
  entry.numberOfCuts = platform::Format("%d", counter);
  return entry;
}
