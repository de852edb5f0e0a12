// The selection dialogs' exports, ona_start and Fanuc_Start, called as the host calls them:
// hostsim's services in this process, the plug-ins loaded from their files, fuzzed arguments, a
// small generated technology database with its list files and a short fuzzed script of user
// events. Whatever the user did, the data block then holds the hand-over a macro can trust:
// nothing (OK with no technology shown), 0 at position 1 alone (every Cancel), or 1 with all
// the other positions filled from one row of the database; no text longer than its buffer
// (4,095 bytes for ONA, 1,023 for Fanuc) and none cut inside a UTF-8 sequence; no export
// stopped by its barrier.
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fanuc_columns.h"
#include "fanuc_database_builder.h"
#include "fuzz_check.h"
#include "host_state.h"
#include "material_list.h"
#include "platform/db/database.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/module.h"
#include "technology_schema.h"
#include "temp_file.h"

namespace {

using hostsim::Value;

// Number of the host data block that both exports receive as their second argument and that the
// checks read back after the call.
constexpr int kBlock = 100;

// The two plug-in entry points, resolved together once by TheExports and then shared by every
// input.
struct Exports {
  void (*onaStart)() = nullptr;
  void (*fanucStart)() = nullptr;
};

// Builds the module path from PLUGIN_FOLDER and the platform's file name for the plug-in, then
// loads it and looks up the export; a failed load or a missing export ends the run through
// FUZZ_CHECK with the platform's reason.
void (*ExportOf(const char* plugin, const char* name))() {
  const std::string path = std::string(PLUGIN_FOLDER) + "/" + platform::ModuleFileName(plugin);
  void* module = platform::LoadModule(path);
  FUZZ_CHECK(module, "cannot load " + path + ": " + platform::LastModuleError());
  auto* function = reinterpret_cast<void (*)()>(platform::FindExport(module, name));
  FUZZ_CHECK(function, std::string("no export ") + name);
  return function;
}

// A function-local static, so each plug-in is loaded only on the first input and the same function
// pointers serve every later one.
const Exports& TheExports() {
  static const Exports exports{ExportOf("axtech", "ona_start"), ExportOf("robotech", "Fanuc_Start")};
  return exports;
}

// Splits on single blanks: two blanks in a row give an empty word, a single trailing blank adds
// none, and an empty text gives no words; e.g. "a  b " gives "a", "", "b".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whole UTF-8 sequences only (the generated names are UTF-8, so a cut one shows).
bool IsUtf8(const std::string& text) {
  // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
  // 11110xxx four. Any other lead, a sequence running past the end, or a non-continuation byte
  // inside one fails.
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
      if (!IsContinuation(text[at + i])) return false;
    at += length;
  }
  return true;
}

// A text of at most limit bytes: the whole expected text, or its start cut before a UTF-8 sequence.
bool BoundedFrom(const std::string& text, const std::string& whole, std::size_t limit) {
  // The text must fit the limit and be a prefix of whole. A shorter prefix is accepted only within
  // three bytes of the limit and only when the next byte of whole starts a sequence; e.g. with
  // limit 4095, a 4093-byte cut passes if whole[4093] is not a continuation byte.
  if (text.size() > limit || whole.compare(0, text.size(), text) != 0) return false;
  return text.size() == whole.size() || (text.size() + 4 > limit && !IsContinuation(whole[text.size()]));
}

// A shown number against the stored one, in display units: within one step of its last decimal.
bool ShowsNumber(const std::string& shown, double stored, double units) {
  // strtod must consume the whole text, so an empty text or trailing characters such as a quote
  // are rejected.
  char* end = nullptr;
  const double value = std::strtod(shown.c_str(), &end);
  if (shown.empty() || *end != '\0') return false;
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  // The tolerance is one unit of the last shown decimal, scaled to stored units; e.g. "0.25" with
  // units 1 allows 0.01 around the stored value, and "5" allows 1.
  return std::fabs(value * units - stored) <= std::pow(10.0, -decimals) * units * 1.0001 + 1e-9;
}

// ---- The ONA side -------------------------------------------------------------------------

const char* const kMachines[] = {"AX1", "AX2"};
// Chosen by (a >> 1) % 3 and handed over as the thickness, the second word of position 2.
const double kHeights[] = {5, 10, 12.5};
// Names repeat under other keys (two "Steel", two "Brass" of other diameters): the hand-over
// must carry the key of the row shown, never one found again by its name.
const char* const kMaterialNames[] = {"Steel", "St\xC3\xA5hl", "Steel"};  // keys 1 to 3
const char* const kWireNames[] = {"Brass", "Zinc", "Brass"};              // keys 1 to 3
const double kDiameters[] = {0.25, 0.3, 0.2};                             // of those wires
// Pressure and trim names are handed over as the last two words of position 2 and compared
// literally.
const char* const kPressures[] = {"Normal", "Low"};
const char* const kTrims[] = {"Slot", "Taper"};

// Names repeat between technologies, hold blanks, apostrophes, multi-byte letters, and one is
// long enough that twenty of them overflow a hand-over buffer.
std::string TechnologyName(unsigned pick) {
  // Cases 0 and 1 both give "T1", so equal names are common. Case 4 is 110 two-byte letters plus
  // "x" (221 bytes), so twenty of them with blanks come to 4,440 bytes. The default is 306 bytes,
  // or 6,140 for twenty.
  switch (pick % 6) {
    case 0: return "T1";
    case 1: return "T1";
    case 2: return "Slot fine";
    case 3: return "O'Neil \xC3\xA9t\xC3\xA9";
    case 4: {
      std::string name;
      for (int i = 0; i < 110; ++i) name += "\xC3\x98";
      return name + "x";
    }
    default: return "\xE2\x82\xAC" + std::string(300, 'e') + "\xE2\x82\xAC";
  }
}

// One Technology row as written to the database and expected back; offsets and powers always hold
// 20 entries, with 0 and "0" past the row's cuts.
struct OnaRow {
  std::string machine, material, wire, pressure, trim, name;
  double height = 0, diameter = 0;
  int materialKey = 0, wireKey = 0, cuts = 0;
  std::vector<double> offsets;
  std::vector<std::string> powers;
};

// SQL string literal: each apostrophe is doubled, so "O'Neil" becomes 'O''Neil'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// %.10g drops trailing zeros, so 12.5 gives "12.5" and 0.25 gives "0.25".
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// One to six rows, three input bytes each: byte a picks machine, height, material key and wire key
// from overlapping bit ranges, b picks pressure, trim and name, and c gives 0 to 12 cuts. That
// range goes past the ten cuts the dialog's list shows.
std::vector<OnaRow> MakeOnaRows(fuzz::InputReader& input) {
  std::vector<OnaRow> rows;
  for (unsigned count = 1 + input.Byte() % 6; count > 0; --count) {
    OnaRow row;
    const unsigned a = input.Byte(), b = input.Byte(), c = input.Byte();
    row.machine = kMachines[a % 2];
    row.height = kHeights[(a >> 1) % 3];
    row.materialKey = 1 + (a >> 3) % 3;
    row.material = kMaterialNames[row.materialKey - 1];
    row.wireKey = 1 + (a >> 5) % 3;
    row.wire = kWireNames[row.wireKey - 1];
    row.diameter = kDiameters[row.wireKey - 1];
    row.pressure = kPressures[b % 2];
    row.trim = kTrims[(b >> 1) % 2];
    row.name = TechnologyName(b >> 2);
    row.cuts = static_cast<int>(c % 13);
    for (int k = 1; k <= 20; ++k) {
      const bool cut = k <= row.cuts;
      // The row index shifts every offset by 0.001 so rows are told apart; e.g. the third row's
      // first cut is 0.2 - 0.01 + 0.002 = 0.192.
      row.offsets.push_back(cut ? 0.2 - 0.01 * k + 0.001 * static_cast<double>(rows.size()) : 0);
      // Cut 1 is "ROUGH" and cut k is "ROUGH +(k-1)F", e.g. cut 3 gives "ROUGH +2F", which
      // CutNumber reads back as 2.
      row.powers.push_back(!cut ? "0" : k == 1 ? "ROUGH" : "ROUGH +" + std::to_string(k - 1) + "F");
    }
    rows.push_back(row);
  }
  return rows;
}

// Creates the empty schema first, then opens it through the Access ODBC driver and inserts one row
// per OnaRow.
void WriteOnaDatabase(const std::string& path, const std::vector<OnaRow>& rows) {
  axtech::CreateTechnologyDatabase(path);
  platform::db::Database database;
  database.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DBQ=" + path);
  for (const OnaRow& row : rows) {
    std::string columns = "UserTech, UserTechName, MaterialName, MaterialKey, WireTypeName, WireTypeKey, WireDiameter, "
                          "Height, NumberOfCuts, FindRA, Precision, AverageSpeed, Pressure, Trim, TechnologyName, "
                          "MachineName, Version";
    // Columns not taken from the row get fixed values: UserTech False, name 'usertest', FindRA
    // 0.8, Precision 3, AverageSpeed 12.5 and Version '0'.
    std::string values = "False, 'usertest', " + Quoted(row.material) + ", " + std::to_string(row.materialKey) + ", " +
                         Quoted(row.wire) + ", " + std::to_string(row.wireKey) + ", " + Number(row.diameter) + ", " +
                         Number(row.height) + ", " + std::to_string(row.cuts) + ", 0.8, 3, 12.5, " +
                         Quoted(row.pressure) + ", " + Quoted(row.trim) + ", " + Quoted(row.name) + ", " +
                         Quoted(row.machine) + ", '0'";
    // Every row fills all 20 per-cut column groups; a cut past the row's count stores offset 0,
    // power '0', wire '0' and diameter 0.
    for (int k = 1; k <= 20; ++k) {
      const std::string n = std::to_string(k);
      columns += ", OffsetCut" + n + ", PowerCut" + n + ", WireTypeName" + n + ", WireDiameter" + n;
      const bool cut = k <= row.cuts;
      values += ", " + Number(row.offsets[k - 1]) + ", " + Quoted(row.powers[k - 1]) + ", " +
                Quoted(cut ? row.wire : "0") + ", " + (cut ? Number(row.diameter) : "0");
    }
    database.ExecuteSQL("INSERT INTO Technology (" + columns + ") VALUES (" + values + ")");
  }
  database.Close();
}

// Writes matl<code>.lst and wiret<code>.lst into the folder root, with all three keys listed. A
// wire line is key, quoted name with its diameter in angle brackets, then the diameter, e.g. "1
// 'Brass <0.25>' 0.25". An empty code gives "matl.lst".
void WriteOnaListFiles(const std::string& folder, const std::string& code) {
  std::vector<std::string> materials{"'*** Material Desc.  Material Code"};
  for (int key = 1; key <= 3; ++key)
    materials.push_back("'" + std::string(kMaterialNames[key - 1]) + "'                    " + std::to_string(key));
  std::vector<std::string> wires{"'*** Wire Code | Wire desc | wirediameter"};
  for (int key = 1; key <= 3; ++key) {
    const std::string diameter = Number(kDiameters[key - 1]);
    wires.push_back(std::to_string(key) + " '" + kWireNames[key - 1] + " <" + diameter + ">' " + diameter);
  }
  platform::WriteCrLfLines(folder + "matl" + code + ".lst", materials);
  platform::WriteCrLfLines(folder + "wiret" + code + ".lst", wires);
}

// "ROUGH" and any text not of the form "ROUGH +nF" give 0; otherwise atoi reads n from byte 7 on.
int CutNumber(const std::string& power) {
  if (power == "ROUGH") return 0;
  if (power.starts_with("ROUGH +") && power.ends_with("F")) return std::atoi(power.c_str() + 7);
  return 0;
}

// Whether the seven hand-over texts of an OK all come from this row.
bool OnaHandOverFrom(const OnaRow& row, const std::vector<std::optional<Value>>& block, double units,
                     std::string* why) {
  // Positions are 1-based. The caller has already checked that positions 2 to 7 hold strings, so
  // std::get does not throw here.
  const auto text = [&](std::size_t position) { return std::get<std::string>(*block[position - 1]); };
  // Position 2 must be seven words: cuts, thickness, material key, wire diameter, wire key,
  // pressure and trim.
  const std::vector<std::string> params = Words(text(2));
  if (params.size() != 7) return *why = "position 2 has " + std::to_string(params.size()) + " words", false;
  const int n = std::atoi(params[0].c_str());
  if (n != row.cuts) return *why = "cuts " + params[0], false;
  if (!ShowsNumber(params[1], row.height, units)) return *why = "thickness " + params[1], false;
  if (params[2] != std::to_string(row.materialKey)) return *why = "material key " + params[2], false;
  if (!ShowsNumber(params[3], row.diameter, units)) return *why = "wire diameter " + params[3], false;
  if (params[4] != std::to_string(row.wireKey)) return *why = "wire key " + params[4], false;
  if (params[5] != row.pressure || params[6] != row.trim) return *why = "flushing or trim cut " + text(2), false;
  // Past the ten cuts the dialog's cuts list shows, a cut hands over the row's own value or
  // nothing (an empty offset, trim cut 0); either way it is this row's.
  std::string names, criteria, trims, trimsShown;
  // Each expected list has 20 entries, each followed by a blank. For 3 cuts the criteria are "2 2
  // 2 0 … 0 ", since every cut carries n - 1. The trim numbers are built twice: with every cut,
  // and with those past ten shown as 0.
  for (int k = 1; k <= 20; ++k) {
    names += (k <= n ? row.name : "0") + " ";
    criteria += (k <= n ? std::to_string(n - 1) : "0") + " ";
    trims += (k <= n ? std::to_string(CutNumber(row.powers[k - 1])) : "0") + " ";
    trimsShown += (k <= n && k <= 10 ? std::to_string(CutNumber(row.powers[k - 1])) : "0") + " ";
  }
  // BoundedFrom with 4095 accepts a list cut at the buffer limit, as long as the cut falls before
  // a UTF-8 sequence.
  if (!BoundedFrom(text(4), criteria, 4095)) return *why = "criteria " + text(4), false;
  if (!BoundedFrom(text(5), names, 4095)) return *why = "technology names", false;
  if (!BoundedFrom(text(6), trims, 4095) && !BoundedFrom(text(6), trimsShown, 4095))
    return *why = "trim-cut numbers " + text(6), false;
  const std::vector<std::string> offsets = Words(text(3));
  // Exactly 20 offset words with the trailing blank. Words lets an empty word through, and one is
  // accepted only for a cut past the tenth.
  if (offsets.size() != 20 || !text(3).ends_with(" ")) return *why = "offsets " + text(3), false;
  for (int k = 1; k <= 20; ++k) {
    const std::string& shown = offsets[k - 1];
    const bool fits = k > n ? shown == "0"
                            : ShowsNumber(shown, row.offsets[k - 1], units) || (k > 10 && shown.empty());
    if (!fits) return *why = "offset " + std::to_string(k) + " " + shown, false;
  }
  return true;
}

// ---- The Fanuc side -----------------------------------------------------------------------

struct FanucRow {
  // Column name to stored text. operator[] uses at(), so asking for a column the row never set
  // throws.
  std::map<std::string, std::string> values;
  const std::string& operator[](const std::string& column) const { return values.at(column); }
};

// One to six rows from three bytes each. The row index r is built into FindRA, Version and every
// per-cut value so that each row's hand-over is distinct. Series is "1iD" only when a % 4 is 0.
std::vector<FanucRow> MakeFanucRows(fuzz::InputReader& input) {
  static const char* const kNozzles[] = {"0.1", "0.05"};
  static const char* const kConditions[] = {"3S", "E1", "O'K"};
  static const char* const kRanges[] = {"40-60", "20-40"};
  std::vector<FanucRow> rows;
  for (unsigned count = 1 + input.Byte() % 6; count > 0; --count) {
    const unsigned a = input.Byte(), b = input.Byte(), c = input.Byte();
    const std::string r = std::to_string(rows.size());
    FanucRow row;
    row.values = {{"Series", a % 4 ? "0iD" : "1iD"},
                  {"MaterialName", robotech::DatabaseMaterialName(1 + static_cast<int>((a >> 2) % 3))},
                  {"WireDiameter", (a >> 4) % 2 ? "0.25" : "0.2"},
                  {"Height", (a >> 5) % 2 ? "50" : "20"},
                  {"KombHeight", kRanges[(a >> 6) % 2]},
                  {"Nozzle", kNozzles[b % 2]},
                  {"Condition", kConditions[(b >> 1) % 3]},
                  {"NumberOfCuts", std::to_string(c % 10)},
                  {"PunchOrDie", (b >> 3) % 2 ? "Punch" : "Die"},
                  {"AverageSpeed", std::to_string(9 + (b >> 4) % 3)},
                  {"FindRA", "0.8" + r},
                  {"Precision", "6"},
                  {"Version", "RC " + r}};
    // The same 0 to 9 as NumberOfCuts; only cut columns 1 to 8 exist, so a count of 9 fills all
    // eight.
    const int cuts = static_cast<int>(c % 10);
    for (int k = 1; k <= 8; ++k) {
      const std::string n = std::to_string(k);
      // For row 1, cut 2 gives RegistrationOfCut2 "E112", OffsetCut2 "0.112" and FeedRateCut2
      // "11.2"; uncut columns stay empty.
      row.values["RegistrationOfCut" + n] = k <= cuts ? "E1" + r + n : "";
      row.values["OffsetCut" + n] = k <= cuts ? "0.1" + r + n : "";
      row.values["FeedRateCut" + n] = k <= cuts ? "1" + r + "." + n : "";
    }
    rows.push_back(row);
  }
  return rows;
}

// Builds a comma-separated table with CRLF line ends: a header of every FanucColumns name, then
// one line per row with every field double-quoted. A column the row lacks becomes an empty quoted
// field. robotech's statements then create the database file.
void WriteFanucDatabase(const std::string& path, const std::vector<FanucRow>& rows) {
  std::string table;
  for (const auto& column : robotech::FanucColumns()) table += (table.empty() ? "" : ",") + column.name;
  table += "\r\n";
  for (const FanucRow& row : rows) {
    std::string line;
    for (const auto& column : robotech::FanucColumns()) {
      const auto value = row.values.find(column.name);
      line += (line.empty() ? "\"" : ",\"") + (value == row.values.end() ? std::string() : value->second) + "\"";
    }
    table += line + "\r\n";
  }
  platform::db::CreateDatabaseFile(path, robotech::FanucDatabaseStatements(table));
}

// Whether the hand-over lines of an OK all come from this row.
bool FanucHandOverFrom(const FanucRow& row, const std::vector<std::optional<Value>>& block, std::string* why) {
  // Position 2 is the cut count, already checked by the caller to hold an integer.
  const int n = std::get<int>(*block[1]);
  if (std::to_string(n) != row["NumberOfCuts"]) return *why = "cuts " + std::to_string(n), false;
  const auto text = [&](std::size_t position) { return std::get<std::string>(*block[position - 1]); };
  // Position 3 must hold twelve words. Words 0 to 4 are compared with Height, WireDiameter,
  // Precision, AverageSpeed and FindRA, word 5 is the material number, and words 6, 10 and 11 are
  // the quoted Nozzle, Condition and KombHeight.
  const std::vector<std::string> line = Words(text(3));
  if (line.size() != 12) return *why = "line 1 has " + std::to_string(line.size()) + " words", false;
  const std::vector<std::pair<std::size_t, std::string>> fields = {
      {0, row["Height"]},           {1, row["WireDiameter"]},   {2, row["Precision"]},
      {3, row["AverageSpeed"]},     {4, row["FindRA"]},         {6, "'" + row["Nozzle"] + "'"},
      {10, "'" + row["Condition"] + "'"}, {11, "'" + row["KombHeight"] + "'"}};
  // A word passes if it reads as the expected number, with units 1, or equals the expected text.
  // Quoted words fail strtod and so need the literal match.
  for (const auto& [at, expected] : fields)
    if (!ShowsNumber(line[at], std::strtod(expected.c_str(), nullptr), 1) && line[at] != expected)
      return *why = "line 1 word " + std::to_string(at) + " " + line[at] + " for " + expected, false;
  // The handed-over material number must map, through robotech's database names, to the row's
  // MaterialName.
  if (robotech::DatabaseMaterialName(std::atoi(line[5].c_str())) != row["MaterialName"])
    return *why = "material number " + line[5], false;
  // Positions 4, 5 and 6 each hold eight blank-separated values. Cuts past the count are expected
  // as "0"; e.g. row 0 with 2 cuts expects "0.101 0.102 0 0 0 0 0 0" for the offsets.
  const std::pair<std::size_t, const char*> cutLines[] = {{4, "OffsetCut"}, {5, "RegistrationOfCut"}, {6, "FeedRateCut"}};
  for (const auto& [position, column] : cutLines) {
    std::string expected;
    for (int k = 1; k <= 8; ++k) expected += (k > 1 ? " " : "") + (k <= n ? row[column + std::to_string(k)] : "0");
    const std::vector<std::string> shown = Words(text(position)), wanted = Words(expected);
    bool same = shown.size() == wanted.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i)
      same = shown[i] == wanted[i] || ShowsNumber(shown[i], std::strtod(wanted[i].c_str(), nullptr), 1);
    if (!same) return *why = std::string(column) + " line " + text(position) + " for " + expected, false;
  }
  return true;
}

// ---- The events and the run ---------------------------------------------------------------

platform::UserEvent Event(fuzz::InputReader& input, bool ona) {
  using platform::EventKind;
  // Control ids for the lists each dialog's select events choose among.
  static const int kOnaLists[] = {2011, 2002, 2004, 2016, 2009, 2003, 2005};
  static const int kFanucLists[] = {4001, 4002, 4003, 4004, 4005};
  platform::UserEvent event;
  const unsigned kind = input.Byte();
  const unsigned detail = input.Byte();
  // kind % 10 weighs the events. 0–2 select index 0–4 in a list; 3–4 click a grid cell, row 0–6
  // and column 0–2. 5 clicks any control in a range, 6 is Enter and 7 is Escape or Close. 8 clicks
  // one of the two buttons Closes treats as OK or Cancel, and the rest type fuzzed text.
  switch (kind % 10) {
    case 0: case 1: case 2:
      event.kind = EventKind::SelectIndex;
      event.control = ona ? kOnaLists[detail % 7] : kFanucLists[detail % 5];
      // kind / 10 reuses the byte's upper part, so the index varies independently of the event
      // kind chosen by kind % 10.
      event.index = static_cast<int>(kind / 10 % 5);
      break;
    case 3: case 4:
      event.kind = EventKind::ClickCell;
      event.control = ona ? (detail % 4 ? 2006 : 2007) : (detail % 4 ? 4017 : 4024);
      event.index = static_cast<int>(kind / 10 % 7);
      event.column = static_cast<int>(detail / 4 % 3);
      break;
    case 5:
      event.kind = EventKind::Click;
      event.control = ona ? 2000 + static_cast<int>(detail % 30) : 4000 + static_cast<int>(detail % 40);
      break;
    case 6: event.kind = EventKind::Enter; break;
    case 7: event.kind = detail % 2 ? EventKind::Escape : EventKind::Close; break;
    case 8: event.kind = EventKind::Click; event.control = ona ? (detail % 2 ? 1 : 2) : (detail % 2 ? 1000 : 2); break;
    default:
      event.kind = EventKind::Type;
      event.control = ona ? 2001 : 4018;
      event.text = std::string(input.Text());
      break;
  }
  return event;
}

// Returns whether the event ends the dialog, and sets *ok. Enter or the OK button (1 for ONA, 1000
// for Fanuc) means OK; Escape, Close or control 2 means Cancel.
bool Closes(const platform::UserEvent& event, bool ona, bool* ok) {
  using platform::EventKind;
  const int okButton = ona ? 1 : 1000;
  if (event.kind == EventKind::Enter || (event.kind == EventKind::Click && event.control == okButton)) return *ok = true, true;
  if (event.kind == EventKind::Escape || event.kind == EventKind::Close || (event.kind == EventKind::Click && event.control == 2)) return *ok = false, true;
  return false;
}

// Renders the block for failure messages, one value per position, with "null" for an unset one.
std::string Describe(const std::vector<std::optional<Value>>& values) {
  std::string text;
  for (const auto& value : values) {
    if (!value) text += "null | ";
    else if (const int* number = std::get_if<int>(&*value)) text += std::to_string(*number) + " | ";
    else if (const double* real = std::get_if<double>(&*value)) text += std::to_string(*real) + " | ";
    else text += "\"" + std::get<std::string>(*value) + "\" | ";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  // One static work folder for the run; Fresh gives each input its own folder, so files from one
  // input never reach the next.
  static const fuzz::TempFolder work("_dialogs");
  const Exports& exports = TheExports();
  fuzz::InputReader input(data, size);
  // The first byte chooses everything coarse. Bit 0 picks the plug-in (even for ONA), and bits 1–2
  // pick the units (25.4 only when both are zero). Bits 3–4 pick the list-file code.
  const unsigned choice = input.Byte();
  const bool ona = choice % 2 == 0;
  const std::string folder = work.Fresh();

  auto& host = hostsim::State();
  // Host state and desktop are reset for every input, so globals, blocks, events and messages
  // never carry over.
  host = hostsim::HostState();
  auto& desktop = platform::TheDesktop();
  desktop.echoMessages = false;
  desktop.Clear();
  host.globals["$_USER_DATA_POST_DATA"] = folder;
  host.globals["$_root_dir"] = folder;
  host.units = (choice >> 1) % 4 ? 1.0 : 25.4;
  // operator[] creates the empty block, so the export has one to write to and an untouched block
  // reads back as empty.
  host.blocks[kBlock];

  std::vector<OnaRow> onaRows;
  std::vector<FanucRow> fanucRows;
  // Mode argument from -1 to 2.
  const int mode = static_cast<int>(input.Byte() % 4) - 1;
  // "de" appears twice, so it is chosen for half of all inputs.
  static const char* const kCodes[] = {"de", "de", "en", ""};
  const std::string code = kCodes[(choice >> 3) % 4];
  if (ona) {
    onaRows = MakeOnaRows(input);
    host.globals["$_ONA_DB_DataSubPath"] = "db";
    host.globals["$_ONA_DBFileName"] = "technology.mdb";
    host.globals["$_MACHINE_MODEL"] = "ONA_AX";
    platform::CreateFolder(folder + "db");
    WriteOnaDatabase(folder + "db/technology.mdb", onaRows);
    WriteOnaListFiles(folder, code);
    // The start arguments come from one of the written rows. Height and diameter are divided by
    // the units, so in inch mode they are passed as inches.
    const OnaRow& start = onaRows[input.Byte() % onaRows.size()];
    host.arguments = {{mode}, {kBlock}, {code}, {0}, {start.height / host.units}, {start.materialKey},
                      {start.diameter / host.units}, {start.wireKey}, {start.pressure}, {start.trim}};
  } else {
    fanucRows = MakeFanucRows(input);
    platform::CreateFolder(folder + "Database");
    WriteFanucDatabase(folder + "Database/fanuc.mdb", fanucRows);
    std::string list = "*** Werkstoffe ***\r\n";
    for (int number = 1; number <= 3; ++number) list += "'Material " + std::to_string(number) + "' " + std::to_string(number) + "\r\n";
    platform::ReplaceFile(folder + "matl" + code + ".lst", list);
    const FanucRow& start = fanucRows[input.Byte() % fanucRows.size()];
    int number = 1;
    while (number < 3 && robotech::DatabaseMaterialName(number) != start["MaterialName"]) ++number;
    host.arguments = {{mode},
                      {kBlock},
                      {code},
                      {std::strtod(start["Height"].c_str(), nullptr)},
                      {number},
                      {std::strtod(start["WireDiameter"].c_str(), nullptr)},
                      {start["Height"]},
                      {std::string()},
                      {start["WireDiameter"]},
                      {start["Nozzle"]},
                      {start["Series"] == "1iD" ? 1 : 0},
                      {start["PunchOrDie"] == "Die" ? 1 : 0},
                      {static_cast<int>(input.Byte() % 5) - 1},
                      {start["Condition"]},
                      {std::atoi(start["NumberOfCuts"].c_str())},
                      {start["KombHeight"]}};
  }
  std::vector<platform::UserEvent> script;
  // Up to eleven events, fewer when the input runs out.
  for (unsigned count = input.Byte() % 12; count > 0 && !input.Empty(); --count) script.push_back(Event(input, ona));
  bool typedUtf8 = true;
  for (const auto& event : script) {
    desktop.events.push_back(event);
    // UTF-8 is demanded of the hand-over only when every typed text was whole UTF-8; events
    // without text have an empty text, which passes.
    typedUtf8 = typedUtf8 && IsUtf8(event.text);
  }

  (ona ? exports.onaStart : exports.fanucStart)();

  // A message holding " stopped: " marks an export stopped by its barrier, and any such message
  // fails the input.
  for (const auto& message : desktop.messages)
    FUZZ_CHECK(message.text.find(" stopped: ") == std::string::npos, "the export stopped: " + message.text);
  // The event that ended the dialog: the last one taken, when it closes; else the events ran out.
  const std::size_t taken = script.size() - desktop.events.size();
  bool ok = false;
  bool closed = taken > 0 && Closes(script[taken - 1], ona, &ok);
  if (!closed) ok = false;
  const auto& block = host.blocks[kBlock].values;
  const std::string shown = "block: " + Describe(block);
  // An empty block passes only when the dialog was closed with OK.
  if (block.empty()) {
    FUZZ_CHECK(ok, "a Cancel wrote nothing; " + shown);
    return 0;
  }
  FUZZ_CHECK(block[0] && std::holds_alternative<int>(*block[0]), "position 1 is no integer; " + shown);
  const int result = std::get<int>(*block[0]);
  // 0 at position 1 must stand alone.
  if (result == 0) {
    FUZZ_CHECK(block.size() == 1, "0 at position 1 with more positions; " + shown);
    return 0;
  }
  // Anything other than 0 must be 1, and the dialog must have closed with OK.
  FUZZ_CHECK(result == 1 && ok, "position 1 is " + std::to_string(result) + (ok ? "" : " after a Cancel") + "; " + shown);
  const std::size_t positions = ona ? 7 : 6;
  FUZZ_CHECK(block.size() == positions, "an OK wrote " + std::to_string(block.size()) + " positions; " + shown);
  for (std::size_t position = 2; position <= positions; ++position) {
    // On the Fanuc side position 2 holds the integer cut count; every other position is a string.
    const bool number = !ona && position == 2;
    FUZZ_CHECK(block[position - 1] && (number ? std::holds_alternative<int>(*block[position - 1])
                                              : std::holds_alternative<std::string>(*block[position - 1])),
               "position " + std::to_string(position) + " of the wrong type; " + shown);
    // Position 7 and the Fanuc count are checked for type only, not for length or UTF-8.
    if (number || position == 7) continue;
    const std::string& text = std::get<std::string>(*block[position - 1]);
    const std::size_t limit = ona ? 4095 : 1023;
    FUZZ_CHECK(text.size() <= limit, "position " + std::to_string(position) + " holds " + std::to_string(text.size()));
    FUZZ_CHECK(!typedUtf8 || IsUtf8(text), "position " + std::to_string(position) + " cut inside a UTF-8 sequence");
  }
  std::string why, reasons;
  bool fromOneRow = false;
  if (ona) {
    // Once a row matches, || skips the later rows, so why keeps the last failure and reasons
    // repeats it; the reasons are shown only when no row matched.
    for (const OnaRow& row : onaRows) {
      fromOneRow = fromOneRow || OnaHandOverFrom(row, block, host.units, &why);
      reasons += why + "\n";
    }
  } else {
    for (const FanucRow& row : fanucRows) {
      fromOneRow = fromOneRow || FanucHandOverFrom(row, block, &why);
      reasons += why + "\n";
    }
  }
  FUZZ_CHECK(fromOneRow, "the hand-over comes from no one row; " + shown + "\n" + reasons);
  return 0;
}
