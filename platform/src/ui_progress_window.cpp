/*
 * Runs a modeless progress dialog built from a fixed template with status lines, a bar and a
 * cancel button. Open shows the dialog and sets the bar's range, and Show updates the lines and
 * the bar's position. StopAsked feeds the waiting user events to the dialog and reports whether it
 * has ended. Close, or the destructor, ends the dialog once. Its snapshots also carry the step
 * counters.
 */
#include "platform/ui/progress_window.h"

namespace platform::ui {
namespace {

DialogTemplate ProgressTemplate(const ProgressTexts& texts) {
  DialogTemplate design{0, texts.caption, 0, 0, 240, 112, "MS Shell Dlg", 8, {}};
  for (int line = 0; line < ProgressWindow::kLineCount; ++line) {
    const int y = line < 2 ? 8 + 12 * line : 52 + 12 * (line - 2);
    design.controls.push_back({ProgressWindow::kFirstLine + line, ControlKind::Static, "", 10, y, 220, 9});
  }
  design.controls.push_back({ProgressWindow::kBar, ControlKind::ProgressBar, "", 10, 34, 220, 12, kBorder});
  // The button is 50 wide at x 95, which centres it at 120, half of the 240-unit width.
  design.controls.push_back({kIdCancel, ControlKind::PushButton, texts.cancel, 95, 88, 50, 14});
  return design;
}

}  // namespace

ProgressWindow::ProgressWindow(const ProgressTexts& texts, const void* ownerWindow)
    : Dialog(ProgressTemplate(texts), ownerWindow), owner_(ownerWindow) {}

ProgressWindow::~ProgressWindow() {
  // Ends a dialog that is still open when the object goes away; Close itself ignores repeated
  // calls.
  if (open_) Close();
}

bool ProgressWindow::OnInitDialog() {
  // Centred over the owner, where the user looks.
  ScreenRect rect = GetWindowRect();
  // Without an owner rectangle, the dialog keeps the position from its template.
  if (auto owner = WindowRectOf(owner_)) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Centre over the owner: an owner spanning 100..500 and a width of 200 give left (100 + 500 -
    // 200) / 2 = 200.
    rect.left = (owner->left + owner->right - width) / 2;
    rect.top = (owner->top + owner->bottom - height) / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    MoveWindow(rect);
  }
  return Dialog::OnInitDialog();
}

void ProgressWindow::Open(long steps) {
  steps_ = steps;
  open_ = true;
  ShowModeless();
  // The range is set after ShowModeless, once the dialog and its controls exist.
  Item<ProgressBar>(kBar).SetRange(0, steps);
}

void ProgressWindow::Show(long step, long count, const std::vector<std::string>& lines) {
  step_ = step;
  count_ = count;
  for (int line = 0; line < kLineCount && line < static_cast<int>(lines.size()); ++line)
    SetDlgItemText(kFirstLine + line, lines[line]);
  Item<ProgressBar>(kBar).SetPos(step);
  // Only the first Show records a snapshot; updates_ keeps counting for the JSON.
  if (++updates_ == 1) RecordSnapshot();
}

bool ProgressWindow::Awaited(long step) const {
  const auto& events = TheDesktop().events;
  // Looks only at the front event: any other kind, or a wait query for another step, gives false.
  return !events.empty() && events.front().kind == EventKind::WaitQuery && events.front().index == step;
}

bool ProgressWindow::StopAsked() {
  PumpEvents();
  return HasEnded();
}

void ProgressWindow::Close() {
  if (!open_) return;
  // Cleared before CloseModeless, so a later Close or the destructor does nothing. The dialog ends
  // with kIdOk.
  open_ = false;
  CloseModeless(kIdOk);
}

std::string ProgressWindow::SnapshotExtraJson() const {
  // Starts with a comma, because SnapshotJson appends it just before its own closing brace.
  return ",\"progress\":{\"step\":" + std::to_string(step_) + ",\"steps\":" + std::to_string(steps_) +
         ",\"count\":" + std::to_string(count_) + ",\"updates\":" + std::to_string(updates_) + "}";
}

}  // namespace platform::ui
