/*
 * Keeps a list view's columns and rows in memory: each row holds its cells, with cell 0 as the
 * item text, plus a selected flag, and the view keeps one hot-item index. A row may store fewer
 * cells than there are columns. Reading past a row's stored cells gives empty text, and column
 * inserts and deletes shift only the rows long enough to reach that index. An out-of-range index
 * appends on insert and fails everywhere else.
 */
#include "platform/ui/list_view.h"

namespace platform::ui {

int ListView::InsertColumn(int index, const std::string& header, ColumnFormat format, int width) {
  // Any index outside 0..count, including -1, appends: with 3 columns, index 7 becomes 3, and that
  // index is returned.
  if (index < 0 || index > GetColumnCount()) index = GetColumnCount();
  columns_.insert(columns_.begin() + index, ListColumn{header, width, format});
  // Only rows whose cells reach past the index get an empty cell, so shorter rows stay short and
  // every later cell keeps its column.
  for (Row& row : rows_)
    if (static_cast<int>(row.cells.size()) > index) row.cells.insert(row.cells.begin() + index, "");
  return index;
}

bool ListView::DeleteColumn(int index) {
  if (index < 0 || index >= GetColumnCount()) return false;
  columns_.erase(columns_.begin() + index);
  // A row too short to reach the index has nothing at that column, so it is left as it is.
  for (Row& row : rows_)
    if (static_cast<int>(row.cells.size()) > index) row.cells.erase(row.cells.begin() + index);
  return true;
}

const ListColumn* ListView::GetColumn(int index) const {
  // Out of range gives nullptr, so callers must check before they dereference.
  return index >= 0 && index < GetColumnCount() ? &columns_[index] : nullptr;
}

int ListView::InsertItem(int index, const std::string& text) {
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  // A new row holds only its item text and starts unselected.
  rows_.insert(rows_.begin() + index, Row{{text}, false});
  return index;
}

bool ListView::SetItemText(int row, int column, const std::string& text) {
  // The item text (column 0) exists without columns; a sub-item needs its column.
  if (!Valid(row) || column < 0 || (column > 0 && column >= GetColumnCount())) return false;
  auto& cells = rows_[row].cells;
  // Grows the row with empty cells: setting column 3 on a row of one cell gives four cells, the
  // middle two empty.
  if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
  cells[column] = text;
  return true;
}

std::string ListView::GetItemText(int row, int column) const {
  if (!Valid(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size())) return "";
  return rows_[row].cells[column];
}

bool ListView::DeleteItem(int row) {
  if (!Valid(row)) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

void ListView::DeleteAllItems() {
  rows_.clear();
  // Clearing the rows also clears the hot item, since no row is left for it to name.
  hot_ = -1;
}

int ListView::SetHotItem(int row) {
  // Stored without a range check; -1 means no hot item.
  const int previous = hot_;
  hot_ = row;
  return previous;
}

bool ListView::SetSelected(int row, bool selected) {
  if (!Valid(row)) return false;
  rows_[row].selected = selected;
  return true;
}

bool ListView::IsSelected(int row) const { return Valid(row) && rows_[row].selected; }

int ListView::GetNextSelectedItem(int after) const {
  // The scan starts after `after`, and -1 or anything below it starts at row 0. With rows 1 and 4
  // selected, -1 gives 1, 1 gives 4, and 4 gives -1.
  for (int row = after < -1 ? 0 : after + 1; row < GetItemCount(); ++row)
    if (rows_[row].selected) return row;
  return -1;
}

}  // namespace platform::ui
