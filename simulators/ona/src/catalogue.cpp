/*
 * Builds the in-memory catalogue from XML text. ParseCatalogue checks the ONA_CATALOGUE root,
 * reads the optional VERSION and passes each MACHINE element to ReadMachine. ReadMachine collects
 * materials, wires and combinations, and rejects a combination that names an unlisted material or
 * wire or repeats another. The first fault ends the whole parse with a message in *error. Each
 * machine keeps an index from a joined five-part key to a position in its combinations for
 * FindCombination; the other lookups scan linearly and return the first match.
 */
#include "catalogue.h"

#include <tinyxml2.h>

#include "platform/files.h"

namespace onasim {
namespace {

std::string CombinationKey(const std::string& material, const std::string& wire,
                           const std::string& pressure, const std::string& trim,
                           const std::string& height) {
  // The separator keeps ('ab','c') and ('a','bc') apart, as long as no code contains the separator
  // itself.
  const char separator = '\x1f';
  return material + separator + wire + separator + pressure + separator + trim + separator + height;
}

std::string Text(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// Every child element as it will appear in the answer, escaped and compact.
std::string PrintedChildren(const tinyxml2::XMLElement& parent) {
  // Compact printing to memory stores the children as escaped text, for example <TECHNOLOGY
  // NAME="E1" OFFSET0="0.2"/><OTHER NAME="E2&amp;"/> in the tests, which is later handed out
  // verbatim.
  tinyxml2::XMLPrinter printer(nullptr, true);
  for (auto* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
    child->Accept(&printer);
  return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

bool ReadMachine(const tinyxml2::XMLElement& element, Machine* machine, std::string* error) {
  machine->code = Text(element, "CODE");
  // Children are read in document order, so a TECHNOLOGIES element is checked only against the
  // MATERIAL and WIRE elements above it; other element names are skipped.
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    const std::string kind = child->Name();
    if (kind == "MATERIAL") {
      machine->materials.push_back({Text(*child, "CODE"), Text(*child, "MATERIAL")});
    } else if (kind == "WIRE") {
      machine->wires.push_back({Text(*child, "CODE"), Text(*child, "WIRE"), Text(*child, "DIAMETER")});
    } else if (kind == "TECHNOLOGIES") {
      Combination combination{Text(*child, "MATERIAL"), Text(*child, "WIRE"), Text(*child, "PRESSURE"),
                              Text(*child, "TRIM"),     Text(*child, "HEIGHT"), PrintedChildren(*child)};
      const std::string where = "machine '" + machine->code + "', line " + std::to_string(child->GetLineNum());
      if (!machine->FindMaterial(combination.material)) {
        *error = where + ": TECHNOLOGIES names material '" + combination.material + "', which the machine does not list";
        return false;
      }
      if (!machine->FindWire(combination.wire)) {
        *error = where + ": TECHNOLOGIES names wire '" + combination.wire + "', which the machine does not list";
        return false;
      }
      const std::string key = CombinationKey(combination.material, combination.wire, combination.pressure,
                                             combination.trim, combination.height);
      // The index entry is added before the push, so size() is the position the combination is
      // about to take. Positions, unlike pointers, stay valid when the machine is moved into the
      // catalogue.
      if (!machine->combinationIndex.emplace(key, machine->combinations.size()).second) {
        *error = where + ": the combination is listed twice";
        return false;
      }
      machine->combinations.push_back(std::move(combination));
    }
  }
  return true;
}

}  // namespace

const Material* Machine::FindMaterial(const std::string& code) const {
  for (const Material& material : materials)
    if (material.code == code) return &material;
  return nullptr;
}

const Wire* Machine::FindWire(const std::string& code) const {
  for (const Wire& wire : wires)
    if (wire.code == code) return &wire;
  return nullptr;
}

const Combination* Machine::FindCombination(const std::string& material, const std::string& wire,
                                            const std::string& pressure, const std::string& trim,
                                            const std::string& height) const {
  auto found = combinationIndex.find(CombinationKey(material, wire, pressure, trim, height));
  return found == combinationIndex.end() ? nullptr : &combinations[found->second];
}

const Machine* Catalogue::FindMachine(const std::string& code) const {
  for (const Machine& machine : machines)
    if (machine.code == code) return &machine;
  return nullptr;
}

std::optional<Catalogue> ParseCatalogue(const std::string& text, std::string* error) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    *error = std::string("not well-formed XML: ") + document.ErrorStr();
    return std::nullopt;
  }
  const auto* root = document.FirstChildElement("ONA_CATALOGUE");
  if (!root) {
    *error = "the root element is not ONA_CATALOGUE";
    return std::nullopt;
  }
  Catalogue catalogue;
  // A catalogue without VERSION is accepted, and its version code and date stay empty.
  if (const auto* version = root->FirstChildElement("VERSION")) {
    catalogue.versionCode = Text(*version, "CODE");
    catalogue.versionDate = Text(*version, "DATE");
  }
  for (auto* element = root->FirstChildElement("MACHINE"); element;
       element = element->NextSiblingElement("MACHINE")) {
    Machine machine;
    if (!ReadMachine(*element, &machine, error)) return std::nullopt;
    catalogue.machines.push_back(std::move(machine));
  }
  return catalogue;
}

std::optional<Catalogue> LoadCatalogue(const std::string& path, std::string* error) {
  auto text = platform::ReadWholeFile(path, error);
  if (!text) return std::nullopt;
  auto catalogue = ParseCatalogue(*text, error);
  // Only parse errors get the path prefixed; a read failure keeps the message ReadWholeFile wrote.
  if (!catalogue) *error = path + ": " + *error;
  return catalogue;
}

}  // namespace onasim
