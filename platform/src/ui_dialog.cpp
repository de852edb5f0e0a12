/*
 * A dialog built from a template. Its rectangle comes from dialog units placed relative to the
 * parent window, and one control is made per template entry: a real one when a window system is
 * present, an in-memory one otherwise. While no window is bound, caption, rect, icon and focus
 * live in the Dialog; once bound, getters read from the window and setters update both. Commands
 * go to mapped handlers first and to OnOK or OnCancel otherwise.
 */
#include "platform/ui/dialog.h"

#include <exception>

#include "platform/message_box.h"
#include "ui_window_system.h"

namespace platform::ui {
namespace {

// Base units of the dialog font (MS Shell Dlg 8 at 96 dots per inch): 4 dialog units across
// are 6 pixels, 8 down are 13.
int PixelsAcross(int dialogUnits) { return dialogUnits * 6 / 4; }
// Integer division truncates: 100 units across are 150 pixels, 80 down are 130, and 3 across are
// 4.
int PixelsDown(int dialogUnits) { return dialogUnits * 13 / 8; }

std::unique_ptr<Control> MakeControl(const ControlTemplate& design) {
  if (WindowSystem* system = RealWindows()) return system->MakeControl(design);
  return MakeTypedControl<Edit, ComboBox, ListView, Button, StaticText, ProgressBar>(design);
}

}  // namespace

Dialog::Dialog(DialogTemplate design, const void* parentWindow)
    : design_(std::move(design)), parent_(parentWindow), caption_(design_.caption) {
  ScreenRect origin;
  // Without a known parent rect, the position is offset from a default ScreenRect.
  if (auto parent = WindowRectOf(parent_)) origin = *parent;
  rect_.left = origin.left + PixelsAcross(design_.x);
  rect_.top = origin.top + PixelsDown(design_.y);
  rect_.right = rect_.left + PixelsAcross(design_.cx);
  rect_.bottom = rect_.top + PixelsDown(design_.cy);
  // Template order is kept, which GetDlgItem and the radio group walk rely on.
  for (const ControlTemplate& control : design_.controls) controls_.push_back(MakeControl(control));
}

Dialog::~Dialog() = default;

std::optional<ScreenRect> Dialog::WindowRectOf(const void* window) {
  const auto& windows = TheDesktop().windows;
  // Windows on the in-memory desktop are checked before the real system is asked.
  if (auto found = windows.find(window); found != windows.end()) return found->second;
  // A window of a real host.
  if (WindowSystem* system = RealWindows()) return system->RectOf(window);
  return std::nullopt;
}

void Dialog::Create() {
  if (created_) return;
  if (!window_ && !windowless_ && RealWindows()) return;  // starts when DoModal makes the window
  // Set before OnInitDialog runs, so a failing or re-entrant init is not run again.
  created_ = true;
  try {
    OnInitDialog();
  } catch (const std::exception& error) {
    ShowMessageBox(error.what());
  }
}

void Dialog::EndDialog(int result) {
  // Returns at once when a result is already held, so a later end request does not overwrite it.
  if (result_) return;
  result_ = result;
  if (window_) window_->End(result);
}

void Dialog::SetWindowText(const std::string& caption) {
  caption_ = caption;
  if (window_) window_->SetCaption(caption);
}

// After Unbind, caption_ holds the window's last caption.
std::string Dialog::GetWindowText() const { return window_ ? window_->Caption() : caption_; }

void Dialog::SetIcon(int resourceId) {
  icon_ = resourceId;
  if (window_) window_->SetIcon(resourceId);
}

ScreenRect Dialog::GetWindowRect() const { return window_ ? window_->Rect() : rect_; }

void Dialog::MoveWindow(const ScreenRect& rect) {
  rect_ = rect;
  if (window_) window_->Move(rect);
}

Control* Dialog::GetDlgItem(int id) const {
  for (const auto& control : controls_)
    if (control->GetDlgCtrlID() == id) return control.get();
  return nullptr;
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
  if (Control* control = GetDlgItem(id)) control->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
  const Control* control = GetDlgItem(id);
  return control ? control->GetWindowText() : "";
}

Control& Dialog::CreateControl(const ControlTemplate& design) {
  controls_.push_back(MakeControl(design));
  // Added last, so it joins a radio group only if it directly follows that group's last button.
  if (window_) window_->AddControl(*controls_.back());
  return *controls_.back();
}

void Dialog::GotoDlgCtrl(int id) {
  const Control* control = GetDlgItem(id);
  // An unknown, disabled or hidden control is ignored and the focus stays where it was.
  if (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()) return;
  focus_ = id;
  if (window_) window_->Focus(*control);
}

int Dialog::GetFocusId() const { return window_ ? window_->FocusId() : focus_; }

int Dialog::IndexOf(int id) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->GetDlgCtrlID() == id) return static_cast<int>(i);
  return -1;
}

std::vector<Button*> Dialog::RadioGroupOf(int id) const {
  // Back to the group's start, then forward over its radio buttons.
  int first = IndexOf(id);
  if (first < 0 || controls_[first]->Kind() != ControlKind::RadioButton) return {};
  while (first > 0 && !controls_[first]->HasStyle(kGroupStart) &&
         controls_[first - 1]->Kind() == ControlKind::RadioButton)
    --first;
  std::vector<Button*> group;
  for (int i = first; i < static_cast<int>(controls_.size()); ++i) {
    Control& control = *controls_[i];
    if (control.Kind() != ControlKind::RadioButton || (i > first && control.HasStyle(kGroupStart))) break;
    // Only controls of the radio-button kind get here, which the cast relies on.
    group.push_back(static_cast<Button*>(&control));
  }
  return group;
}

int Dialog::GetRadioIndex(int firstId) const {
  const auto group = RadioGroupOf(firstId);
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i]->GetCheck() == kChecked) return static_cast<int>(i);
  return -1;
}

void Dialog::SetRadioIndex(int firstId, int index) {
  const auto group = RadioGroupOf(firstId);
  for (std::size_t i = 0; i < group.size(); ++i)
    group[i]->SetCheck(static_cast<int>(i) == index ? kChecked : kUnchecked);
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  // By id number, as the system walks the range.
  for (const auto& control : controls_) {
    const int id = control->GetDlgCtrlID();
    // Ignores groups and order: every Button with an id from firstId to lastId is set, and all
    // other controls are left alone.
    if (id < firstId || id > lastId) continue;
    if (auto* button = dynamic_cast<Button*>(control.get())) button->SetCheck(id == checkId ? kChecked : kUnchecked);
  }
}

void Dialog::CheckInGroup(Button& radio) {
  for (Button* member : RadioGroupOf(radio.GetDlgCtrlID()))
    member->SetCheck(member == &radio ? kChecked : kUnchecked);
}

// Each Map call replaces any handler already set for that id.
void Dialog::MapClicked(int id, std::function<void()> handler) { clicked_[id] = std::move(handler); }
void Dialog::MapSelChange(int id, std::function<void()> handler) { selChange_[id] = std::move(handler); }
void Dialog::MapEditChange(int id, std::function<void()> handler) { editChange_[id] = std::move(handler); }
void Dialog::MapListClick(int id, std::function<void(const ListClick&)> handler) {
  listClick_[id] = std::move(handler);
}

void Dialog::SendCommand(int id) {
  if (auto mapped = clicked_.find(id); mapped != clicked_.end()) {
    auto handler = mapped->second;  // a handler may remap while it runs
    handler();
  } else if (id == kIdOk) {
    OnOK();
  } else if (id == kIdCancel) {
    OnCancel();
  }
}

}  // namespace platform::ui
