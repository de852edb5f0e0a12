// Snapshots of a dialog: every control's state as JSON.
#include "platform/json_text.h"
#include "platform/ui/dialog.h"

namespace platform::ui {
namespace {

std::string Quoted(const std::string& text) { return JsonQuoted(text); }

const char* Bool(bool value) { return value ? "true" : "false"; }

// The event as a host script line would queue it.
std::string EventText(const UserEvent& event) {
  // The kind's table entry gives both the word and which fields follow it, so each kind prints
  // only its own arguments.
  const EventKindEntry entry = EntryOf(event.kind);
  std::string text(entry.word);
  switch (entry.arguments) {
    case EventArguments::None: return text;
    case EventArguments::Step: return text + " " + std::to_string(event.index);
    case EventArguments::Control: return text + " " + std::to_string(event.control);
    // Numbers are written bare; only the text goes through JsonQuoted.
    case EventArguments::ControlAndText: return text + " " + std::to_string(event.control) + " " + Quoted(event.text);
    case EventArguments::ControlAndIndex:
      return text + " " + std::to_string(event.control) + " " + std::to_string(event.index);
    case EventArguments::ControlRowAndColumn:
      return text + " " + std::to_string(event.control) + " " + std::to_string(event.index) + " " +
             std::to_string(event.column);
  }
  // Reached only for an arguments value outside the cases listed above.
  return text;
}

std::vector<std::string> RowCells(const ListView& list, int row) {
  // A list with no columns still has its item text, so one cell is written; this matches
  // SetItemText accepting column 0 when there are no columns.
  const int columns = list.GetColumnCount() > 0 ? list.GetColumnCount() : 1;
  std::vector<std::string> cells;
  // GetItemText answers empty text for cells a row does not store, so every row gets as many cells
  // as the column count.
  for (int column = 0; column < columns; ++column) cells.push_back(list.GetItemText(row, column));
  return cells;
}

std::vector<int> SelectedRows(const ListView& list) {
  std::vector<int> rows;
  // Walks GetNextSelectedItem from its default start until it answers -1, which gives the selected
  // rows in ascending order.
  for (int row = list.GetNextSelectedItem(); row != -1; row = list.GetNextSelectedItem(row)) rows.push_back(row);
  return rows;
}

template <class Items, class Write>
std::string JsonArray(const Items& items, Write write) {
  std::string out = "[";
  // The comma goes in once out holds more than the opening bracket, that is, before every item but
  // the first. An empty range gives "[]".
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + write(item);
  return out + "]";
}

std::string ControlJson(const Control& control) {
  std::string out = "{\"id\":" + std::to_string(control.GetDlgCtrlID()) + ",\"kind\":\"" +
                    KindName(control.Kind()) + "\",\"text\":" + Quoted(control.GetWindowText()) +
                    ",\"enabled\":" + Bool(control.IsWindowEnabled()) +
                    ",\"visible\":" + Bool(control.IsWindowVisible());
  // The casts are tried in order, and only the first class that matches adds its own fields.
  if (auto* combo = dynamic_cast<const ComboBox*>(&control)) {
    std::vector<int> indexes;
    bool anyData = false;
    for (int i = 0; i < combo->GetCount(); ++i) {
      indexes.push_back(i);
      // The data array is written only when some entry has nonzero item data; when all entries are
      // zero the key is left out.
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
             // GetColumn cannot answer nullptr here, since i stays below GetColumnCount.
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
    // Push buttons get no checked field; check boxes and radio buttons get GetCheck's number.
    if (control.Kind() != ControlKind::PushButton) out += ",\"checked\":" + std::to_string(button->GetCheck());
    if (button->IsDefault()) out += ",\"default\":true";
    out += std::string(",\"pushed\":") + Bool(button->GetState());
    // The style is written only when it is nonzero.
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

}  // namespace

std::string Dialog::SnapshotJson() const {
  // The result reads null until the dialog has one, and moment switches to "closed" once HasEnded
  // holds.
  std::string out = "{\"dialog\":" + std::to_string(design_.id) + ",\"caption\":" + Quoted(caption_) +
                    ",\"moment\":\"" + (HasEnded() ? "closed" : "open") + "\"" +
                    ",\"result\":" + (result_ ? std::to_string(*result_) : "null") +
                    ",\"events_ran_out\":" + Bool(eventsRanOut_);
  out += ",\"rect\":[" + std::to_string(rect_.left) + "," + std::to_string(rect_.top) + "," +
         std::to_string(rect_.right) + "," + std::to_string(rect_.bottom) + "]";
  out += ",\"icon\":" + std::to_string(icon_) + ",\"focus\":" + std::to_string(focus_);
  // Controls are written in the order controls_ holds them.
  out += ",\"controls\":" + JsonArray(controls_, [](const auto& control) { return ControlJson(*control); });
  // Each ignored event is written back as its script line, together with the reason it was
  // ignored.
  out += ",\"ignored_events\":" + JsonArray(ignored_, [](const IgnoredEvent& ignored) {
           return "{\"event\":" + Quoted(EventText(ignored.event)) + ",\"reason\":" + Quoted(ignored.reason) + "}";
         });
  // SnapshotExtraJson is spliced in before the final brace, so a subclass's text must start with a
  // comma, as ProgressWindow's does.
  return out + SnapshotExtraJson() + "}";
}

}  // namespace platform::ui
