// Ona_Dlg: the technology list, the cuts list and a click on a technology.
#include "cut_number.h"
#include "ona_dialog_template.h"
#include "ona_dlg.h"
#include "platform/db/recordset.h"
#include "platform/strings.h"

using namespace ona_ids;
using platform::db::Recordset;
using TC = TechnologyColumns;

namespace {

constexpr int kCutsShown = 10;
// The buffer the clicked row's cut name is read into.
constexpr std::size_t kCutNameBuffer = 4095;

}  // namespace

void Ona_Dlg::FillTechnologyList() {
  m_sSQL.clear();
  m_db.BuildSQL(m_sTable, m_sSQL, true, "", m_whereList, Column(TC::kNumberOfCuts));
  Recordset recordset(m_db.GetDatabase());
  recordset.Open(m_sSQL);
  auto& technologies = List(kTechnologyList);
  technologies.DeleteAllItems();
  for (int rows = 0; !recordset.IsEOF(); recordset.MoveNext(), ++rows) {
    const int n = platform::LeadingInt(recordset.GetFieldValue(Column(TC::kNumberOfCuts)));
    technologies.InsertItem(rows, "");
    technologies.SetItemText(rows, 0, recordset.GetFieldValue(Column(TC::kTechnologyName)));
    // The name of the last cut; a count outside the twenty cut groups names no cut.
    const bool cutExists = n >= 1 && n <= TC::kCutGroups;
    technologies.SetItemText(rows, 1, cutExists ? recordset.GetFieldValue(m_columns.CutColumn(TC::kPowerCut, n)) : "");
    technologies.SetItemText(rows, 2, ToUnit(recordset.GetFieldValue(Column(TC::kHeight)), 1, 4));
    technologies.SetItemText(rows, 3, recordset.GetFieldValue(Column(TC::kPrecision)));
    technologies.SetItemText(rows, 4, recordset.GetFieldValue(Column(TC::kFindRA)));
    technologies.SetItemText(rows, 5, ToUnit(recordset.GetFieldValue(Column(TC::kAverageSpeed)), 3, 3));
  }
  recordset.Close();
  // The technology with the most cuts is shown by default; FillCutsList shows it and sets
  // fields 2001 and 2008 from the same row.
  if (!FillCutsList("", 0)) {
    SetDlgItemText(kNumberOfCuts, "");
    SetDlgItemText(kTechnologyName, "");
  }
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  technologies.SetHotItem(technologies.GetItemCount() - 1);
}

bool Ona_Dlg::FillCutsList(const std::string& technology, int numberOfCuts) {
  const Selection selection = CurrentSelection();
  if (selection.trimcut.empty()) return false;
  SetWhere(selection, kTrimcutLevel);
  if (!technology.empty()) {
    m_whereList.push_back(
        WhereEntry(Column(TC::kNumberOfCuts), platform::Format("%d", numberOfCuts), ValueKind::Number));
    m_whereList.push_back(WhereEntry(Column(TC::kTechnologyName),
                                     List(kTechnologyList).GetItemText(m_nClickedRow, 0), ValueKind::Text));
  }
  m_sSQL.clear();
  m_db.BuildSQL(m_sTable, m_sSQL, true, "", m_whereList, Column(TC::kNumberOfCuts));
  Recordset recordset(m_db.GetDatabase());
  recordset.Open(m_sSQL);
  auto& cuts = List(kCutsList);
  cuts.DeleteAllItems();
  m_powerList.clear();
  m_shown.reset();
  std::optional<HandOverInput> last;
  for (; !recordset.IsEOF(); recordset.MoveNext()) {
    HandOverInput row;
    row.cuts = platform::Format("%d", platform::LeadingInt(recordset.GetFieldValue(Column(TC::kNumberOfCuts))));
    row.technologyName = recordset.GetFieldValue(Column(TC::kTechnologyName));
    for (int cut = 1; cut <= TC::kCutGroups; ++cut) {
      row.offsets.push_back(ToUnit(recordset.GetFieldValue(m_columns.CutColumn(TC::kOffsetCut, cut)), 3, 5));
      row.powerList.push_back(recordset.GetFieldValue(m_columns.CutColumn(TC::kPowerCut, cut)));
    }
    // The feed rate is handed over for a technology the user clicked, not for the default one.
    if (!technology.empty()) row.chosenFeedRate = ToUnit(recordset.GetFieldValue(Column(TC::kAverageSpeed)), 3, 3);
    cuts.InsertItem(0, "");
    for (int cut = 1; cut <= kCutsShown; ++cut) cuts.SetItemText(0, cut - 1, row.offsets[cut - 1]);
    last = std::move(row);
  }
  if (!last) {
    // Nothing of an earlier technology may stay beside the name of this one.
    SetDlgItemText(kNumberOfCuts, "");
    return false;
  }
  m_powerList.assign(last->powerList.begin(), last->powerList.begin() + kCutsShown);
  SetDlgItemText(kNumberOfCuts, last->cuts);
  SetDlgItemText(kTechnologyName, last->technologyName);
  last->height = Combo(kThickness).GetWindowText();
  last->materialKey = m_maps.MatKeyByName(Combo(kMaterial).GetWindowText());
  last->wireDiameter = Combo(kWireDiameter).GetWindowText();
  last->wireTypeKey = m_maps.WirKeyByName(Combo(kWireType).GetWindowText());
  last->flushing = Combo(kFlushing).GetWindowText();
  last->trimcutTech = Combo(kTrimcut).GetWindowText();
  if (IsCompleteTechnology(*last)) m_shown = std::move(last);
  return true;
}

void Ona_Dlg::OnTechnologyClick(const platform::ui::ListClick& click) {
  m_nClickedRow = click.row;
  m_nClickedColumn = click.column;
  if (m_nClickedColumn < 0 || m_nClickedRow == -1) return;
  auto& technologies = List(kTechnologyList);
  const std::string lastCut = technologies.GetItemText(m_nClickedRow, 1).substr(0, kCutNameBuffer);
  if (!FillCutsList(lastCut, platform::LeadingInt(CutNumberOf(lastCut)) + 1))
    SetDlgItemText(kTechnologyName, technologies.GetItemText(m_nClickedRow, 0));
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  technologies.SetHotItem(m_nClickedRow);
}
