/*
 * Holds one fixed table of the forty condition buttons and looks entries up in it, by name or by
 * control id, with a linear scan. The table is a function-local static, built on first use, so the
 * pointers the lookups return stay valid for the rest of the program. Row and column place a
 * button in the grid, and cuts is how many cuts the condition has.
 */
#include "conditions.h"

namespace robotech {

const std::array<ConditionButton, 40>& ConditionButtons() {
  // Rows follow the number of cuts: rows 1 and 2 hold one-cut conditions, row 3 two, row 4 three,
  // row 5 four, and row 6 six and eight; columns count from 1 within a row.
  static const std::array<ConditionButton, 40> buttons = {{
      {"S1", 1033, 1, 1, 1}, {"R1", 1031, 1, 1, 2}, {"A1", 1001, 1, 1, 3}, {"A2", 1002, 1, 1, 4},
      {"K", 1024, 1, 1, 5},  {"D", 1029, 1, 1, 6},  {"B1", 1003, 1, 1, 7},
      {"B2", 1004, 1, 2, 1}, {"C1", 1005, 1, 2, 2}, {"C2", 1006, 1, 2, 3}, {"Ci1", 1007, 1, 2, 4},
      {"Ci2", 1020, 1, 2, 5}, {"1U", 1034, 1, 2, 6},
      {"2R", 1008, 2, 3, 1}, {"2S", 1009, 2, 3, 2}, {"2U", 1037, 2, 3, 3}, {"2K", 1025, 2, 3, 4},
      {"2O", 1026, 2, 3, 5}, {"2P", 1036, 2, 3, 6}, {"2C", 1010, 2, 3, 7}, {"2F", 1035, 2, 3, 8},
      {"3R", 1011, 3, 4, 1}, {"3S", 1012, 3, 4, 2}, {"3U", 1038, 3, 4, 3}, {"3K", 1022, 3, 4, 4},
      {"3O", 1028, 3, 4, 5}, {"3H", 1013, 3, 4, 6},
      {"4R", 1014, 4, 5, 1}, {"4S", 1015, 4, 5, 2}, {"4U", 1039, 4, 5, 3}, {"4K", 1023, 4, 5, 4},
      {"4O", 1027, 4, 5, 5}, {"4H", 1017, 4, 5, 6}, {"4i", 1018, 4, 5, 7}, {"4M", 1019, 4, 5, 8},
      {"4A", 1016, 4, 5, 9},
      {"6U", 1040, 6, 6, 1}, {"6M", 1021, 6, 6, 2}, {"8M", 1030, 8, 6, 3}, {"8U", 1032, 8, 6, 4},
  }};
  return buttons;
}

const ConditionButton* ConditionByName(std::string_view name) {
  for (const auto& button : ConditionButtons())
    if (button.name == name) return &button;
  return nullptr;
}

const ConditionButton* ConditionById(int id) {
  for (const auto& button : ConditionButtons())
    if (button.id == id) return &button;
  return nullptr;
}

int CutsOfCondition(std::string_view name) {
  const ConditionButton* button = ConditionByName(name);
  // For example, "4M" gives 4 and an unknown "X" gives 0.
  return button ? button->cuts : 0;
}

}  // namespace robotech
