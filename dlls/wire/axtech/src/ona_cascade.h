#pragma once
#include <cstddef>
#include <iterator>

#include "db_set.h"
#include "ona_dlg_ids.h"
#include "technology_columns.h"

namespace axtech {

// The ONA dialog's cascade of drop-down lists, top to bottom. Each level narrows table
// Technology by its column; a choice in one list fills the next level's list with the values of
// the next column under every choice above it. The queries, the lists' texts, the preselection
// and the database's cascade index all follow this table: adding a level is one line here.
namespace ona_cascade {

// How a list shows the database values it holds.
enum class Shown {
  AsStored,
  Thickness,     // in the host's units, 1 decimal metric, 4 otherwise
  WireDiameter,  // in the host's units, 2 decimals metric, 3 otherwise
  MaterialName,  // the host's name of the material whose database name it is
};

// What a choice in a list stands for in the where list.
enum class Chosen {
  ValueBehind,  // the database value behind the entry: a rounded or renamed text may not find its rows again
  EntryText,    // the entry's text, which is the database value itself
};

// What the empty entry of a list does when it is chosen.
enum class EmptyChoice {
  Stops,        // clears the lists below and fills none
  MatchesAll,   // as Stops; the lists below that are filled all the same are not narrowed by it
  IsAValue,     // rows with an empty value are a choice of their own and fill the next list
};

struct Level {
  int listId;
  std::size_t column;  // position in TechnologyColumns
  ValueKind kind;      // compared as a text or as a number
  Shown shown;
  Chosen chosen;
  EmptyChoice empty;
};

using TC = TechnologyColumns;
inline constexpr Level kLevels[] = {
    {ids::kMachine, TC::kMachineName, ValueKind::Text, Shown::AsStored, Chosen::EntryText, EmptyChoice::MatchesAll},
    {ids::kThickness, TC::kHeight, ValueKind::Number, Shown::Thickness, Chosen::ValueBehind, EmptyChoice::Stops},
    {ids::kMaterial, TC::kMaterialName, ValueKind::Text, Shown::MaterialName, Chosen::ValueBehind, EmptyChoice::Stops},
    {ids::kWireDiameter, TC::kWireDiameter, ValueKind::Number, Shown::WireDiameter, Chosen::ValueBehind, EmptyChoice::Stops},
    {ids::kWireType, TC::kWireTypeName, ValueKind::Text, Shown::AsStored, Chosen::EntryText, EmptyChoice::IsAValue},
    {ids::kFlushing, TC::kPressure, ValueKind::Text, Shown::AsStored, Chosen::EntryText, EmptyChoice::Stops},
    {ids::kTrimcut, TC::kTrim, ValueKind::Text, Shown::AsStored, Chosen::EntryText, EmptyChoice::Stops},
};
inline constexpr std::size_t kLevelCount = std::size(kLevels);

// The level whose list has that id.
constexpr std::size_t LevelOf(int listId) {
  std::size_t level = 0;
  while (level < kLevelCount && kLevels[level].listId != listId) ++level;
  return level;
}

}  // namespace ona_cascade

}  // namespace axtech
