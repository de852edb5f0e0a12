// Ona_Dlg: creation, the dialog start up to the start selection, and the end.
#include "ona_dlg.h"

#include "dialog_messages.h"
#include "hostapi/calls.h"
#include "ona_dialog_template.h"
#include "ona_dlg_ids.h"
#include "platform/db/recordset.h"
#include "unit_text.h"

namespace axtech {

namespace ui = platform::ui;

namespace {

// Pairs a control with the host message that gives its translated text.
struct ItemText {
  int id;
  MessageText text;
};

constexpr ItemText kItemTexts[] = {
    {ids::kOk, {777, "*OK"}},
    {ids::kCancel, {4500, "*Cancel"}},
    {ids::kMachineLabel, {1642, "*Machine"}},
    {ids::kThicknessLabel, {1661, "*Thickness"}},
    {ids::kMaterialLabel, {5159, "*Material"}},
    {ids::kWireDiameterLabel, {5160, "*Wire diameter"}},
    {ids::kWireTypeLabel, {5201, "*Wire type"}},
    {ids::kFlushingLabel, {5202, "*Flushing"}},
    {ids::kTrimcutLabel, {5203, "*Trim Cut Technology"}},
    {ids::kTechnologyLabel, {4802, "*Technology"}},
    {ids::kCutsLabel, {5158, "*No. Of Cuts"}},
    {ids::kVersionLabel, {5141, "*Version"}},
};

struct ColumnText {
  MessageText header;
  int width;
};

// Headers and widths of the technology list's columns, inserted left to right in this order.
constexpr ColumnText kTechnologyColumns[] = {
    {{5204, "*Tech File"}, 150}, {{5205, "*Criterion"}, 90}, {{1661, "*Thickness"}, 70},
    {{5206, "*Precision"}, 70},  {{5207, "*VDI"}, 70},       {{4399, "*Feedrate"}, 70},
};

// The window title set at start, which replaces the template's title.
constexpr MessageText kTitle{5200, "*Select ONA AF Technology"};
constexpr MessageText kCutHeader{3915, "*Cut %s"};
constexpr int kCutColumns = 10;
constexpr int kCutColumnWidth = 54;
constexpr std::size_t kHeaderBuffer = 4096;
// The host has no message of its own for a missing database file name.
constexpr const char* kNoDatabaseFileName =
    "No technology database file is named: the host global $_ONA_DBFileName is empty.";

// The translated header with its %s replaced by the number. The translation is data, so it is
// never used as a format of its own.
std::string CutHeader(const std::string& pattern, int number) {
  // Only the first "%s" is replaced: "*Cut %s" with 3 gives "*Cut 3"; the result is cut to
  // kHeaderBuffer - 1 characters.
  std::string header = pattern;
  if (const auto at = header.find("%s"); at != std::string::npos) header.replace(at, 2, std::to_string(number));
  return header.substr(0, kHeaderBuffer - 1);
}

}  // namespace

Ona_Dlg::Ona_Dlg(const void* parentWindow) : Dialog(OnaDialogTemplate(), parentWindow) {
  // One handler per cascade level, each run through Guarded so that a database error is shown
  // instead of escaping the handler.
  for (std::size_t level = 0; level < ona_cascade::kLevelCount; ++level)
    MapSelChange(ona_cascade::kLevels[level].listId, [this, level] { Guarded([&] { OnSelChange(level); }); });
  MapListClick(ids::kTechnologyList,
               [this](const ui::ListClick& click) { Guarded([&] { OnTechnologyClick(click); }); });
  // The handlers are mapped before Create, since the initialisation it runs already fills the
  // lists.
  Create();
}

Ona_Dlg::~Ona_Dlg() {
  database_.CloseDB();
  database_.RepairCompactDB(dbPath_);
}

bool Ona_Dlg::OnInitDialog() {
  PlaceDialog();
  unitsFactor_ = host::Units();
  SetTexts();
  SetIcon(ids::kIconAndBitmap);
  // Placed at 340,40 with a size of 220 by 110, written as differences of corners.
  ui::ControlTemplate picture{ids::kPicture, ui::ControlKind::Picture, "my static", 340, 40, 560 - 340, 150 - 40, 0, true};
  Item<ui::StaticText>(CreateControl(picture).GetDlgCtrlID()).SetBitmap(ids::kIconAndBitmap);
  InsertListColumns();
  // Runs before any of the early returns below, so every way out already knows the block to report
  // to.
  ReadStartArguments();

  postDataFolder_ = ReadHostGlobalText("$_USER_DATA_POST_DATA");
  // Without a post-data folder no database path can be made, so no technology can match.
  if (postDataFolder_.empty()) {
    ShowNoMatchingTechnology();
    return true;
  }
  dbSubPath_ = ReadHostGlobalText("$_ONA_DB_DataSubPath");
  dbFileName_ = ReadHostGlobalText("$_ONA_DBFileName");
  if (dbFileName_.empty()) {
    ShowDatabaseMessage(kNoDatabaseFileName);
    return true;
  }
  // The post-data folder is joined with no separator of its own, so it must end in one: "P\" +
  // "db" + "\" + "t.mdb" gives "P\db\t.mdb".
  dbPath_ = postDataFolder_ + dbSubPath_ + "\\" + dbFileName_;
  if (!database_.OpenDB(dbPath_)) {
    ShowDatabaseFailure(database_.LastFailure());
    return true;
  }
  try {
    // The version is the first query on the database, so a failure here stops before any list is
    // filled.
    SetDlgItemText(ids::kVersion, QueryVersion());
  } catch (const platform::db::DbException& error) {
    ShowDatabaseFailure(error);
    return true;
  }
  FillStartSelection();
  return true;
}

void Ona_Dlg::PlaceDialog() {
  const auto host = WindowRectOf(host::Window(1));
  if (!host) return;
  const platform::ScreenRect dialog = GetWindowRect();
  // The dialog's corner goes to half the host's width and a third of its height, taken as sizes
  // and not added to the host's own corner; only the dialog's size is kept.
  const int x = (host->right - host->left) / 2;
  const int y = (host->bottom - host->top) / 3;
  MoveWindow({x, y, x + (dialog.right - dialog.left), y + (dialog.bottom - dialog.top)});
}

void Ona_Dlg::SetTexts() {
  SetWindowText(kTitle.Translated());
  for (const auto& item : kItemTexts) SetDlgItemText(item.id, item.text.Translated());
}

void Ona_Dlg::InsertListColumns() {
  ui::ListView& technologies = List(ids::kTechnologyList);
  int column = 0;
  for (const auto& text : kTechnologyColumns)
    technologies.InsertColumn(column++, text.header.Translated(), ui::ColumnFormat::Left, text.width);
  ui::ListView& cuts = List(ids::kCutsList);
  for (int i = 0; i < kCutColumns; ++i)
    cuts.InsertColumn(i, CutHeader(kCutHeader.Translated(), i + 1), ui::ColumnFormat::Left, kCutColumnWidth);
}

std::string Ona_Dlg::QueryVersion() {
  // sql_ is shared by the dialog's queries, so it is emptied before this one is built.
  sql_.clear();
  database_.BuildSQL(table_, sql_, true, Column(TechnologyColumns::kVersion), {}, "");
  platform::db::Recordset recordset(database_.GetDatabase());
  recordset.Open(sql_);
  // No row gives an empty version text.
  return recordset.IsEOF() ? std::string() : recordset.GetFieldValue(0);
}

void Ona_Dlg::Guarded(const std::function<void()>& action) {
  try {
    // Only database errors are caught; anything else goes on to the caller.
    action();
  } catch (const platform::db::DbException& error) {
    ShowDatabaseFailure(error);
  }
}

std::string Ona_Dlg::ToUnit(const std::string& value, int metricDecimals, int otherDecimals) const {
  // The number of decimals follows the units factor: either the metric count or the other one.
  return ToUnitText(value, DecimalsFor(unitsFactor_, metricDecimals, otherDecimals), unitsFactor_);
}

}  // namespace axtech
