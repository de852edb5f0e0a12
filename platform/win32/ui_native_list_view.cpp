// A report list view of a shown dialog: the system's rows, columns, selection and hot item.
#include <algorithm>

#include "ui_native_controls.h"

namespace platform::ui {
namespace {

// Left and any value not listed map to LVCFMT_LEFT.
int FormatBits(ColumnFormat format) {
  switch (format) {
    case ColumnFormat::Right: return LVCFMT_RIGHT;
    case ColumnFormat::Center: return LVCFMT_CENTER;
    case ColumnFormat::Left: break;
  }
  return LVCFMT_LEFT;
}

// Only the justification bits are compared, so other flags set on a column do not hide Right or
// Center; anything else reads as Left.
ColumnFormat FormatOf(int bits) {
  switch (bits & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return ColumnFormat::Right;
    case LVCFMT_CENTER: return ColumnFormat::Center;
  }
  return ColumnFormat::Left;
}

}  // namespace

int NativeListView::InsertColumn(int index, const std::string& header, ColumnFormat format, int width) {
  if (!window_) return ListView::InsertColumn(index, header, format, width);
  // Without a width the system's default, as the class library leaves it.
  LVCOLUMNA column{};
  // A negative width leaves LVCF_WIDTH out of the mask, so cx is filled in but never read by the
  // system.
  column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0);
  column.fmt = FormatBits(format);
  column.cx = width;
  column.pszText = const_cast<char*>(header.c_str());
  return static_cast<int>(Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), &column));
}

bool NativeListView::DeleteColumn(int index) {
  if (!window_) return ListView::DeleteColumn(index);
  return Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index)) != FALSE;
}

int NativeListView::GetColumnCount() const {
  if (!window_) return ListView::GetColumnCount();
  // The count comes from the list view's header control; with no header the list reports 0
  // columns.
  const auto header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
  return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

const ListColumn* NativeListView::GetColumn(int index) const {
  if (!window_) return ListView::GetColumn(index);
  char header[1024] = "";
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.pszText = header;
  column.cchTextMax = sizeof header;
  // A negative index or a column the system does not have gives nullptr; header text is cut to
  // 1023 characters plus its terminator.
  if (index < 0 || !Send(LVM_GETCOLUMNA, static_cast<WPARAM>(index), &column)) return nullptr;
  // The result points into the cache shownColumns_, which grows to hold index; a later call with a
  // larger index may reallocate it, so callers copy a column before asking for the next, as MoveTo
  // does.
  if (shownColumns_.size() <= static_cast<std::size_t>(index)) shownColumns_.resize(static_cast<std::size_t>(index) + 1);
  shownColumns_[static_cast<std::size_t>(index)] = {header, column.cx, FormatOf(column.fmt)};
  return &shownColumns_[static_cast<std::size_t>(index)];
}

int NativeListView::InsertItem(int index, const std::string& text) {
  if (!window_) return ListView::InsertItem(index, text);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  // The result is what LVM_INSERTITEMA returns: the new row's index, or -1 on failure.
  return static_cast<int>(Send(LVM_INSERTITEMA, 0, &item));
}

bool NativeListView::SetItemText(int row, int column, const std::string& text) {
  if (!window_) return ListView::SetItemText(row, column, text);
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  return Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), &item) != FALSE;
}

std::string NativeListView::GetItemText(int row, int column) const {
  if (!window_) return ListView::GetItemText(row, column);
  // Rows outside the list give an empty string without any message being sent.
  if (row < 0 || row >= GetItemCount()) return "";
  // The system copies what fits; a full buffer may mean more.
  for (std::size_t size = 256;; size *= 4) {
    std::string text(size, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(size);
    const auto length = static_cast<std::size_t>(Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), &item));
    // Example: a 300-character cell returns 255 into 256 bytes, and 255 + 1 is not below 256, so
    // it is retried at 1024; there 300 + 1 < 1024 and the text is resized to 300. Sizes go 256,
    // 1024, 4096 and on up to 1 << 20, where the text is cut to size - 1.
    if (length + 1 < size || size >= (1u << 20)) {
      text.resize(std::min(length, size - 1));
      return text;
    }
  }
}

int NativeListView::GetItemCount() const {
  if (!window_) return ListView::GetItemCount();
  return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

bool NativeListView::DeleteItem(int row) {
  if (!window_) return ListView::DeleteItem(row);
  return Send(LVM_DELETEITEM, static_cast<WPARAM>(row)) != FALSE;
}

void NativeListView::DeleteAllItems() {
  if (!window_) return ListView::DeleteAllItems();
  Send(LVM_DELETEALLITEMS);
}

void NativeListView::SetExtendedStyle(unsigned style) {
  if (!window_) return ListView::SetExtendedStyle(style);
  Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}

unsigned NativeListView::GetExtendedStyle() const {
  if (!window_) return ListView::GetExtendedStyle();
  return static_cast<unsigned>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

int NativeListView::SetHotItem(int row) {
  if (!window_) return ListView::SetHotItem(row);
  return static_cast<int>(Send(LVM_SETHOTITEM, static_cast<WPARAM>(row)));
}

int NativeListView::GetHotItem() const {
  if (!window_) return ListView::GetHotItem();
  return static_cast<int>(Send(LVM_GETHOTITEM));
}

bool NativeListView::SetSelected(int row, bool selected) {
  if (!window_) return ListView::SetSelected(row, selected);
  // Row -1 would mean every row to the system.
  if (row < 0 || row >= GetItemCount()) return false;
  LVITEMA item{};
  // stateMask limits the change to the selected bit, so focus and other item states stay as they
  // were.
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), &item) != FALSE;
}

bool NativeListView::IsSelected(int row) const {
  if (!window_) return ListView::IsSelected(row);
  if (row < 0 || row >= GetItemCount()) return false;
  // LVIS_SELECTED is passed as the mask, so only that bit of the state comes back.
  return (Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

int NativeListView::GetNextSelectedItem(int after) const {
  if (!window_) return ListView::GetNextSelectedItem(after);
  // An after of -1 searches from the first row; the system answers -1 when no later row is
  // selected.
  return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(LVNI_SELECTED, 0)));
}

// Snapshots columns, cell texts, selection, extended style and hot item from the current target,
// switches window_, empties the new target, then rebuilds it in the same order.
void NativeListView::MoveTo(HWND to) {
  const Common common = ReadCommon();
  std::vector<ListColumn> columns;
  for (int i = 0; i < GetColumnCount(); ++i)
    if (const ListColumn* column = GetColumn(i)) columns.push_back(*column);
  // At least one cell per row, so each row keeps its item text even when no column could be read:
  // 3 columns give 3 cells, 0 columns give 1.
  const int cellsPerRow = std::max<int>(1, static_cast<int>(columns.size()));
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(GetItemCount()));
  std::vector<bool> selected;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < cellsPerRow; ++column) rows[row].push_back(GetItemText(static_cast<int>(row), column));
    selected.push_back(IsSelected(static_cast<int>(row)));
  }
  const unsigned extendedStyle = GetExtendedStyle();
  const int hot = GetHotItem();

  // From here every call goes to the new window, or to the base object when to is null; the target
  // is emptied first so rows and columns are not doubled.
  window_ = to;
  DeleteAllItems();
  // The loop stops when no column is left or a delete fails, so a column that will not go cannot
  // keep it running.
  while (GetColumnCount() > 0 && DeleteColumn(0)) {
  }
  SetExtendedStyle(extendedStyle);
  for (std::size_t i = 0; i < columns.size(); ++i)
    InsertColumn(static_cast<int>(i), columns[i].header, columns[i].format, columns[i].width);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const int index = static_cast<int>(row);
    // Column 0 goes in with the row and the other cells by SetItemText; rows are inserted in
    // order, so index matches the saved row.
    InsertItem(index, rows[row][0]);
    for (int column = 1; column < cellsPerRow; ++column) SetItemText(index, column, rows[row][column]);
    if (selected[row]) SetSelected(index, true);
  }
  // The hot item is a row index, so it is restored only after the rows exist.
  SetHotItem(hot);
  WriteCommon(common);
}

}  // namespace platform::ui
