#pragma once
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace axtech {

// What the import takes from one TECHNOLOGY element of a technology list answer, as texts.
struct TechnologyEntry {
  std::string name;        // NAME
  std::string criterion;   // CRITERION (read, not stored)
  std::string precision;   // the first character of PRECISION
  std::string feedRate;    // FEEDRATE as a number, "%g"
  std::string roughness;   // RA as a number divided by 10, "%g"
  std::string radius;      // RADIUS (read, not stored)
  std::vector<std::string> offsets;   // OFFSET0, OFFSET1, ... up to the first absent one, "%g"
  std::vector<std::string> cutNames;  // "ROUGH", "ROUGH +1F", "ROUGH +2F", ...
  std::string numberOfCuts;           // the count of offsets, "%d"
};

TechnologyEntry ReadTechnologyEntry(const tinyxml2::XMLElement& element);

}  // namespace axtech
