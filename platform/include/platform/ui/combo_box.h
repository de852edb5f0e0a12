#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/api.h"

namespace platform::ui {

// A drop-down list (style kDropDownList) or an editable drop-down. With kSorted every added
// entry goes to its place in the system's case-insensitive text order; an entry equal to
// existing ones goes after them. Indexes count from 0; -1 means none, as in the system.
class PLATFORM_API ComboBox : public Control {
 public:
  explicit ComboBox(ControlTemplate design) : Control(std::move(design)) {}

  // Adds at the sorted place (kSorted) or at the end; returns the entry's index.
  virtual int AddString(const std::string& text);
  // Inserts at an index without sorting (-1: at the end); -1 when the index is past the end.
  virtual int InsertString(int index, const std::string& text);
  // Returns the number of entries left, or -1 for a bad index.
  virtual int DeleteString(int index);
  virtual void ResetContent();
  virtual int GetCount() const { return static_cast<int>(entries_.size()); }
  virtual std::string GetLBText(int index) const;  // empty for a bad index

  virtual int GetCurSel() const { return selected_; }
  // Program selection: no notification. A bad index clears the selection and returns -1.
  virtual int SetCurSel(int index);

  // Prefix search, case-insensitive: starts after entry `startAfter` (-1: from the top), wraps
  // round to the entries before it; -1 when nothing matches or the text is empty.
  virtual int FindString(int startAfter, const std::string& prefix) const;
  // The same with whole texts compared case-insensitively.
  virtual int FindStringExact(int startAfter, const std::string& text) const;
  // Selects what FindString finds; without a match the selection stays and -1 is returned.
  virtual int SelectString(int startAfter, const std::string& prefix);

  virtual bool SetItemData(int index, std::intptr_t data);
  virtual std::intptr_t GetItemData(int index) const;  // 0 for a bad index

  // A drop-down list shows its selected entry ("" without one); an editable drop-down shows
  // its edit field, which selecting an entry overwrites.
  std::string GetWindowText() const override;
  void SetWindowText(const std::string& text) override;
  bool IsEditable() const { return !HasStyle(kDropDownList); }

 private:
  struct Entry {
    std::string text;
    std::intptr_t data = 0;
  };
  bool Valid(int index) const { return index >= 0 && index < GetCount(); }
  template <class Match>
  int Search(int startAfter, Match match) const;

  std::vector<Entry> entries_;
  int selected_ = -1;
};

}  // namespace platform::ui
