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
  int rows = 0;
  int n = 1;
  std::string lastName;
  for (; !recordset.IsEOF(); recordset.MoveNext(), ++rows) {
    n = platform::LeadingInt(recordset.GetFieldValue(Column(TC::kNumberOfCuts)));
    lastName = recordset.GetFieldValue(Column(TC::kTechnologyName));
    technologies.InsertItem(rows, "");
    technologies.SetItemText(rows, 0, lastName);
    // The name of the last cut; a count outside the twenty cut groups names no cut.
    const bool cutExists = n >= 1 && n <= TC::kCutGroups;
    technologies.SetItemText(rows, 1, cutExists ? recordset.GetFieldValue(m_columns.CutColumn(TC::kPowerCut, n)) : "");
    technologies.SetItemText(rows, 2, ToUnit(recordset.GetFieldValue(Column(TC::kHeight)), 1, 4));
    technologies.SetItemText(rows, 3, recordset.GetFieldValue(Column(TC::kPrecision)));
    technologies.SetItemText(rows, 4, recordset.GetFieldValue(Column(TC::kFindRA)));
    technologies.SetItemText(rows, 5, ToUnit(recordset.GetFieldValue(Column(TC::kAverageSpeed)), 3, 3));
  }
  SetDlgItemText(kNumberOfCuts, platform::Format("%d", rows > 0 ? n : 1));
  SetDlgItemText(kTechnologyName, lastName);
  recordset.Close();
  FillCutsList("", 0);
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  technologies.SetHotItem(technologies.GetItemCount() - 1);
}

void Ona_Dlg::FillCutsList(const std::string& technology, int numberOfCuts) {
  const Selection selection = CurrentSelection();
  if (selection.trimcut.empty()) return;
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
  if (!technology.empty() && !recordset.IsEOF())
    SetDlgItemText(kNumberOfCuts, recordset.GetFieldValue(Column(TC::kNumberOfCuts)));
  for (; !recordset.IsEOF(); recordset.MoveNext()) {
    m_powerList.clear();
    cuts.InsertItem(0, "");
    for (int cut = 1; cut <= kCutsShown; ++cut) {
      cuts.SetItemText(0, cut - 1, ToUnit(recordset.GetFieldValue(m_columns.CutColumn(TC::kOffsetCut, cut)), 3, 5));
      m_powerList.push_back(recordset.GetFieldValue(m_columns.CutColumn(TC::kPowerCut, cut)));
    }
  }
}

void Ona_Dlg::OnTechnologyClick(const platform::ui::ListClick& click) {
  m_nClickedRow = click.row;
  m_nClickedColumn = click.column;
  if (m_nClickedColumn < 0 || m_nClickedRow == -1) return;
  auto& technologies = List(kTechnologyList);
  const std::string lastCut = technologies.GetItemText(m_nClickedRow, 1).substr(0, kCutNameBuffer);
  FillCutsList(lastCut, platform::LeadingInt(CutNumberOf(lastCut)) + 1);
  SetDlgItemText(kTechnologyName, technologies.GetItemText(m_nClickedRow, 0));
  m_sChosenFeedRate = technologies.GetItemText(m_nClickedRow, 5);
  technologies.SetExtendedStyle(technologies.GetExtendedStyle() | platform::ui::kFullRowSelect);
  technologies.SetHotItem(m_nClickedRow);
}
