/*
 * Composes the XML answers and status codes of the library calls from a parsed Catalogue. The
 * complete lists walk a machine's materials or wires directly. The narrowing lists first parse the
 * request into a Request, then let Resolve check well-formedness, the needed elements, the
 * machine, the material and the wire, in that order. They then keep the machine's combinations
 * that match every given code and list the distinct values of one field. Every list is built
 * through ListPrinter, whose Finish closes the root, so it comes once, after the last Add; a
 * failed check gives a negative status with empty XML.
 */
#include "answers.h"

#include <tinyxml2.h>

#include <functional>
#include <vector>

namespace onasim {
namespace {

using Attributes = std::vector<std::pair<const char*, std::string>>;

// Composes a list answer: a root element holding one element per entry. The printer escapes.
class ListPrinter {
 public:
  // Compact mode with no file: the text builds up in memory with no newlines or indentation, as
  // the expected strings in the tests show.
  explicit ListPrinter(const char* root) : printer_(nullptr, true) { printer_.OpenElement(root, true); }
  void Add(const char* element, const Attributes& attributes) {
    printer_.OpenElement(element, true);
    for (const auto& [name, value] : attributes) printer_.PushAttribute(name, value.c_str());
    printer_.CloseElement(true);
  }
  // CStrSize counts the terminating zero, hence the minus one; the answer string holds only the
  // characters.
  Answer Finish() {
    printer_.CloseElement(true);
    return {kAnswered, std::string(printer_.CStr(), static_cast<std::size_t>(printer_.CStrSize() - 1))};
  }

 private:
  tinyxml2::XMLPrinter printer_;
};

// The request elements of a narrowing call; a field is empty when its element is absent.
struct Request {
  // False when the request was null or failed to parse; every other field then stays empty and
  // Resolve answers kBadRequest.
  bool wellFormed = false;
  bool hasMaterial = false, hasWire = false, hasPressure = false, hasTrim = false, hasHeight = false;
  std::string machine, material, wire, pressure, trim, height;
};

// An absent element or attribute yields an empty string, so a present element with no CODE still
// counts as present but matches only an empty catalogue code.
std::string Code(const tinyxml2::XMLElement* element) {
  const char* value = element ? element->Attribute("CODE") : nullptr;
  return value ? value : "";
}

// The request is a run of sibling top-level elements such as <MATERIAL .../><WIRE .../>. Only the
// first element of each name is read, and names are case-sensitive, hence Height rather than
// HEIGHT.
Request ParseRequest(const char* text) {
  Request request;
  tinyxml2::XMLDocument document;
  if (!text || document.Parse(text) != tinyxml2::XML_SUCCESS) return request;
  request.wellFormed = true;
  const auto* material = document.FirstChildElement("MATERIAL");
  const auto* wire = document.FirstChildElement("WIRE");
  const auto* pressure = document.FirstChildElement("PRESSURE");
  const auto* trim = document.FirstChildElement("TRIM");
  const auto* height = document.FirstChildElement("Height");
  request.hasMaterial = material != nullptr;
  request.hasWire = wire != nullptr;
  request.hasPressure = pressure != nullptr;
  request.hasTrim = trim != nullptr;
  request.hasHeight = height != nullptr;
  request.material = Code(material);
  request.wire = Code(wire);
  request.pressure = Code(pressure);
  request.trim = Code(trim);
  // ONA's library reads a height as a number: blanks around it do not matter.
  request.height = Code(height);
  // Trims spaces on both sides, so ' 50 ' becomes '50'. For an empty or all-blank code,
  // find_first_not_of gives npos, and npos plus one from find_last_not_of wraps to zero, so the
  // string ends empty.
  request.height.erase(0, request.height.find_first_not_of(' '));
  request.height.erase(request.height.find_last_not_of(' ') + 1);
  // The machine code comes from MATERIAL when present, else from WIRE; MACHINE_CODE on other
  // elements is ignored.
  const auto* carrier = material ? material : wire;
  const char* machine = carrier ? carrier->Attribute("MACHINE_CODE") : nullptr;
  request.machine = machine ? machine : "";
  return request;
}

// Checks the request against the machine's offer. Returns the machine or sets *status.
const Machine* Resolve(const Catalogue& catalogue, const Request& request, bool needsMaterial,
                       bool needsWire, std::int32_t* status) {
  // A request with several faults gets the first status in this order: bad request, unknown
  // machine, unknown material, unknown wire. An element the call does not need is never checked
  // against the machine.
  if (!request.wellFormed || (needsMaterial && !request.hasMaterial) || (needsWire && !request.hasWire)) {
    *status = kBadRequest;
    return nullptr;
  }
  const Machine* machine = catalogue.FindMachine(request.machine);
  if (!machine) *status = kUnknownMachine;
  else if (needsMaterial && !machine->FindMaterial(request.material)) *status = kUnknownMaterial;
  else if (needsWire && !machine->FindWire(request.wire)) *status = kUnknownWire;
  else return machine;
  return nullptr;
}

// The distinct values of one field over the combinations that match, in catalogue order.
std::vector<std::string> Distinct(const Machine& machine, const std::function<bool(const Combination&)>& matches,
                                  const std::function<const std::string&(const Combination&)>& field) {
  // Duplicates are dropped by a linear scan of the values kept so far, so the first occurrence
  // fixes the order. In the test catalogue, material ST with wire B25 matches two combinations and
  // yields the pressures Normal, Low.
  std::vector<std::string> values;
  for (const Combination& combination : machine.combinations) {
    if (!matches(combination)) continue;
    const std::string& value = field(combination);
    bool seen = false;
    for (const std::string& known : values) seen = seen || known == value;
    if (!seen) values.push_back(value);
  }
  return values;
}

bool Contains(const std::vector<std::string>& values, const std::string& value) {
  for (const std::string& known : values)
    if (known == value) return true;
  return false;
}

}  // namespace

// The root and its single entry share the name VERSION; a catalogue without version fields prints
// empty attributes.
Answer VersionAnswer(const Catalogue& catalogue) {
  ListPrinter list("VERSION");
  list.Add("VERSION", {{"CODE", catalogue.versionCode}, {"DATE", catalogue.versionDate}});
  return list.Finish();
}

Answer MachineListAnswer(const Catalogue& catalogue) {
  ListPrinter list("MACHINE_TYPES");
  for (const Machine& machine : catalogue.machines) list.Add("MACHINE", {{"CODE", machine.code}});
  return list.Finish();
}

Answer MaterialCompleteListAnswer(const Catalogue& catalogue, const char* machineCode) {
  // A null code is looked up as an empty string, so it finds a machine only if one has an empty
  // CODE.
  const Machine* machine = catalogue.FindMachine(machineCode ? machineCode : "");
  if (!machine) return {kUnknownMachine, ""};
  ListPrinter list("MATERIALLIST");
  for (const Material& material : machine->materials)
    list.Add("MATERIAL", {{"CODE", material.code}, {"MATERIAL", material.name}, {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer WiresCompleteListAnswer(const Catalogue& catalogue, const char* machineCode) {
  const Machine* machine = catalogue.FindMachine(machineCode ? machineCode : "");
  if (!machine) return {kUnknownMachine, ""};
  ListPrinter list("WIRELIST");
  for (const Wire& wire : machine->wires)
    list.Add("WIRE", {{"CODE", wire.code}, {"WIRE", wire.label}, {"DIAMETER", wire.diameter},
                      {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer WiresListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, true, false, &status);
  if (!machine) return {status, ""};
  // Only the material narrows here, so the request need not carry a WIRE element.
  const auto codes = Distinct(
      *machine, [&](const Combination& c) { return c.material == asked.material; },
      [](const Combination& c) -> const std::string& { return c.wire; });
  ListPrinter list("WIRELIST");
  // The list follows the machine's wire order, not the order in which the combinations name the
  // wires, and copies each wire's attributes from the catalogue.
  for (const Wire& wire : machine->wires)
    if (Contains(codes, wire.code))
      list.Add("WIRE", {{"CODE", wire.code}, {"WIRE", wire.label}, {"DIAMETER", wire.diameter},
                        {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer MaterialsListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, false, true, &status);
  if (!machine) return {status, ""};
  // Narrowed by wire alone; the materials come out in the machine's material order with their
  // catalogue names.
  const auto codes = Distinct(
      *machine, [&](const Combination& c) { return c.wire == asked.wire; },
      [](const Combination& c) -> const std::string& { return c.material; });
  ListPrinter list("MATERIALLIST");
  for (const Material& material : machine->materials)
    if (Contains(codes, material.code))
      list.Add("MATERIAL", {{"CODE", material.code}, {"MATERIAL", material.name}, {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer PressureListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, true, true, &status);
  if (!machine) return {status, ""};
  ListPrinter list("PRESSURELIST");
  // There is no separate pressure list, so pressures appear in the order the matching combinations
  // first name them.
  for (const std::string& code : Distinct(
           *machine, [&](const Combination& c) { return c.material == asked.material && c.wire == asked.wire; },
           [](const Combination& c) -> const std::string& { return c.pressure; }))
    list.Add("PRESSURE", {{"CODE", code}, {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer TrimCutListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, true, true, &status);
  if (!machine) return {status, ""};
  // PRESSURE is checked only after Resolve, so an unknown machine, material or wire outranks its
  // absence.
  if (!asked.hasPressure) return {kBadRequest, ""};
  ListPrinter list("TRIMLIST");
  for (const std::string& code : Distinct(
           *machine,
           [&](const Combination& c) {
             return c.material == asked.material && c.wire == asked.wire && c.pressure == asked.pressure;
           },
           [](const Combination& c) -> const std::string& { return c.trim; }))
    list.Add("TRIM", {{"CODE", code}, {"MACHINE_CODE", machine->code}});
  return list.Finish();
}

Answer HeightListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, true, true, &status);
  if (!machine) return {status, ""};
  if (!asked.hasPressure) return {kBadRequest, ""};
  // The root is HEIGHT and each entry is Height with no MACHINE_CODE, the same element name
  // ParseRequest reads back.
  ListPrinter list("HEIGHT");
  // The trim element is optional here: without it the heights of every trim are listed.
  for (const std::string& code : Distinct(
           *machine,
           [&](const Combination& c) {
             return c.material == asked.material && c.wire == asked.wire && c.pressure == asked.pressure &&
                    (!asked.hasTrim || c.trim == asked.trim);
           },
           [](const Combination& c) -> const std::string& { return c.height; }))
    list.Add("Height", {{"CODE", code}});
  return list.Finish();
}

Answer NoOfCutsListAnswer(const Catalogue& catalogue, const char* request) {
  const Request asked = ParseRequest(request);
  std::int32_t status = kAnswered;
  const Machine* machine = Resolve(catalogue, asked, true, true, &status);
  if (!machine) return {status, ""};
  // All five elements are required, and the lookup compares each as exact text, so a height of 050
  // does not find a combination stored as 50.
  if (!asked.hasPressure || !asked.hasTrim || !asked.hasHeight) return {kBadRequest, ""};
  const Combination* combination =
      machine->FindCombination(asked.material, asked.wire, asked.pressure, asked.trim, asked.height);
  // Resolve has already confirmed the material and wire, so a miss here means that pressure, trim
  // and height are not combined with them.
  if (!combination) return {kNoTechnology, ""};
  // The technologies were printed and escaped when the catalogue was loaded, so they are wrapped
  // here without being parsed again.
  return {kAnswered, "<TECHNOLOGYLIST>" + combination->technologies + "</TECHNOLOGYLIST>"};
}

}  // namespace onasim
