/*
 * Finds names in the mapping tables: a machine name by GF machine number, and a whole wire row by
 * wire number, machine and diameter. Rows are cut with SplitDelimitedText and their numbers are
 * compared as text prefixes, so the order of the rows decides the result. Each look-up logs its
 * input and its outcome.
 */
#include "mapping_lookup.h"

#include "platform/delimited_text.h"
#include "platform/text_convert.h"
#include "text_rules.h"

namespace tdbwire {
namespace {

// The row's diameter in the form of the diameter key: the decimal mark written as separator,
// one trailing zero dropped unless the field is a lone character. 0.30 and 0,3 give 0.3.
std::string NormaliseDiameterField(const std::string& field, char separator) {
  std::string text = field;
  for (char mark : {'.', ','}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text[at] = separator;
    text = platform::Trim(text);
  }
  // A lone "0" stays as it is, since "0" is the diameter wildcard in the wire look-up.
  return text.size() > 1 ? DropOneTrailingZero(text) : text;
}

}  // namespace

bool WireRow::AddsDiameter() const {
  bool adds = true;
  if (fields.size() < 5 || !platform::TryTextToBool(fields[4], adds)) return true;
  return adds;
}

std::string getmachinefromnumber(RunContext& run, const std::vector<std::string>& mapping,
                                 const std::string& number) {
  run.Log("62 getmachinefromnumber");
  run.Log("   ==> " + number);
  std::string name = "undefiniert";
  if (!number.empty()) {
    for (const std::string& line : mapping) {
      const std::vector<std::string> fields = platform::SplitDelimitedText(line);
      // There is no break, so the last prefix match wins. With the default table the number "2"
      // matches 256 and 2048 and yields "CUTx000 oil".
      if (fields.size() >= 2 && fields[0].starts_with(number)) name = fields[1];
    }
  }
  const std::string result = number == "$" ? "$undefiniert" : name;
  run.Log("   ==> " + result);
  return result;
}

WireRow get_complete_wire_from_number(RunContext& run, const std::vector<std::string>& mapping,
                                      const std::string& wireNumber, double diameter,
                                      const std::string& machine) {
  const std::string diameterText = platform::FloatToText(diameter);
  run.Log("95 get_complete_wire_from_number");
  run.Log("   ==> " + wireNumber + " ==> " + diameterText);
  const std::string key = DropOneTrailingZero(platform::Trim(diameterText));
  // The row diameters are rewritten with this decimal mark so they compare as text with the key.
  const char separator = diameterText.find('.') != std::string::npos ? '.' : ',';
  if (!wireNumber.empty()) {
    for (const std::string& line : mapping) {
      WireRow row{platform::SplitDelimitedText(platform::Trim(line))};
      if (row.fields.size() < 4) continue;
      row.fields[3] = NormaliseDiameterField(row.fields[3], separator);
      // Specific rows must come before wildcard rows. For wire "20" on machine "512", the three LP
      // rows fail on the machine field, so "20,AC Brass 900,0,0,1" is returned.
      if (row.fields[0].starts_with(wireNumber) && (row.fields[2] == machine || row.fields[2] == "0") &&
          (row.fields[3] == key || row.fields[3] == "0")) {
        run.Log("   ==> " + row.Name());
        return row;
      }
    }
  }
  WireRow unmapped{{"dummy_return_0", wireNumber == "$" ? "$_dollar" : "undefiniert", "dummy_return_2",
                    "dummy_return_3", "1"}};
  run.Log("   ==> " + unmapped.Name());
  return unmapped;
}

}  // namespace tdbwire
