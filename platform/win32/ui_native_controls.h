#pragma once
// The typed controls of a dialog shown in a real window. Each works as its headless base until
// the shown dialog binds it to its real control; from then on every call is the matching
// window message, and when the window closes, the window's state goes back into the object.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/static_text.h"
#include "ui_windows.h"

namespace platform::ui {

class NativeControl {
 public:
  virtual ~NativeControl() = default;
  HWND Window() const { return window_; }
  // From now on the calls go to the window; what the program did so far is carried over.
  void Attach(HWND window) { MoveTo(window); }
  // The window is about to close: its state goes back into the object, which is headless again.
  void Detach() { MoveTo(nullptr); }

 protected:
  // Carries the state from where it lives now (the object, or the bound window) to `to` (a
  // window, or the object itself for nullptr) and binds to `to`.
  virtual void MoveTo(HWND to) = 0;
  // Sends a message to the bound window as a program call.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  template <class T>
  LRESULT Send(UINT message, WPARAM wParam, const T* data) const {
    return Send(message, wParam, reinterpret_cast<LPARAM>(data));
  }

  HWND window_ = nullptr;
};

// What every control has: text, enabled and visible state.
template <class Base>
class Native : public Base, public NativeControl {
 public:
  using Base::Base;

  void SetWindowText(const std::string& text) override {
    if (!window_) return Base::SetWindowText(text);
    Send(WM_SETTEXT, 0, text.c_str());
  }
  std::string GetWindowText() const override { return window_ ? WindowTextOf(window_) : Base::GetWindowText(); }
  void EnableWindow(bool enable) override {
    if (!window_) return Base::EnableWindow(enable);
    ::EnableWindow(window_, enable);
  }
  bool IsWindowEnabled() const override { return window_ ? ::IsWindowEnabled(window_) != FALSE : Base::IsWindowEnabled(); }
  void ShowWindow(bool show) override {
    if (!window_) return Base::ShowWindow(show);
    ::ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  }
  // The control's own visible flag: a control of a dialog not shown yet counts as visible.
  bool IsWindowVisible() const override {
    return window_ ? (GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0 : Base::IsWindowVisible();
  }

 protected:
  struct Common {
    std::string text;
    bool enabled;
    bool visible;
  };
  Common ReadCommon() const { return {GetWindowText(), IsWindowEnabled(), IsWindowVisible()}; }
  void WriteCommon(const Common& common) {
    SetWindowText(common.text);
    EnableWindow(common.enabled);
    ShowWindow(common.visible);
  }
  void MoveTo(HWND to) override {
    const Common common = ReadCommon();
    window_ = to;
    WriteCommon(common);
  }
};

class NativeComboBox final : public Native<ComboBox> {
 public:
  using Native::Native;
  int AddString(const std::string& text) override;
  int InsertString(int index, const std::string& text) override;
  int DeleteString(int index) override;
  void ResetContent() override;
  int GetCount() const override;
  std::string GetLBText(int index) const override;
  int GetCurSel() const override;
  int SetCurSel(int index) override;
  int FindString(int startAfter, const std::string& prefix) const override;
  int FindStringExact(int startAfter, const std::string& text) const override;
  int SelectString(int startAfter, const std::string& prefix) override;
  bool SetItemData(int index, std::intptr_t data) override;
  std::intptr_t GetItemData(int index) const override;

 protected:
  void MoveTo(HWND to) override;
};

class NativeListView final : public Native<ListView> {
 public:
  using Native::Native;
  int InsertColumn(int index, const std::string& header, ColumnFormat format, int width) override;
  bool DeleteColumn(int index) override;
  int GetColumnCount() const override;
  const ListColumn* GetColumn(int index) const override;
  int InsertItem(int index, const std::string& text) override;
  bool SetItemText(int row, int column, const std::string& text) override;
  std::string GetItemText(int row, int column) const override;
  int GetItemCount() const override;
  bool DeleteItem(int row) override;
  void DeleteAllItems() override;
  void SetExtendedStyle(unsigned style) override;
  unsigned GetExtendedStyle() const override;
  int SetHotItem(int row) override;
  int GetHotItem() const override;
  bool SetSelected(int row, bool selected) override;
  bool IsSelected(int row) const override;
  int GetNextSelectedItem(int after) const override;

 protected:
  void MoveTo(HWND to) override;

 private:
  mutable std::vector<ListColumn> shownColumns_;  // what GetColumn last read from the window
};

class NativeButton final : public Native<Button> {
 public:
  using Native::Native;
  void SetCheck(int state) override;
  int GetCheck() const override;
  void SetState(bool pushed) override;
  bool GetState() const override;
  void SetButtonStyle(unsigned style) override;

 protected:
  void MoveTo(HWND to) override;
};

class NativeEdit final : public Native<Edit> {
 public:
  using Native::Native;
  void SetReadOnly(bool readOnly) override;
  bool IsReadOnly() const override;

 protected:
  void MoveTo(HWND to) override;
};

class NativeProgressBar final : public Native<ProgressBar> {
 public:
  using Native::Native;
  void SetRange(long low, long high) override;
  void SetPos(long position) override;
  long GetPos() const override;

 protected:
  void MoveTo(HWND to) override;
};

// Labels, frames, group boxes and pictures. A picture shows its bitmap resource from this
// module, or a placeholder naming the resource where the module has none.
class NativeStatic final : public Native<StaticText> {
 public:
  using Native::Native;
  ~NativeStatic() override;
  void SetBitmap(int resourceId) override;

 protected:
  void MoveTo(HWND to) override;

 private:
  void ShowBitmap();
  void ReleaseBitmap();

  HBITMAP shownBitmap_ = nullptr;
};

}  // namespace platform::ui
