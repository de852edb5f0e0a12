// Ona_Dlg: the drop-down lists of the cascade and how a choice refills the lists below it.
#include "ona_cascade.h"
#include "ona_dlg.h"
#include "ona_dlg_ids.h"
#include "platform/db/recordset.h"
#include "platform/strings.h"
#include "unit_text.h"

namespace axtech {

using namespace ona_cascade;
using platform::db::Recordset;

// Runs when the list of this level gets a new choice. The lists below are emptied first, so even
// an early return leaves no stale entries and no shown technology. The where list is rebuilt from
// levels 0 to this one. The next level's list is then refilled from the table, or, after the last
// level, the technology list.
void Ona_Dlg::OnSelChange(std::size_t level) {
  // Clearing comes before reading the choices, so every list below reads as empty and OK has
  // nothing left to hand over.
  ClearBelow(level);
  const std::vector<std::string> chosen = ChosenValues();
  // An empty choice ends the cascade here unless this level treats empty as a value of its own;
  // the lists below then stay empty and disabled.
  if (chosen[level].empty() && kLevels[level].empty != EmptyChoice::IsAValue) return;
  SetWhere(chosen, level);
  const std::size_t next = level + 1;
  // When level is kLevelCount - 1, next equals kLevelCount, so the technologies under the full
  // where list are shown instead of another drop-down list.
  if (next == kLevelCount) return FillTechnologyList();
  sql_.clear();
  // Asks for the next level's column under the conditions SetWhere just built from the choices
  // above.
  database_.BuildSQL(table_, sql_, true, Column(kLevels[next].column), whereList_, "");
  Recordset recordset(database_.GetDatabase());
  recordset.Open(sql_);
  FillList(next, recordset);
  recordset.Close();
  // The list is enabled only once it is filled; ClearBelow disabled it.
  Combo(kLevels[next].listId).EnableWindow(true);
}

// Keeps the combo box and valuesBehind_[level] in step: the combo shows the text, and the vector
// holds the stored value.
void Ona_Dlg::FillList(std::size_t level, Recordset& rows) {
  Combo(kLevels[level].listId).ResetContent();
  valuesBehind_[level].clear();
  // The blank first entry lets the user pick no value; with an empty record set it is the only
  // entry.
  AddEntry(level, "", "");
  for (; !rows.IsEOF(); rows.MoveNext()) {
    const std::string value = rows.GetFieldValue(0);
    AddEntry(level, ShownText(level, value), value);
  }
}

void Ona_Dlg::AddEntry(std::size_t level, const std::string& shown, const std::string& value) {
  auto& values = valuesBehind_[level];
  auto& combo = Combo(kLevels[level].listId);
  // The item data is the value's index in valuesBehind_, not the combo position, so an entry the
  // combo places elsewhere still finds its value. For example, if the third value added lands at
  // position 0, its item data is 2.
  combo.SetItemData(combo.AddString(shown), static_cast<std::intptr_t>(values.size()));
  values.push_back(value);
}

std::string Ona_Dlg::ValueBehind(std::size_t level) const {
  const auto& combo = Combo(kLevels[level].listId);
  const int selected = combo.GetCurSel();
  // No selection gives an empty string, as does item data that points past the stored values.
  if (selected < 0) return {};
  const auto& values = valuesBehind_[level];
  const auto position = static_cast<std::size_t>(combo.GetItemData(selected));
  return position < values.size() ? values[position] : std::string();
}

// Compares stored values without regard to case; an empty value or no match returns false and
// leaves the selection as it was.
bool Ona_Dlg::SelectStartValue(std::size_t level, const std::string& value) {
  if (value.empty()) return false;
  auto& combo = Combo(kLevels[level].listId);
  for (int entry = 0; entry < combo.GetCount(); ++entry) {
    const auto position = static_cast<std::size_t>(combo.GetItemData(entry));
    if (position < valuesBehind_[level].size() &&
        platform::ToLower(valuesBehind_[level][position]) == platform::ToLower(value))
      return combo.SetCurSel(entry) >= 0;
  }
  return false;
}

void Ona_Dlg::ClearBelow(std::size_t level) {
  for (std::size_t below = level + 1; below < kLevelCount; ++below) {
    auto& list = Combo(kLevels[below].listId);
    list.EnableWindow(false);
    list.ResetContent();
    valuesBehind_[below].clear();
  }
  // Nothing of the technology shown so far may stay to be handed over under the new choice.
  List(ids::kCutsList).DeleteAllItems();
  List(ids::kTechnologyList).DeleteAllItems();
  SetDlgItemText(ids::kNumberOfCuts, "");
  SetDlgItemText(ids::kTechnologyName, "");
  // With technologies_ emptied and shown_ reset, OnOK reports that nothing was chosen until a
  // technology is shown again.
  technologies_.clear();
  shown_.reset();
}

// Returns one entry per level; each level's setting decides whether the stored value or the shown
// text is used.
std::vector<std::string> Ona_Dlg::ChosenValues() const {
  std::vector<std::string> chosen;
  for (std::size_t level = 0; level < kLevelCount; ++level)
    chosen.push_back(kLevels[level].chosen == Chosen::ValueBehind ? ValueBehind(level)
                                                                  : Combo(kLevels[level].listId).GetWindowText());
  return chosen;
}

void Ona_Dlg::SetWhere(const std::vector<std::string>& chosen, std::size_t upTo) {
  whereList_.clear();
  for (std::size_t level = 0; level <= upTo; ++level) {
    // An empty choice at a MatchesAll level adds no condition, so every row matches; at other
    // levels even an empty choice becomes a condition.
    if (chosen[level].empty() && kLevels[level].empty == EmptyChoice::MatchesAll) continue;
    whereList_.push_back(WhereEntry(Column(kLevels[level].column), chosen[level], kLevels[level].kind));
  }
}

// Height and wire diameter use the same pairs of decimals that ReadStartArguments formats the
// start values with, so a start value can find its entry exactly.
std::string Ona_Dlg::ShownText(std::size_t level, const std::string& value) const {
  switch (kLevels[level].shown) {
    case Shown::Thickness:
      return ToUnit(value, 1, 4);
    case Shown::WireDiameter:
      return ToUnit(value, 2, 3);
    case Shown::MaterialName:
      // A material is shown by its host name: the database key for the stored name, then the host
      // name for that key.
      return maps_.MatNameByKey(maps_.DBMatKeyByName(value));
    case Shown::AsStored:
      break;
  }
  return value;
}

}  // namespace axtech
