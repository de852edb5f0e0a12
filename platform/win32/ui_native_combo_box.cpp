// A combo box of a shown dialog: the system's own sorted insertion and prefix search.
#include "ui_native_controls.h"

namespace platform::ui {

// Without a window the headless base answers. With a window, the system inserts the text, sorting
// it when the combo is sorted, and returns the index it used.
int NativeComboBox::AddString(const std::string& text) {
  if (!window_) return ComboBox::AddString(text);
  return static_cast<int>(Send(CB_ADDSTRING, 0, text.c_str()));
}

int NativeComboBox::InsertString(int index, const std::string& text) {
  if (!window_) return ComboBox::InsertString(index, text);
  return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(index), text.c_str()));
}

int NativeComboBox::DeleteString(int index) {
  if (!window_) return ComboBox::DeleteString(index);
  return static_cast<int>(Send(CB_DELETESTRING, static_cast<WPARAM>(index)));
}

void NativeComboBox::ResetContent() {
  if (!window_) return ComboBox::ResetContent();
  Send(CB_RESETCONTENT);
}

int NativeComboBox::GetCount() const {
  if (!window_) return ComboBox::GetCount();
  return static_cast<int>(Send(CB_GETCOUNT));
}

std::string NativeComboBox::GetLBText(int index) const {
  if (!window_) return ComboBox::GetLBText(index);
  // The length excludes the terminator and is negative (CB_ERR) for a bad index, which gives "".
  // The buffer gets one extra byte for the terminator, then is cut to the count copied.
  const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return "";
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), text.data());
  text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
  return text;
}

int NativeComboBox::GetCurSel() const {
  if (!window_) return ComboBox::GetCurSel();
  return static_cast<int>(Send(CB_GETCURSEL));
}

int NativeComboBox::SetCurSel(int index) {
  if (!window_) return ComboBox::SetCurSel(index);
  const auto selected = static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(index)));
  // A bad index clears the selection, as the system documents it; wine keeps the old one.
  if (selected == CB_ERR) Send(CB_SETCURSEL, static_cast<WPARAM>(-1));
  // The result is still CB_ERR for a bad index, even though the selection is now cleared.
  return selected;
}

int NativeComboBox::FindString(int startAfter, const std::string& prefix) const {
  if (!window_) return ComboBox::FindString(startAfter, prefix);
  // startAfter -1 searches from the first entry.
  return static_cast<int>(Send(CB_FINDSTRING, static_cast<WPARAM>(startAfter), prefix.c_str()));
}

int NativeComboBox::FindStringExact(int startAfter, const std::string& text) const {
  if (!window_) return ComboBox::FindStringExact(startAfter, text);
  return static_cast<int>(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), text.c_str()));
}

int NativeComboBox::SelectString(int startAfter, const std::string& prefix) {
  if (!window_) return ComboBox::SelectString(startAfter, prefix);
  return static_cast<int>(Send(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), prefix.c_str()));
}

bool NativeComboBox::SetItemData(int index, std::intptr_t data) {
  if (!window_) return ComboBox::SetItemData(index, data);
  // Any answer other than CB_ERR counts as success.
  return Send(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)) != CB_ERR;
}

std::intptr_t NativeComboBox::GetItemData(int index) const {
  if (!window_) return ComboBox::GetItemData(index);
  // The system answers CB_ERR for a bad index; the typed call answers 0.
  if (index < 0 || index >= GetCount()) return 0;
  return static_cast<std::intptr_t>(Send(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

// The entries are read through the overridden getters while window_ still points at the current
// place, so they come from the object or from the old window. Once window_ changes, every later
// call goes to the target.
void NativeComboBox::MoveTo(HWND to) {
  struct Entry {
    std::string text;
    std::intptr_t data;
  };
  const Common common = ReadCommon();
  std::vector<Entry> entries;
  for (int i = 0; i < GetCount(); ++i) entries.push_back({GetLBText(i), GetItemData(i)});
  const int selected = GetCurSel();
  window_ = to;
  // Clears the target, whether that is the template-made window or the headless base, so the
  // entries are not added twice.
  ResetContent();
  // At their indexes, so the order stays as it was.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    InsertString(static_cast<int>(i), entries[i].text);
    SetItemData(static_cast<int>(i), entries[i].data);
  }
  // -1 clears the selection, which matches having had none.
  SetCurSel(selected);
  // Comes last because a selection in an editable combo replaces its edit text. Writing the saved
  // text afterwards puts the typed text back.
  WriteCommon(common);
}

}  // namespace platform::ui
