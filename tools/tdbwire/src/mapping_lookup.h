#pragma once
#include <string>
#include <vector>

#include "run_context.h"

namespace tdbwire {

// A row of the wire mapping: GF wire number, name, machine, diameter, add-diameter flag.
struct WireRow {
  std::vector<std::string> fields;

  const std::string& Name() const { return fields[1]; }
  // Whether the wire list shows the diameter after the name; a missing or unreadable flag
  // counts as true, as for an unmapped wire.
  bool AddsDiameter() const;
};

// The machine name for a GF machine number: the last row whose first field begins with the
// number, "undefiniert" when none does, "$undefiniert" for the number "$".
std::string getmachinefromnumber(RunContext& run, const std::vector<std::string>& mapping,
                                 const std::string& number);

// The first wire row whose number begins with the wire number, whose machine is the machine or
// "0" and whose diameter is the diameter or "0", compared as texts with one trailing zero
// dropped. Without a match: "undefiniert" ("$_dollar" for the wire "$") with the flag "1".
WireRow get_complete_wire_from_number(RunContext& run, const std::vector<std::string>& mapping,
                                      const std::string& wireNumber, double diameter,
                                      const std::string& machine);

}  // namespace tdbwire
