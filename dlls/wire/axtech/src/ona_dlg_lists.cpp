// Ona_Dlg: the technology list, the cuts list and a click on a technology.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cut_number.h"
#include "ona_dlg.h"
#include "ona_dlg_ids.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/strings.h"

namespace axtech {

using platform::db::Recordset;
using TC = TechnologyColumns;

namespace {

constexpr int kCutsShown = 10;

// A stored key as the host's lists hold keys: a whole number, else nothing.
std::optional<int> StoredKey(const std::string& text) {
  const std::string trimmed = platform::TrimWhiteSpace(text);
  if (!platform::db::IsSqlNumber(trimmed)) return std::nullopt;
  const double value = std::strtod(trimmed.c_str(), nullptr);
  if (value != std::floor(value) || std::fabs(value) > 2147483647.0) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

Ona_Dlg::FieldPositions::FieldPositions(const Recordset& rows, const TechnologyColumns& columns)
    : columns_(columns), positions_(columns.size(), -1) {
  std::unordered_map<std::string, int> byName;
  for (int field = 0; field < rows.GetFieldCount(); ++field) byName.emplace(platform::ToLower(rows.GetFieldName(field)), field);
  for (std::size_t column = 0; column < columns.size(); ++column)
    if (const auto found = byName.find(platform::ToLower(columns[column])); found != byName.end())
      positions_[column] = found->second;
}

std::string Ona_Dlg::FieldPositions::Value(const Recordset& row, std::size_t column) const {
  // A column the table lacks fails as the record set reports it.
  return positions_[column] >= 0 ? row.GetFieldValue(positions_[column]) : row.GetFieldValue(columns_[column]);
}

Ona_Dlg::ListedTechnology Ona_Dlg::ReadListedTechnology(const Recordset& row, const FieldPositions& fields) const {
  ListedTechnology technology;
  const auto field = [&](std::size_t position) { return fields.Value(row, position); };
  technology.name = field(TC::kTechnologyName);
  technology.cuts = platform::LeadingInt(field(TC::kNumberOfCuts));
  // The name of the last cut; a count outside the twenty cut groups names no cut.
  if (technology.cuts >= 1 && technology.cuts <= TC::kCutGroups)
    technology.lastCutName = field(TC::CutPosition(TC::kPowerCut, technology.cuts));
  technology.materialName = field(TC::kMaterialName);
  technology.materialKey = field(TC::kMaterialKey);
  technology.wireLabel = field(TC::kWireTypeName);
  technology.wireTypeKey = field(TC::kWireTypeKey);
  technology.wireDiameter = field(TC::kWireDiameter);
  technology.height = field(TC::kHeight);
  technology.pressure = field(TC::kPressure);
  technology.trim = field(TC::kTrim);
  technology.averageSpeed = field(TC::kAverageSpeed);
  technology.precision = field(TC::kPrecision);
  technology.findRA = field(TC::kFindRA);
  // Only what is shown or handed over, since a group may hold tens of thousands of rows: the
  // cuts list shows ten offsets, OK hands over the offsets and cut names of the row's own cuts.
  const int cuts = std::clamp(technology.cuts, 0, static_cast<int>(TC::kCutGroups));
  for (int cut = 1; cut <= TC::kCutGroups; ++cut) {
    technology.offsets.push_back(cut <= std::max(cuts, kCutsShown) ? ToUnit(field(TC::CutPosition(TC::kOffsetCut, cut)), 3, 5)
                                                                   : std::string());
    technology.powerList.push_back(cut <= cuts ? field(TC::CutPosition(TC::kPowerCut, cut)) : std::string());
  }
  return technology;
}

void Ona_Dlg::FillTechnologyList() {
  sql_.clear();
  database_.BuildSQL(table_, sql_, true, "", whereList_, Column(TC::kNumberOfCuts));
  Recordset recordset(database_.GetDatabase());
  recordset.Open(sql_);
  auto& technologies = List(ids::kTechnologyList);
  technologies.DeleteAllItems();
  technologies_.clear();
  const FieldPositions fields(recordset, columns_);
  for (int rows = 0; !recordset.IsEOF(); recordset.MoveNext(), ++rows) {
    const ListedTechnology& technology = technologies_.emplace_back(ReadListedTechnology(recordset, fields));
    technologies.InsertItem(rows, "");
    technologies.SetItemText(rows, 0, technology.name);
    technologies.SetItemText(rows, 1, technology.lastCutName);
    technologies.SetItemText(rows, 2, ToUnit(technology.height, 1, 4));
    technologies.SetItemText(rows, 3, technology.precision);
    technologies.SetItemText(rows, 4, technology.findRA);
    technologies.SetItemText(rows, 5, ToUnit(technology.averageSpeed, 3, 3));
  }
  recordset.Close();

  // The cuts list holds one row per technology, the last one (the most cuts) on top. Filled
  // from the bottom up, so that no row is ever inserted ahead of the others.
  List(ids::kCutsList).DeleteAllItems();
  for (std::size_t row = technologies_.size(); row-- > 0;) AppendCutsRow(technologies_[row]);
  // The technology with the most cuts is shown by default, without a feed rate of its own.
  if (!technologies_.empty()) {
    ShowTechnology(technologies_.size() - 1, false);
  } else {
    SetDlgItemText(ids::kNumberOfCuts, "");
    SetDlgItemText(ids::kTechnologyName, "");
  }
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  technologies.SetHotItem(technologies.GetItemCount() - 1);
}

void Ona_Dlg::AppendCutsRow(const ListedTechnology& technology) {
  auto& cuts = List(ids::kCutsList);
  const int at = cuts.InsertItem(cuts.GetItemCount(), "");
  for (int cut = 1; cut <= kCutsShown; ++cut) cuts.SetItemText(at, cut - 1, technology.offsets[cut - 1]);
}

void Ona_Dlg::ShowTechnology(std::size_t row, bool clicked) {
  const ListedTechnology& technology = technologies_[row];
  SetDlgItemText(ids::kNumberOfCuts, platform::Format("%d", technology.cuts));
  SetDlgItemText(ids::kTechnologyName, technology.name);
  HandOverValues values = HandOverOf(technology, clicked);
  if (IsCompleteTechnology(values)) shown_ = std::move(values);
  else shown_.reset();
}

HandOverValues Ona_Dlg::HandOverOf(const ListedTechnology& technology, bool clicked) const {
  HandOverValues values;
  values.cuts = platform::Format("%d", technology.cuts);
  values.height = ToUnit(technology.height, 1, 4);
  values.materialKey = MaterialKeyOf(technology);
  values.wireDiameter = ToUnit(technology.wireDiameter, 2, 3);
  values.wireTypeKey = WireTypeKeyOf(technology);
  values.flushing = technology.pressure;
  values.trimcutTech = technology.trim;
  values.offsets = technology.offsets;
  values.powerList = technology.powerList;
  values.technologyName = technology.name;
  // The feed rate is handed over for a technology the user clicked, not for the default one.
  if (clicked) values.chosenFeedRate = ToUnit(technology.averageSpeed, 3, 3);
  return values;
}

int Ona_Dlg::MaterialKeyOf(const ListedTechnology& technology) const {
  const auto key = StoredKey(technology.materialKey);
  if (key && maps_.MatMap.count(*key)) return *key;
  return maps_.MatKeyByName(technology.materialName);
}

int Ona_Dlg::WireTypeKeyOf(const ListedTechnology& technology) const {
  const auto key = StoredKey(technology.wireTypeKey);
  if (key && maps_.WirMap.count(*key)) return *key;
  return maps_.WirKeyByLabelAndDiameter(technology.wireLabel, technology.wireDiameter);
}

void Ona_Dlg::OnTechnologyClick(const platform::ui::ListClick& click) {
  clickedRow_ = click.row;
  clickedColumn_ = click.column;
  if (clickedColumn_ < 0 || clickedRow_ < 0) return;
  const auto row = static_cast<std::size_t>(clickedRow_);
  if (row >= technologies_.size()) return;
  // The clicked row itself, whatever other rows share its name and number of cuts.
  List(ids::kCutsList).DeleteAllItems();
  AppendCutsRow(technologies_[row]);
  ShowTechnology(row, true);
  auto& technologies = List(ids::kTechnologyList);
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  for (int other = technologies.GetNextSelectedItem(); other >= 0; other = technologies.GetNextSelectedItem(other))
    if (other != clickedRow_) technologies.SetSelected(other, false);
  technologies.SetSelected(clickedRow_, true);
  technologies.SetHotItem(clickedRow_);
}

}  // namespace axtech
