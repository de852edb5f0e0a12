#pragma once
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/api.h"

namespace platform::ui {

// The caption and the button text of a progress window, as the caller translated them.
struct PLATFORM_API ProgressTexts {
  std::string caption;
  std::string cancel;
};

// A modeless window over its owner that shows how far a long piece of work has come: four
// lines of text, a bar and a Cancel button. The work calls Show now and then (not at every
// step: each call redraws), and StopAsked to learn whether the user pressed Cancel, Escape or
// the close box; the user's actions reach the window only in StopAsked.
//
// The snapshots carry the step shown, the number of steps, the caller's count and the number
// of updates ("progress"). The first update records a snapshot; closing records the last.
// Headless, a queued `wait-query K` event holds back the events after it until the window has
// shown step K.
class PLATFORM_API ProgressWindow : public Dialog {
 public:
  static constexpr int kFirstLine = 101;  // lines 101 to 104
  static constexpr int kLineCount = 4;
  static constexpr int kBar = 110;

  ProgressWindow(const ProgressTexts& texts, const void* ownerWindow);
  ~ProgressWindow() override;

  // Shows the window for the steps 1 to `steps`.
  void Open(long steps);
  // Shows step `step` with its lines (at most kLineCount) and the caller's count.
  void Show(long step, long count, const std::vector<std::string>& lines);
  // True when a queued event waits for the window to show this step, so the caller shows it.
  bool Awaited(long step) const;
  // Takes what the user did since the last call; true once the user asked to stop.
  bool StopAsked();
  // Closes the window (result OK unless the user cancelled) and records its last snapshot.
  void Close();
  bool IsOpen() const { return open_; }
  long Updates() const { return updates_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override {}  // Enter does not end the work; only Cancel does
  bool ReachedWait(const UserEvent& wait) const override { return step_ >= wait.index; }
  std::string SnapshotExtraJson() const override;

 private:
  const void* owner_;
  bool open_ = false;
  long steps_ = 0;
  long step_ = 0;
  long count_ = 0;
  long updates_ = 0;
};

}  // namespace platform::ui
