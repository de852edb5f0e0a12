#pragma once
#include <array>
#include <string_view>

// The forty cutting conditions of the Fanuc dialog: the button that shows each, its number of
// cuts and its place in the button grid.
namespace robotech {

struct ConditionButton {
  std::string_view name;
  int id;
  int cuts;
  int row;     // 1 to 6
  int column;  // 1 to 9
};

const std::array<ConditionButton, 40>& ConditionButtons();
// The button of a condition name (exact, case-sensitive), or null.
const ConditionButton* ConditionByName(std::string_view name);
const ConditionButton* ConditionById(int id);
// Number of cuts of a condition name; 0 for a name without a button.
int CutsOfCondition(std::string_view name);

}  // namespace robotech
