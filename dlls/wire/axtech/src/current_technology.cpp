/*
 * Builds the INSERT statement for one row of the technology table from the plug-in's single
 * CurrentTechnology. ComposeTechnologyInsert first fills the material and wire keys from the
 * translation lists. RowValues then lays the fields out by column position, and each value is
 * written as its column's kind requires. Reset returns the shared record to its state at the start
 * of an answer, with several fields at "0" and a fixed machine name. The record's row counter
 * limits how many cut groups a row fills.
 */
#include "current_technology.h"

#include <algorithm>

#include "platform/db/sql_text.h"
#include "platform/strings.h"

namespace axtech {

namespace {

using Columns = TechnologyColumns;

// The row's values by column position, as texts.
std::vector<std::string> RowValues(const CurrentTechnology& technology) {
  // Any column not set below keeps the text "0".
  std::vector<std::string> values(Columns::kCount, "0");
  values[Columns::kUserTech] = "False";
  values[Columns::kUserTechName] = "usertest";
  values[Columns::kMaterialName] = technology.materialName;
  values[Columns::kMaterialKey] = technology.materialKey;
  values[Columns::kWireTypeName] = technology.wireLabel;
  values[Columns::kWireTypeKey] = technology.wireKey;
  values[Columns::kWireDiameter] = technology.wireDiameter;
  values[Columns::kHeight] = technology.height;
  values[Columns::kNumberOfCuts] = technology.numberOfCuts;
  values[Columns::kFindRA] = technology.roughness;
  values[Columns::kPrecision] = technology.precision;
  values[Columns::kAverageSpeed] = technology.feedRate;
  values[Columns::kPressure] = technology.pressure;
  values[Columns::kTrim] = technology.trim;
  // Only the first name is stored; an empty list gives "0".
  values[Columns::kTechnologyName] = technology.names.empty() ? std::string("0") : technology.names.front();
  values[Columns::kMachineName] = technology.machineName;
  values[Columns::kVersion] = technology.version;
  values[Columns::kPowerCutLeadOn] = technology.powerCutLeadOn;
  values[Columns::kFeedRateCutLeadOn] = technology.feedRateCutLeadOn;
  values[Columns::kPowerCutLeadOff] = technology.powerCutLeadOff;
  values[Columns::kFeedRateCutLeadOff] = technology.feedRateCutLeadOff;
  // The row counter limits the groups: the k-th technology of an answer fills at most k.
  const int filled = std::min({platform::LeadingInt(technology.numberOfCuts), technology.rowCounter,
                               static_cast<int>(technology.offsets.size()),
                               static_cast<int>(technology.cutNames.size()), Columns::kCutGroups});
  // If numberOfCuts reads as 3 and rowCounter is 2, with three offsets and cut names, filled is 2:
  // groups 1 and 2 are written and group 3 stays "0".
  for (int n = 1; n <= filled; ++n) {
    values[Columns::CutPosition(Columns::kOffsetCut, n)] = technology.offsets[n - 1];
    values[Columns::CutPosition(Columns::kPowerCut, n)] = technology.cutNames[n - 1];
    values[Columns::CutPosition(Columns::kCutWireTypeName, n)] = technology.wireLabel;
    values[Columns::CutPosition(Columns::kCutWireDiameter, n)] = technology.wireDiameter;
  }
  return values;
}

}  // namespace

void CurrentTechnology::Reset() {
  *this = CurrentTechnology();
  // After the default construction these fields become "0", so their number columns get a number.
  materialKey = wireKey = numberOfCuts = version = "0";
  powerCutLeadOn = feedRateCutLeadOn = powerCutLeadOff = feedRateCutLeadOff = "0";
  machineName = "ONA AX";
}

CurrentTechnology& TheCurrentTechnology() {
  // A function-local static, created on first use and shared by every caller.
  static CurrentTechnology technology;
  return technology;
}

std::optional<std::string> ComposeTechnologyInsert(CurrentTechnology& technology, const TranslationLists& lists,
                                                   const TechnologyColumns& columns, const std::string& tableName,
                                                   const std::string& columnList) {
  // The keys are looked up into the technology's own fields before RowValues runs, so the row
  // carries them.
  MaterialKeyOf(lists, technology.materialName, technology.materialKey);
  WireKeyOf(lists, technology.wireLabel, technology.wireDiameter, technology.wireKey);
  const std::vector<std::string> values = RowValues(technology);

  std::string sql;
  // The reserve is only a capacity guess; a longer statement still grows.
  sql.reserve(columnList.size() + 2048);
  sql += "INSERT INTO ";
  sql += tableName;
  sql += " (";
  sql += columnList;
  sql += ")";
  sql += " VALUES (";
  for (std::size_t position = 0; position < values.size(); ++position) {
    sql += position == 0 ? " " : ", ";
    // Values are in column order, and KindAt gives the kind of each position.
    switch (columns.KindAt(position)) {
      case TechnologyColumns::Kind::YesNo:
        // Any text other than "False" is written as True.
        sql += values[position] == "False" ? "False" : "True";
        break;
      case TechnologyColumns::Kind::Text:
        sql += platform::db::SqlTextLiteral(values[position]);
        break;
      case TechnologyColumns::Kind::Number: {
        // " 50" is the number 50, as the database reads it; a text that is no number drops the row.
        const std::string number = platform::TrimWhiteSpace(values[position]);
        // One bad number abandons the whole statement, not just that value.
        if (!platform::db::IsSqlNumber(number)) return std::nullopt;
        sql += number;
        break;
      }
    }
  }
  sql += ")";
  return sql;
}

}  // namespace axtech
