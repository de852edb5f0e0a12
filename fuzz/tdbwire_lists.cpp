// tdbwire's readers on any TDB file, mapping files and old wire list (the input holds the four
// texts, NUL-separated): the scan gives the machine number and the wire entries of a model that
// reads every MAF1/DIF1/MAF2/DIF2 group of its own accord; it finds the same entries when the
// file is repeated from its machine line on; entries are unique and their names hold no quote;
// mapping files are loaded as written, or created with the defaults when missing; the list
// file is named after the machine label; a row added to a mapping file is what the
// lookup finds; every line of the written list carries its number, the lines of the old list
// are all kept, and a second run on the written list gives it back unchanged.
#include <cerrno>
#include <optional>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_check.h"
#include "mapping_files.h"
#include "mapping_lookup.h"
#include "platform/delimited_text.h"
#include "platform/files.h"
#include "platform/desktop.h"
#include "platform/line_list.h"
#include "platform/text_convert.h"
#include "run_context.h"
#include "tdb_scan.h"
#include "temp_file.h"
#include "wire_list.h"

namespace {

using tdbwire::RunContext;
using tdbwire::TextLines;
using tdbwire::TVuskDraht;

platform::LineList Load(std::string_view text) {
  platform::LineList lines;
  lines.LoadFromBytes(std::string(text));
  return lines;
}

TextLines LinesOf(const platform::LineList& list) {
  TextLines lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}

std::string Joined(const TextLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "[" + line + "]\n";
  return text;
}

// A wire or machine number: digits and letters only, never empty.
std::string NumberFrom(fuzz::InputReader& input) {
  static const char kSigns[] = "0123456789ABCX";
  std::string number(1, kSigns[input.Byte() % 10]);
  for (unsigned count = input.Byte() % 4; count > 0; --count) number += kSigns[input.Byte() % 14];
  return number;
}

bool PlainName(std::string_view name) {
  return !name.empty() && name.find_first_of(",\"\r\n") == std::string_view::npos &&
         static_cast<unsigned char>(name.front()) > 32 && static_cast<unsigned char>(name.back()) > 32;
}

std::vector<TVuskDraht> Scan(RunContext& run, const platform::LineList& dat, const TextLines& machines,
                             std::string* machineNumber, bool* ended) {
  try {
    tdbwire::ScanResult scan = tdbwire::ScanDatLines(run, dat, machines, "fuzz.dat");
    *machineNumber = scan.machineNumber;
    *ended = false;
    return scan.wires.Entries();
  } catch (const tdbwire::RunEnded&) {
    *ended = true;
    return {};
  }
}

void CheckScan(RunContext& run, const platform::LineList& dat, const TextLines& machines,
               std::vector<TVuskDraht>* wires, std::string* machineNumber) {
  bool ended = false;
  *wires = Scan(run, dat, machines, machineNumber, &ended);
  std::set<std::tuple<double, double, std::string, std::string>> seen;
  for (const TVuskDraht& wire : *wires) {
    FUZZ_CHECK(wire.Name1.find('"') == std::string::npos && wire.Name2.find('"') == std::string::npos,
               "quote in a wire name");
    FUZZ_CHECK(wire.Name1.size() <= 255 && wire.Name2.size() <= 255, "wire name longer than 255");
    FUZZ_CHECK(seen.emplace(wire.Diameter1, wire.Diameter2, wire.Name1, wire.Name2).second, "entry recorded twice");
  }
  // Entries count from the machine line on, so the file is repeated from there.
  platform::LineList twice = dat;
  std::size_t machineLine = 0;
  while (machineLine < dat.Count() && dat[machineLine].find("MAC=") == std::string_view::npos) ++machineLine;
  for (std::size_t i = machineLine; i < dat.Count(); ++i) twice.Add(dat[i]);
  std::string twiceMachine;
  bool twiceEnded = false;
  const std::vector<TVuskDraht> twiceWires = Scan(run, twice, machines, &twiceMachine, &twiceEnded);
  FUZZ_CHECK(twiceEnded == ended, "a file read twice over ends differently");
  FUZZ_CHECK(twiceWires.size() == wires->size() && twiceMachine == *machineNumber,
             "a file read twice over gives other entries");
}

void CheckMappingRows(RunContext& run, fuzz::InputReader& input, const TextLines& wireMapping,
                      const TextLines& machineMapping) {
  const std::string number = NumberFrom(input);
  const std::string machine = NumberFrom(input);
  const std::string name(input.Text());
  if (!PlainName(name)) return;
  // The first wire row that fits wins, the last machine row that fits.
  TextLines wires = wireMapping;
  wires.insert(wires.begin(), number + "," + name + "," + machine + ",0,1");
  const tdbwire::WireRow row = tdbwire::get_complete_wire_from_number(run, wires, number, 0.25, machine);
  FUZZ_CHECK(row.Name() == name, "wire row not found: " + row.Name());
  TextLines machines = machineMapping;
  machines.push_back(machine + "," + name);
  FUZZ_CHECK(tdbwire::getmachinefromnumber(run, machines, machine) == name, "machine row not found");
}

// The model of the scan, written from the file format alone.
namespace model {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The number after key: the leading run of "+-.0123456789", read as sign, digits, point and
// digits up to the first misfit; no digit reads 0, and so does a number out of the double's range.
double Number(std::string_view key, std::string_view field) {
  const std::size_t at = field.find(key);
  if (at == std::string_view::npos) return -99999999;
  const std::string_view value = field.substr(at + key.size(), 255);
  std::size_t i = 0;
  std::string text;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) text += value[i++];
  bool digits = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true) text += value[i];
  if (i < value.size() && value[i] == '.') {
    text += value[i++];
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, digits = true) text += value[i];
  }
  if (!digits) return 0;
  errno = 0;
  const double number = std::strtod(text.c_str(), nullptr);
  return errno == ERANGE ? 0 : number;
}

std::string Name(std::string_view key, std::string_view field) {
  const std::size_t at = field.find(key);
  std::string name;
  if (at == std::string_view::npos) return name;
  for (char c : field.substr(at + key.size(), 255))
    if (c != '"') name += c;
  return name;
}

std::string MachineNumber(const std::string& firstField) {
  const std::size_t at = Upper(firstField).find("MAC=");
  return at == std::string::npos ? firstField : firstField.substr(0, at) + firstField.substr(at + 4);
}

struct Scan {
  bool machineLine = false;
  std::vector<std::string> machineNumbers;
  std::string machineNumber;
  std::vector<TVuskDraht> wires;
};

Scan Read(const platform::LineList& dat) {
  Scan scan;
  for (std::size_t i = 0; i < dat.Count(); ++i) {
    const std::vector<std::string> fields = platform::SplitDelimitedText(dat[i]);
    if (dat[i].find("MAC=") != std::string_view::npos) {
      scan.machineLine = true;
      scan.machineNumber = MachineNumber(fields.empty() ? std::string() : fields[0]);
      scan.machineNumbers.push_back(scan.machineNumber);
    }
    if (!scan.machineLine) continue;
    for (std::size_t j = 0; j + 3 < fields.size(); ++j) {
      if (Upper(fields[j]).find("MAF1=") == std::string::npos || Upper(fields[j + 2]).find("MAF2=") == std::string::npos)
        continue;
      const TVuskDraht wire{Number("DIF1=", fields[j + 1]), Number("DIF2=", fields[j + 3]), Name("MAF1=", fields[j]),
                            Name("MAF2=", fields[j + 2])};
      bool known = false;
      for (const TVuskDraht& seen : scan.wires)
        known = known || (seen.Diameter1 == wire.Diameter1 && seen.Diameter2 == wire.Diameter2 &&
                          seen.Name1 == wire.Name1 && seen.Name2 == wire.Name2);
      if (!known) scan.wires.push_back(wire);
    }
  }
  return scan;
}

std::string Describe(const std::vector<TVuskDraht>& wires) {
  std::string text;
  for (const TVuskDraht& wire : wires)
    text += "[" + wire.Name1 + "|" + std::to_string(wire.Diameter1) + "|" + wire.Name2 + "|" +
            std::to_string(wire.Diameter2) + "]\n";
  return text;
}

}  // namespace model

void CheckScanModel(RunContext& run, const platform::LineList& dat, const TextLines& machines) {
  std::string machineNumber;
  bool ended = false;
  const std::vector<TVuskDraht> wires = Scan(run, dat, machines, &machineNumber, &ended);
  const model::Scan expected = model::Read(dat);
  bool unknownMachine = false;
  for (const std::string& number : expected.machineNumbers)
    unknownMachine = unknownMachine || tdbwire::getmachinefromnumber(run, machines, number) == "undefiniert";
  FUZZ_CHECK(ended == (!expected.machineLine || unknownMachine), "the run ends " + std::to_string(ended));
  if (ended) return;
  FUZZ_CHECK(machineNumber == expected.machineNumber, "machine number [" + machineNumber + "]");
  bool same = wires.size() == expected.wires.size();
  for (std::size_t i = 0; same && i < wires.size(); ++i)
    same = wires[i].Diameter1 == expected.wires[i].Diameter1 && wires[i].Diameter2 == expected.wires[i].Diameter2 &&
           wires[i].Name1 == expected.wires[i].Name1 && wires[i].Name2 == expected.wires[i].Name2;
  FUZZ_CHECK(same, "scan:\n" + model::Describe(wires) + "model:\n" + model::Describe(expected.wires));
}

// The mapping files as the input gives them (a text present, else no file): a present file
// loads as its lines without the trailing empty ones, a missing one is written with the
// defaults and reads back as them.
void CheckMappingFiles(const std::optional<std::string>& wireText, const std::optional<std::string>& machineText) {
  static const fuzz::TempFolder folder("_tdbwire");
  const std::string work = folder.Fresh();
  RunContext run(work, "1", "tdbwire");
  const std::pair<const std::optional<std::string>*, const char*> files[] = {{&wireText, tdbwire::kWireMappingFile},
                                                                             {&machineText, tdbwire::kMachineMappingFile}};
  for (const auto& [text, name] : files) {
    if (!*text) continue;
    std::string error;
    FUZZ_CHECK(platform::ReplaceFile(work + name, **text, &error), error);
  }
  // A file that cannot be read as text (a UTF-16 mark on an odd number of bytes) ends the run.
  bool readable = true;
  for (const auto& [text, name] : files) readable = readable && (!*text || platform::LineList().LoadFromBytes(**text));
  tdbwire::Mappings loaded;
  try {
    loaded = tdbwire::PrepareMappings(run);
  } catch (const tdbwire::RunEnded&) {
    FUZZ_CHECK(!readable, "readable mapping files in a writable folder end the run");
    return;
  }
  FUZZ_CHECK(readable, "a mapping file that cannot be read was taken");
  auto expected = [](const std::optional<std::string>& text, TextLines defaults) {
    TextLines lines = text ? LinesOf(Load(*text)) : defaults;
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  };
  FUZZ_CHECK(loaded.wire == expected(wireText, tdbwire::DefaultWireMapping()), "wire mapping loads otherwise");
  FUZZ_CHECK(loaded.machine == expected(machineText, tdbwire::DefaultMachineMapping()), "machine mapping loads otherwise");
  tdbwire::Mappings again;
  try {
    again = tdbwire::PrepareMappings(run);
  } catch (const tdbwire::RunEnded&) {
    FUZZ_CHECK(false, "mapping files just written end the run");
  }
  FUZZ_CHECK(again.wire == loaded.wire && again.machine == loaded.machine, "mapping files read back otherwise");
}

// The list file: the work folder, the label with blanks and slashes as "_", and ".lst".
void CheckTargetPath(const std::string& label) {
  std::string name;
  for (char c : label) name += (c == ' ' || c == '/' || c == '\\') ? '_' : c;
  const std::string path = tdbwire::TargetPath("work/", label);
  FUZZ_CHECK(path == "work/" + name + ".lst", "list file " + path + " for label [" + label + "]");
}

TextLines Build(RunContext& run, const std::vector<TVuskDraht>& wires, const TextLines& mapping,
                const std::string& machine, const platform::LineList& oldList) {
  return tdbwire::BuildWireList(run, wires, mapping, machine, tdbwire::SplitChosenList(oldList));
}

// Whether the entry reads back as itself: the reading makes blank runs single and drops one
// more trailing zero of each diameter, and a ";" makes a two-wire entry of any line.
bool ReadsBackUnchanged(const std::string& entry, bool pair) {
  std::string text = entry;
  if (pair) {
    const std::size_t gap = text.rfind("  ");
    if (gap == std::string::npos) return false;
    text.erase(gap, 1);
  } else if (text.find(';') != std::string::npos) {
    return false;
  }
  if (text.find("  ") != std::string::npos) return false;
  if (!pair) return true;
  // "1.00  1.00" is written "1.0  1.0" and reads back as "1.  1." (a documented exception).
  const std::size_t last = text.rfind(' ');
  const std::size_t before = text.rfind(' ', last - 1);
  return text.back() != '0' && text[last - 1] != '0' && before != std::string::npos;
}

void CheckWireList(RunContext& run, const std::vector<TVuskDraht>& wires, const TextLines& mapping,
                   const std::string& machine, const platform::LineList& oldList) {
  const TextLines written = Build(run, wires, mapping, machine, oldList);
  for (std::size_t i = 0; i < written.size(); ++i)
    FUZZ_CHECK(written[i].starts_with(std::to_string(i) + " "), "line without its number: " + written[i]);
  const tdbwire::OldEntries old = tdbwire::SplitChosenList(oldList);
  for (const TextLines* part : {&old.singles, &old.pairs}) {
    for (const std::string& line : *part) {
      const std::string kept = part == &old.singles ? tdbwire::NormaliseOldSingle(line) : tdbwire::NormaliseOldPair(line);
      bool found = false;
      for (const std::string& present : written) found = found || present.find(kept) != std::string::npos;
      FUZZ_CHECK(found, "old line lost: " + kept + "\nwritten:\n" + Joined(written));
    }
  }

  // A list written from the TDB entries alone, extended again by the same entries, comes back
  // unchanged when each of its entries reads back as itself.
  const TextLines fresh = Build(run, wires, mapping, machine, platform::LineList());
  platform::LineList file;
  for (const std::string& line : fresh) {
    const std::string entry = line.substr(line.find(' ') + 1);
    if (!ReadsBackUnchanged(entry, entry.find(';') != std::string::npos)) return;
    file.Add(line);
  }
  const TextLines again = Build(run, wires, mapping, machine, Load(file.ToBytes()));
  FUZZ_CHECK(again == fresh, "second run differs:\n" + Joined(fresh) + "second:\n" + Joined(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  platform::TheDesktop().echoMessages = false;
  platform::TheDesktop().Clear();
  platform::SetDecimalSeparator('.');
  fuzz::InputReader input(data, size);
  const unsigned char choices = input.Byte();
  const platform::LineList dat = Load(input.Text());
  std::optional<std::string> machineText;
  std::optional<std::string> wireText;
  if (choices & 1) machineText = std::string(input.Text());
  if (choices & 2) wireText = std::string(input.Text());
  TextLines machineMapping = machineText ? LinesOf(Load(*machineText)) : tdbwire::DefaultMachineMapping();
  TextLines wireMapping = wireText ? LinesOf(Load(*wireText)) : tdbwire::DefaultWireMapping();
  const platform::LineList oldList = Load(input.Text());
  // Verbosity 1 keeps the log in memory; 2 would log every value read, to a file.
  RunContext run("/nonexistent-fuzz-folder/", "1", "tdbwire");

  std::vector<TVuskDraht> wires;
  std::string machineNumber;
  CheckScanModel(run, dat, machineMapping);
  CheckScan(run, dat, machineMapping, &wires, &machineNumber);
  if (choices & 4) CheckMappingFiles(wireText, machineText);
  CheckTargetPath(tdbwire::getmachinefromnumber(run, machineMapping, machineNumber));
  CheckMappingRows(run, input, wireMapping, machineMapping);
  CheckWireList(run, wires, wireMapping, machineNumber, oldList);
  return 0;
}
