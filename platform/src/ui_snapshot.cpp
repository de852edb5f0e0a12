// Snapshots of a dialog: every control's state as readable lines and as JSON.
#include <sstream>

#include "platform/json_text.h"
#include "platform/ui/dialog.h"

namespace platform::ui {
namespace {

std::string Quoted(const std::string& text) { return JsonQuoted(text); }

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string EventText(const UserEvent& event) {
  std::string text = event.kind;
  if (event.kind == "wait-query") return text + " " + std::to_string(event.index);
  if (event.kind == "enter" || event.kind == "escape" || event.kind == "close" || event.kind == "snapshot")
    return text;
  text += " " + std::to_string(event.control);
  if (event.kind == "select" || event.kind == "type") text += " " + Quoted(event.text);
  if (event.kind == "select-index") text += " " + std::to_string(event.index);
  if (event.kind == "click-cell") text += " " + std::to_string(event.index) + " " + std::to_string(event.column);
  return text;
}

std::vector<std::string> RowCells(const ListView& list, int row) {
  const int columns = list.GetColumnCount() > 0 ? list.GetColumnCount() : 1;
  std::vector<std::string> cells;
  for (int column = 0; column < columns; ++column) cells.push_back(list.GetItemText(row, column));
  return cells;
}

std::vector<int> SelectedRows(const ListView& list) {
  std::vector<int> rows;
  for (int row = list.GetNextSelectedItem(); row != -1; row = list.GetNextSelectedItem(row)) rows.push_back(row);
  return rows;
}

template <class Items, class Write>
std::string JsonArray(const Items& items, Write write) {
  std::string out = "[";
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + write(item);
  return out + "]";
}

std::string ControlJson(const Control& control) {
  std::string out = "{\"id\":" + std::to_string(control.GetDlgCtrlID()) + ",\"kind\":\"" +
                    KindName(control.Kind()) + "\",\"text\":" + Quoted(control.GetWindowText()) +
                    ",\"enabled\":" + Bool(control.IsWindowEnabled()) +
                    ",\"visible\":" + Bool(control.IsWindowVisible());
  if (auto* combo = dynamic_cast<const ComboBox*>(&control)) {
    std::vector<int> indexes;
    bool anyData = false;
    for (int i = 0; i < combo->GetCount(); ++i) {
      indexes.push_back(i);
      anyData = anyData || combo->GetItemData(i) != 0;
    }
    out += ",\"entries\":" + JsonArray(indexes, [&](int i) { return Quoted(combo->GetLBText(i)); });
    out += ",\"selection\":" + std::to_string(combo->GetCurSel());
    if (anyData)
      out += ",\"data\":" + JsonArray(indexes, [&](int i) { return std::to_string(combo->GetItemData(i)); });
  } else if (auto* list = dynamic_cast<const ListView*>(&control)) {
    std::vector<int> columns, rows;
    for (int i = 0; i < list->GetColumnCount(); ++i) columns.push_back(i);
    for (int i = 0; i < list->GetItemCount(); ++i) rows.push_back(i);
    out += ",\"columns\":" + JsonArray(columns, [&](int i) {
             return "{\"header\":" + Quoted(list->GetColumn(i)->header) +
                    ",\"width\":" + std::to_string(list->GetColumn(i)->width) + "}";
           });
    out += ",\"rows\":" + JsonArray(rows, [&](int row) {
             return JsonArray(RowCells(*list, row), [](const std::string& cell) { return Quoted(cell); });
           });
    out += ",\"selected\":" + JsonArray(SelectedRows(*list), [](int row) { return std::to_string(row); });
    out += ",\"hot_item\":" + std::to_string(list->GetHotItem());
    out += std::string(",\"full_row_select\":") + Bool(list->GetExtendedStyle() & kFullRowSelect);
  } else if (auto* button = dynamic_cast<const Button*>(&control)) {
    if (control.Kind() != ControlKind::PushButton) out += ",\"checked\":" + std::to_string(button->GetCheck());
    if (button->IsDefault()) out += ",\"default\":true";
    out += std::string(",\"pushed\":") + Bool(button->GetState());
    if (button->GetButtonStyle() != 0) out += ",\"button_style\":" + std::to_string(button->GetButtonStyle());
  } else if (auto* edit = dynamic_cast<const Edit*>(&control)) {
    out += std::string(",\"read_only\":") + Bool(edit->IsReadOnly());
  } else if (auto* bar = dynamic_cast<const ProgressBar*>(&control)) {
    out += ",\"position\":" + std::to_string(bar->GetPos()) + ",\"range\":[" + std::to_string(bar->GetRangeLow()) +
           "," + std::to_string(bar->GetRangeHigh()) + "]";
  } else if (auto* picture = dynamic_cast<const StaticText*>(&control); picture && picture->GetBitmap() != 0) {
    out += ",\"bitmap\":" + std::to_string(picture->GetBitmap());
  }
  return out + "}";
}

void ControlLine(std::ostringstream& out, const Control& control) {
  out << "  " << KindName(control.Kind()) << " " << control.GetDlgCtrlID() << " \"" << control.GetWindowText() << "\"";
  if (!control.IsWindowEnabled()) out << " disabled";
  if (!control.IsWindowVisible()) out << " hidden";
  if (auto* combo = dynamic_cast<const ComboBox*>(&control)) {
    out << " selection " << combo->GetCurSel() << " entries";
    for (int i = 0; i < combo->GetCount(); ++i) out << (i ? ", \"" : " \"") << combo->GetLBText(i) << "\"";
  } else if (auto* list = dynamic_cast<const ListView*>(&control)) {
    out << " hot " << list->GetHotItem() << " selected";
    for (int row : SelectedRows(*list)) out << " " << row;
    out << " columns";
    for (int i = 0; i < list->GetColumnCount(); ++i) out << (i ? " | " : " ") << list->GetColumn(i)->header;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      out << "\n    row " << row << ":";
      const auto cells = RowCells(*list, row);
      for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? " | " : " ") << cells[i];
    }
  } else if (auto* button = dynamic_cast<const Button*>(&control)) {
    if (button->IsDefault()) out << " default";
    if (button->GetCheck() == kChecked) out << " checked";
    if (button->GetCheck() == kIndeterminate) out << " indeterminate";
    if (button->GetState()) out << " pushed";
  } else if (auto* edit = dynamic_cast<const Edit*>(&control)) {
    if (edit->IsReadOnly()) out << " read-only";
  } else if (auto* bar = dynamic_cast<const ProgressBar*>(&control)) {
    out << " position " << bar->GetPos() << " of " << bar->GetRangeLow() << " to " << bar->GetRangeHigh();
  } else if (auto* picture = dynamic_cast<const StaticText*>(&control); picture && picture->GetBitmap() != 0) {
    out << " bitmap " << picture->GetBitmap();
  }
  out << "\n";
}

}  // namespace

std::string Dialog::SnapshotJson() const {
  std::string out = "{\"dialog\":" + std::to_string(design_.id) + ",\"caption\":" + Quoted(caption_) +
                    ",\"moment\":\"" + (HasEnded() ? "closed" : "open") + "\"" +
                    ",\"result\":" + (result_ ? std::to_string(*result_) : "null") +
                    ",\"events_ran_out\":" + Bool(eventsRanOut_);
  out += ",\"rect\":[" + std::to_string(rect_.left) + "," + std::to_string(rect_.top) + "," +
         std::to_string(rect_.right) + "," + std::to_string(rect_.bottom) + "]";
  out += ",\"icon\":" + std::to_string(icon_) + ",\"focus\":" + std::to_string(focus_);
  out += ",\"controls\":" + JsonArray(controls_, [](const auto& control) { return ControlJson(*control); });
  out += ",\"ignored_events\":" + JsonArray(ignored_, [](const IgnoredEvent& ignored) {
           return "{\"event\":" + Quoted(EventText(ignored.event)) + ",\"reason\":" + Quoted(ignored.reason) + "}";
         });
  return out + SnapshotExtraJson() + "}";
}

std::string Dialog::SnapshotText() const {
  std::ostringstream out;
  out << "dialog " << design_.id << " \"" << caption_ << "\"";
  if (result_) out << " result " << *result_;
  if (eventsRanOut_) out << " (events ran out)";
  out << "\n  rect " << rect_.left << " " << rect_.top << " " << rect_.right << " " << rect_.bottom << ", icon "
      << icon_ << ", focus " << focus_ << "\n";
  for (const auto& control : controls_) ControlLine(out, *control);
  for (const IgnoredEvent& ignored : ignored_) out << "  ignored: " << EventText(ignored.event) << " (" << ignored.reason << ")\n";
  return out.str();
}

}  // namespace platform::ui
