/*
 * Keeps a combo box's entries, selection and edit text in memory. Every insertion goes through
 * InsertString, which shifts the selected index so it still names the same entry. DeleteString
 * does the same, or clears the selection when the selected entry goes. Searches wrap around from
 * the entry after startAfter and compare without case.
 */
#include "platform/ui/combo_box.h"

#include "platform/collation.h"

namespace platform::ui {

int ComboBox::AddString(const std::string& text) {
  int index = GetCount();
  if (HasStyle(kSorted)) {
    // After every entry that sorts before or equal to it.
    index = 0;
    while (index < GetCount() && CompareTextIgnoringCase(entries_[index].text, text) <= 0) ++index;
  }
  return InsertString(index, text);
}

int ComboBox::InsertString(int index, const std::string& text) {
  // -1 appends, and any other index out of range is refused with -1.
  if (index == -1) index = GetCount();
  if (index < 0 || index > GetCount()) return -1;
  entries_.insert(entries_.begin() + index, Entry{text});
  // A selection of -1 never moves, because index is not negative here.
  if (selected_ >= index) ++selected_;
  return index;
}

int ComboBox::DeleteString(int index) {
  if (!Valid(index)) return -1;
  entries_.erase(entries_.begin() + index);
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  // Returns the number of entries left, not an index.
  return GetCount();
}

void ComboBox::ResetContent() {
  entries_.clear();
  selected_ = -1;
  text_.clear();
}

std::string ComboBox::GetLBText(int index) const { return Valid(index) ? entries_[index].text : ""; }

int ComboBox::SetCurSel(int index) {
  // An invalid index, -1 included, clears both the selection and the text.
  if (!Valid(index)) {
    selected_ = -1;
    text_.clear();
    return -1;
  }
  selected_ = index;
  text_ = entries_[index].text;
  return index;
}

template <class Match>
int ComboBox::Search(int startAfter, Match match) const {
  const int count = GetCount();
  // Example: with 5 entries and startAfter 3, the order is 4, 0, 1, 2, 3. Both -1 and the last
  // index start at 0. With no entries the loop does not run.
  const int first = startAfter < -1 || startAfter + 1 >= count ? 0 : startAfter + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (match(entries_[index].text)) return index;
  }
  return -1;
}

int ComboBox::FindString(int startAfter, const std::string& prefix) const {
  if (prefix.empty()) return -1;
  return Search(startAfter, [&](const std::string& entry) { return StartsWithIgnoringCase(entry, prefix); });
}

int ComboBox::FindStringExact(int startAfter, const std::string& text) const {
  if (text.empty()) return -1;
  return Search(startAfter, [&](const std::string& entry) { return CompareTextIgnoringCase(entry, text) == 0; });
}

int ComboBox::SelectString(int startAfter, const std::string& prefix) {
  const int found = FindString(startAfter, prefix);
  return found == -1 ? -1 : SetCurSel(found);
}

bool ComboBox::SetItemData(int index, std::intptr_t data) {
  if (!Valid(index)) return false;
  entries_[index].data = data;
  return true;
}

std::intptr_t ComboBox::GetItemData(int index) const { return Valid(index) ? entries_[index].data : 0; }

std::string ComboBox::GetWindowText() const {
  // A box that is not editable shows its selected entry's text, which is empty when nothing is
  // selected. SetWindowText is ignored for such a box.
  if (IsEditable()) return text_;
  return GetLBText(selected_);
}

void ComboBox::SetWindowText(const std::string& text) {
  if (IsEditable()) text_ = text;
}

}  // namespace platform::ui
