/*
 * Extracts the machine and the wire entries from the lines of a GF TDB file. ScanDatLines cuts
 * only lines that may matter into fields. A line holding "MAC=" sets the machine, which must be
 * named in the machine mapping. From that line on, each run of four fields whose first and third
 * hold MAF1= and MAF2= becomes a TVuskDraht entry. ReadZahl and ReadString take one keyed value
 * out of a field.
 */
#include "tdb_scan.h"

#include <algorithm>

#include "mapping_lookup.h"
#include "platform/delimited_text.h"
#include "platform/text_convert.h"
#include "text_rules.h"

namespace tdbwire {
namespace {

// Values are read at most this many characters past their key.
constexpr std::size_t kValueLimit = 255;

// Only lines that may hold a machine line or a wire entry need cutting into fields; a quote
// could join a key across the quoting, so such lines are cut as well.
bool MayHoldEntries(std::string_view line) {
  return line.find("MAC=") != std::string_view::npos || line.find('"') != std::string_view::npos ||
         ContainsIgnoringCase(line, "MAF1=");
}

void ReadWireEntries(RunContext& run, const std::vector<std::string>& fields, WireEntries& wires) {
  // An entry needs four fields from j on; an incomplete one at the end of the line is skipped.
  for (std::size_t j = 0; j + 3 < fields.size(); ++j) {
    if (!ContainsIgnoringCase(fields[j], "MAF1=") || !ContainsIgnoringCase(fields[j + 2], "MAF2=")) continue;
    TVuskDraht entry;
    entry.Diameter1 = ReadZahl(run, "DIF1=", fields[j + 1]);
    entry.Diameter2 = ReadZahl(run, "DIF2=", fields[j + 3]);
    entry.Name1 = ReadString(run, "MAF1=", fields[j]);
    entry.Name2 = ReadString(run, "MAF2=", fields[j + 2]);
    wires.Draht_Add(run, entry);
  }
}

}  // namespace

double ReadZahl(RunContext& run, std::string_view key, std::string_view field) {
  double result = kMissingValue;
  // An empty key reads the field from its start.
  const std::size_t at = key.empty() ? 0 : field.find(key);
  if (at != std::string_view::npos) {
    const std::string_view value = field.substr(at + key.size(), kValueLimit);
    // The value is only the leading run of signs, points and digits: for "DIF1=0.25mm" that is
    // "0.25". A key that is not found leaves kMissingValue.
    const std::size_t runLength = std::min(value.find_first_not_of("+-.0123456789"), value.size());
    result = platform::ReadLeadingDecimal(value.substr(0, runLength));
  }
  if (run.Detailed()) run.Log("265 ReadZahl ==> " + platform::FloatToText(result));
  return result;
}

std::string ReadString(RunContext& run, std::string_view key, std::string_view field) {
  std::string result;
  const std::size_t at = field.find(key);
  if (at != std::string_view::npos) {
    const std::string_view value = field.substr(at + key.size(), kValueLimit);
    // Every double quote is dropped wherever it stands, so a quoted name comes out bare.
    std::copy_if(value.begin(), value.end(), std::back_inserter(result), [](char c) { return c != '"'; });
  }
  if (run.Detailed()) run.Log("281 ReadString ==> " + result);
  return result;
}

ScanResult ScanDatLines(RunContext& run, const platform::LineList& datLines,
                        const std::vector<std::string>& machineMapping, const std::string& datPath) {
  run.Log("542 Button2Click");
  ScanResult scan;
  run.Log("   ==> Status Bitte warten Drahtliste wird extrahiert und erzeugt...");
  bool machineLineSeen = false;
  for (std::size_t i = 0; i < datLines.Count(); ++i) {
    const std::string_view line = datLines[i];
    if (!MayHoldEntries(line)) continue;
    const std::vector<std::string> fields = platform::SplitDelimitedText(line);
    if (line.find("MAC=") != std::string_view::npos) {
      machineLineSeen = true;
      // The number is taken from the first field, with MAC= removed in any case. A later machine
      // line replaces the earlier number and label.
      scan.machineNumber = RemoveFirstIgnoringCase(fields[0], "MAC=");
      scan.machineLabel = getmachinefromnumber(run, machineMapping, scan.machineNumber);
      // Only the plain "undefiniert" ends the run; the number "$" gives "$undefiniert" and the
      // scan goes on.
      if (scan.machineLabel == "undefiniert") {
        run.ShowAndEnd("Dieser Steuerungstyp ist noch nicht beruecksichtigt. \n\r" + fields[0] + "\n\r" +
                       "Bitte die memo5_maschine_mapping.txt editieren.");
      }
    }
    // Entries are read from the machine line itself onward; earlier lines add none.
    if (machineLineSeen) ReadWireEntries(run, fields, scan.wires);
  }
  if (!machineLineSeen) {
    run.ShowAndEnd("Die Quelldatei ( *.dat ) hat ein unbekanntes Format ! \n\r( Missing ==> MAC=xxx )\n\r" +
                   datPath);
  }
  return scan;
}

}  // namespace tdbwire
