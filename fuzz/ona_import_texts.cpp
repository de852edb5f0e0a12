// The texts of the ONA import on any input: the translation file readers (a file that parses
// replaces the list, one that does not keeps it; the lists written back as a translation file
// read back equal), the machine list answer (its codes written back read back the same), the
// request builders (every value comes back from the request unchanged, attributes in their
// order) and the storing of a technology list answer of any shape (CRITERION, RA, RADIUS, up to
// 22 offsets, sibling elements of any name) into a real table Technology: names stored
// unchanged, one row per technology when every number is a number, and then the number of cuts,
// roughness, precision, feed rate and every cut group (offset, cut name, wire label and diameter
// up to the row's position) as a model of the answer says. Every answer of the library, which
// this program stands in for, is handed back exactly once.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "import_run_state.h"
#include "ona_entry_points.h"
#include "ona_lists.h"
#include "ona_requests.h"
#include "platform/export.h"
#include "platform/module.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/desktop.h"
#include "technology_schema.h"
#include "temp_file.h"
#include "translation_lists.h"

using namespace axtech;

// The stand-in library: its answer is the text set last; answers handed back are counted.
namespace {
struct Library {
  std::string answer;
  const char* handedOut = nullptr;
  int freed = 0;
} library;

std::int32_t Answer(char** text, std::uint32_t* length) {
  *text = new char[library.answer.size() + 1];
  library.answer.copy(*text, library.answer.size());
  (*text)[library.answer.size()] = '\0';
  *length = static_cast<std::uint32_t>(library.answer.size());
  library.handedOut = *text;
  library.freed = 0;
  return 0;
}
}  // namespace

WIRE_EXPORT void TA_Free(char* text) {
  FUZZ_CHECK(text == library.handedOut && ++library.freed == 1, "an answer freed twice or never handed out");
  delete[] text;
}
WIRE_EXPORT std::int32_t TA_GetMachineCompleteList(char** text, std::uint32_t* length) { return Answer(text, length); }
WIRE_EXPORT std::int32_t TA_GetNoOfCutsList(const char*, char** text, std::uint32_t* length) {
  return Answer(text, length);
}

// Found by the standard algorithms only beside the types themselves.
namespace axtech {
bool operator==(const MaterialType& a, const MaterialType& b) {
  return a.ID == b.ID && a.Material == b.Material && a.Code == b.Code && a.TranslationID == b.TranslationID;
}
bool operator==(const WireType& a, const WireType& b) {
  return a.ID == b.ID && a.Wirename == b.Wirename && a.Label == b.Label &&
         (a.Diameter == b.Diameter || (a.Diameter != a.Diameter && b.Diameter != b.Diameter));
}
}  // namespace axtech

namespace {

// Texts as they come from a parsed XML file: no NUL, and the parser reads a CR as a line feed.
std::string XmlValue(std::string_view text) {
  std::string value;
  for (char c : text) value += c == '\r' ? '\n' : c;
  return value;
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool ReadAll(const std::string& path, TranslationLists& lists, bool parses) {
  const bool material = ReadMaterialTypes(path, lists.MaterialTypes);
  FUZZ_CHECK(ReadWireTypes(path, lists.WireTypes) == material, "readers disagree");
  FUZZ_CHECK(ReadPressureTypes(path, lists.PressureCodes) == material, "readers disagree");
  FUZZ_CHECK(ReadTrimcutTypes(path, lists.TrimCodes) == material, "readers disagree");
  FUZZ_CHECK(ReadHeights(path, lists.HeightCodes) == material, "readers disagree");
  FUZZ_CHECK(material == parses, "a reader answers otherwise than the XML parser");
  return material;
}

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + XmlEscaped(value) + "\"";
}

std::string TranslationFile(const TranslationLists& lists) {
  std::string xml = "<Types><PostMaterial_NG>";
  for (const MaterialType& m : lists.MaterialTypes)
    xml += "<Key" + Attribute("ID", std::to_string(m.ID)) + Attribute("Material", m.Material) + Attribute("Code", m.Code) +
           Attribute("TranslationID", std::to_string(m.TranslationID)) + "/>";
  xml += "</PostMaterial_NG><PostWireTypes_NG>";
  for (const WireType& w : lists.WireTypes)
    xml += "<Key" + Attribute("ID", std::to_string(w.ID)) + Attribute("Wirename", w.Wirename) +
           Attribute("Label", w.Label) + Attribute("Diameter", Number(w.Diameter)) + "/>";
  const auto codes = [&](const char* section, const char* element, const std::vector<std::string>& list) {
    xml += std::string("<") + section + ">";
    for (const std::string& code : list) xml += std::string("<") + element + Attribute("CODE", code) + "/>";
    xml += std::string("</") + section + ">";
  };
  xml += "</PostWireTypes_NG>";
  codes("PostPressureTypes", "PRESSURE", lists.PressureCodes);
  codes("PostTrimcutTypes", "TRIM", lists.TrimCodes);
  codes("HEIGHT", "Height", lists.HeightCodes);
  return xml + "</Types>";
}

void CheckTranslationReaders(std::string_view text) {
  static const fuzz::TempFile file(".xml");
  tinyxml2::XMLDocument document;
  const bool parses = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
  TranslationLists lists;
  lists.MaterialTypes = {{1, "kept", "K", 2}};
  lists.WireTypes = {{3, "W", "kept", 0.25}};
  lists.PressureCodes = lists.TrimCodes = lists.HeightCodes = {"kept"};
  const TranslationLists before = lists;
  file.Write(text);
  if (!ReadAll(file.Path(), lists, parses)) {
    FUZZ_CHECK(lists.MaterialTypes == before.MaterialTypes && lists.WireTypes == before.WireTypes &&
                   lists.PressureCodes == before.PressureCodes && lists.HeightCodes == before.HeightCodes,
               "a file that does not parse changed a list");
    return;
  }
  file.Write(TranslationFile(lists));
  TranslationLists again;
  FUZZ_CHECK(ReadAll(file.Path(), again, true), "written translation file does not parse");
  FUZZ_CHECK(again.MaterialTypes == lists.MaterialTypes, "materials read back otherwise");
  FUZZ_CHECK(again.WireTypes == lists.WireTypes, "wires read back otherwise");
  FUZZ_CHECK(again.PressureCodes == lists.PressureCodes && again.TrimCodes == lists.TrimCodes &&
                 again.HeightCodes == lists.HeightCodes,
             "codes read back otherwise");
}

void CheckRequest(const std::string& request, const char* element, std::vector<std::pair<const char*, std::string>> attributes) {
  tinyxml2::XMLDocument document;
  FUZZ_CHECK(document.Parse(request.c_str()) == tinyxml2::XML_SUCCESS, "request not well-formed: " + request);
  const tinyxml2::XMLElement* root = document.RootElement();
  FUZZ_CHECK(root && std::string(root->Name()) == element && !root->NextSiblingElement(), request);
  const tinyxml2::XMLAttribute* attribute = root->FirstAttribute();
  for (const auto& [name, value] : attributes) {
    FUZZ_CHECK(attribute && std::string(attribute->Name()) == name, "attribute order: " + request);
    FUZZ_CHECK(attribute->Value() == value, std::string(name) + " comes back otherwise: " + request);
    attribute = attribute->Next();
  }
  FUZZ_CHECK(!attribute, "extra attribute: " + request);
}

std::vector<std::string> MachineList(const std::string& answer) {
  library.answer = answer;
  std::vector<std::string> machines;
  FUZZ_CHECK(ReadMachineList(machines), "an answered machine list failed");
  FUZZ_CHECK(library.freed == 1, "the machine list answer was not handed back");
  return machines;
}

void CheckMachineList(std::string_view text) {
  const std::vector<std::string> machines = MachineList(std::string(text));
  std::string written = "<MACHINE_TYPES>";
  for (const std::string& machine : machines) written += "<MACHINE" + Attribute("CODE", machine) + "/>";
  FUZZ_CHECK(MachineList(written + "</MACHINE_TYPES>") == machines, "machine codes read back otherwise");
}

struct Db {
  fuzz::TempFile file{".mdb"};
  Db() {
    CreateTechnologyDatabase(file.Path());
    FUZZ_CHECK(TheImportDBSet().OpenDB(file.Path()), "technology database does not open");
    TheImportRunParameters().tableName = "Technology";
    BuildColumnList();
  }
};

std::vector<std::vector<std::string>> StoredRows(const std::string& columns) {
  platform::db::Recordset rows(TheImportDBSet().GetDatabase());
  rows.Open("SELECT " + columns + " FROM Technology");
  std::vector<std::vector<std::string>> stored;
  for (; !rows.IsEOF(); rows.MoveNext()) {
    stored.emplace_back();
    for (int i = 0; i < rows.GetFieldCount(); ++i) stored.back().push_back(rows.GetFieldValue(i));
  }
  return stored;
}

// One TECHNOLOGY element of an answer as the model reads it.
struct AnswerEntry {
  std::string name, precision, feedRate, ra;
  std::vector<std::string> offsets;  // OFFSET0, OFFSET1, ... up to the first gap
};

// A number of an answer: mostly one the database takes, sometimes the input's own text.
std::string AnswerNumber(fuzz::InputReader& input) {
  static const char* const kNumbers[] = {"0", "0.17", "12.50", "8", "-0.005", "1e3", "3.25abc", " 2", "abc", ""};
  const unsigned pick = input.Byte();
  return pick < 240 ? kNumbers[pick % 10] : XmlValue(input.Text());
}

std::string Printed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// An attribute read as a double by the XML parser: what sscanf reads from its start, else 0.
double AttributeNumber(const std::string& text) {
  double value = 0;
  return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0;
}

bool SameNumber(const std::string& stored, const std::string& expected) {
  if (!platform::db::IsSqlNumber(stored)) return false;
  const double a = std::strtod(stored.c_str(), nullptr), b = std::strtod(expected.c_str(), nullptr);
  return a == b || std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

std::string CutName(std::size_t n) { return n == 1 ? "ROUGH" : "ROUGH +" + std::to_string(n - 1) + "F"; }

// The numeric columns and cut groups of each row against the model of its answer entry; rows
// are in answer order, and the i-th fills at most i cut groups.
void CheckStoredNumbers(const std::vector<AnswerEntry>& entries, const std::string& wire, const std::string& diameter) {
  std::string columns = "NumberOfCuts, FindRA, Precision, AverageSpeed";
  for (int n = 1; n <= 20; ++n) {
    const std::string k = std::to_string(n);
    columns += ", OffsetCut" + k + ", PowerCut" + k + ", FeedRateCut" + k + ", WireTypeName" + k + ", WireDiameter" + k;
  }
  const auto stored = StoredRows(columns);
  for (std::size_t row = 0; row < stored.size(); ++row) {
    const AnswerEntry& entry = entries[row];
    const auto& values = stored[row];
    const std::string where = "row " + std::to_string(row + 1) + " [" + entry.name + "] ";
    FUZZ_CHECK(values[0] == std::to_string(entry.offsets.size()), where + "NumberOfCuts " + values[0]);
    FUZZ_CHECK(SameNumber(values[1], Printed(std::atof(entry.ra.c_str()) / 10)), where + "FindRA " + values[1]);
    FUZZ_CHECK(SameNumber(values[2], entry.precision.substr(0, 1)), where + "Precision " + values[2]);
    FUZZ_CHECK(SameNumber(values[3], Printed(std::atof(entry.feedRate.c_str()))), where + "AverageSpeed " + values[3]);
    const std::size_t filled = std::min(entry.offsets.size(), row + 1);
    for (std::size_t n = 1; n <= 20; ++n) {
      const std::string* group = &values[4 + 5 * (n - 1)];
      const std::string k = std::to_string(n);
      if (n <= filled) {
        FUZZ_CHECK(SameNumber(group[0], Printed(AttributeNumber(entry.offsets[n - 1]))), where + "OffsetCut" + k + " " + group[0]);
        FUZZ_CHECK(group[1] == CutName(n), where + "PowerCut" + k + " " + group[1]);
        FUZZ_CHECK(group[3] == wire, where + "WireTypeName" + k + " " + group[3]);
        FUZZ_CHECK(SameNumber(group[4], diameter), where + "WireDiameter" + k + " " + group[4]);
      } else {
        FUZZ_CHECK(SameNumber(group[0], "0") && group[1] == "0" && group[3] == "0" && SameNumber(group[4], "0"),
                   where + "cut group " + k + " past the row's cuts: " + group[0] + " " + group[1]);
      }
      FUZZ_CHECK(SameNumber(group[2], "0"), where + "FeedRateCut" + k + " " + group[2]);
    }
  }
}

void CheckStoring(fuzz::InputReader& input) {
  static Db db;
  const std::string material = XmlValue(input.Text()), code = XmlValue(input.Text());
  const std::string machine = XmlValue(input.Text()), wire = XmlValue(input.Text());
  const std::string pressure = XmlValue(input.Text()), trim = XmlValue(input.Text());
  const std::string height = XmlValue(input.Text()), diameter = XmlValue(input.Text());
  const std::string materialXml = MaterialRequest(code, material, machine);
  CheckRequest(materialXml, "MATERIAL", {{"CODE", code}, {"MATERIAL", material}, {"MACHINE_CODE", machine}});
  const std::string wireXml = WireRequest(code, wire, diameter, machine);
  CheckRequest(wireXml, "WIRE", {{"CODE", code}, {"WIRE", wire}, {"DIAMETER", diameter + " mm"}, {"MACHINE_CODE", machine}});
  CheckRequest(PressureRequest(pressure, machine), "PRESSURE", {{"CODE", pressure}, {"MACHINE_CODE", machine}});
  CheckRequest(TrimcutRequest(trim, machine), "TRIM", {{"CODE", trim}, {"MACHINE_CODE", machine}});
  CheckRequest(HeightRequest(height), "Height", {{"CODE", height}});
  const std::string request =
      materialXml + wireXml + PressureRequest(pressure, machine) + TrimcutRequest(trim, machine) + HeightRequest(height);

  std::vector<AnswerEntry> entries;
  std::string answer = "<TECHNOLOGYLIST>";
  // Elements before the first TECHNOLOGY are not technologies; those after it are, whatever
  // their name.
  if (input.Byte() % 4 == 0) answer += "<NOTE" + Attribute("NAME", "not a technology") + Attribute("OFFSET0", "1") + "/>";
  // Numbers that print as inf or nan are no numbers to the database, which drops their row.
  bool numbers = true;
  for (unsigned count = 1 + input.Byte() % 6; count > 0; --count) {
    AnswerEntry entry;
    const unsigned shape = input.Byte();
    entry.name = XmlValue(input.Text());
    entry.precision = AnswerNumber(input);
    entry.feedRate = AnswerNumber(input);
    entry.ra = AnswerNumber(input);
    const std::string criterion = XmlValue(input.Text()), radius = AnswerNumber(input);
    static const char* const kSiblings[] = {"TECHNOLOGY", "TECHNOLOGY", "Technology", "CUT"};
    const char* element = entries.empty() ? "TECHNOLOGY" : kSiblings[shape % 4];
    answer += std::string("<") + element + Attribute("NAME", entry.name);
    if (shape & 4) answer += Attribute("CRITERION", criterion);
    answer += Attribute("PRECISION", entry.precision) + Attribute("FEEDRATE", entry.feedRate);
    if (shape & 8) answer += Attribute("RA", entry.ra);
    else entry.ra.clear();
    if (shape & 16) answer += Attribute("RADIUS", radius);
    for (unsigned n = 0, cuts = input.Byte() % 23; n < cuts; ++n) {
      entry.offsets.push_back(AnswerNumber(input));
      answer += Attribute(("OFFSET" + std::to_string(n)).c_str(), entry.offsets.back());
    }
    // An offset after a gap is no cut.
    if (shape & 32) answer += Attribute(("OFFSET" + std::to_string(entry.offsets.size() + 1)).c_str(), "9");
    answer += "/>";
    numbers = numbers && std::isfinite(std::atof(entry.feedRate.c_str())) && std::isfinite(std::atof(entry.ra.c_str())) &&
              platform::db::IsSqlNumber(entry.precision.substr(0, 1));
    for (const std::string& offset : entry.offsets) numbers = numbers && std::isfinite(AttributeNumber(offset));
    entries.push_back(entry);
  }
  answer += "</TECHNOLOGYLIST>";

  TheImportDBSet().GetDatabase().ExecuteSQL("DELETE * FROM Technology");
  library.answer = answer;
  FUZZ_CHECK(QueryTechnologies(request), "an answered technology list failed");
  FUZZ_CHECK(library.freed == 1, "the technology list answer was not handed back");
  const std::vector<std::vector<std::string>> stored =
      StoredRows("MaterialName, WireTypeName, Pressure, Trim, MachineName, TechnologyName");
  FUZZ_CHECK(stored.size() <= entries.size(), "more rows than technologies");
  // A request that cuts its diameter at " mm" keeps only what stands before it.
  const std::string storedDiameter = diameter.substr(0, diameter.find(" mm"));
  numbers = numbers && platform::db::IsSqlNumber(storedDiameter) && platform::db::IsSqlNumber(height);
  FUZZ_CHECK(!numbers || stored.size() == entries.size(),
             "a row with plain numbers was dropped: " + std::to_string(stored.size()) + "\n" + answer);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const std::vector<std::string> expected{material, wire, pressure, trim, machine, stored[i][5]};
    FUZZ_CHECK(stored[i] == expected, "names stored otherwise: [" + stored[i][0] + "] [" + stored[i][1] + "]");
    bool known = false;
    for (const AnswerEntry& entry : entries) known = known || entry.name == stored[i][5];
    FUZZ_CHECK(known, "technology name stored otherwise: [" + stored[i][5] + "]");
  }
  if (numbers) {
    for (std::size_t i = 0; i < stored.size(); ++i)
      FUZZ_CHECK(stored[i][5] == entries[i].name, "technology " + std::to_string(i + 1) + " stored as [" + stored[i][5] + "]");
    CheckStoredNumbers(entries, wire, storedDiameter);
  }
  FUZZ_CHECK(DiameterText(std::strtod(diameter.c_str(), nullptr)).size() <= 4, "diameter text longer than 4");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  platform::TheDesktop().echoMessages = false;
  platform::TheDesktop().Clear();
  static const bool bound = (TheOnaEntryPoints().Bind(platform::MainModule()), true);
  (void)bound;
  fuzz::InputReader input(data, size);
  CheckTranslationReaders(input.Text());
  CheckMachineList(input.Text());
  CheckStoring(input);
  return 0;
}
