#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "import_technologies.h"
#include "platform/ui/progress_window.h"

namespace axtech {

// The import's progress window: machine, "query k of N", bar, technologies stored so far, time
// elapsed and left, and Cancel. It is redrawn at most about ten times a second (and at the
// first and the last query, and where a headless script waits for a query), never at every
// query, so it costs the pass next to nothing; the user's Cancel is taken at those moments,
// and the pass then stops before its next query.
class ImportProgress final : public QueryObserver {
 public:
  explicit ImportProgress(const void* ownerWindow);
  void Begin(long queries) override;
  bool BeforeQuery(long query, const std::string& machine) override;
  // After the last query: the query line shows the phase; Cancel is taken up to Storing.
  bool Phase(PassPhase phase) override;
  // The pass is over: a completed one shows its final counts, then the window closes.
  void End();
  bool Cancelled() const { return cancelled_; }
  long Updates() const { return window_.Updates(); }

 private:
  using Clock = std::chrono::steady_clock;
  void Update(long query, const std::string& machine, Clock::time_point now, bool finished = false);

  platform::ui::ProgressWindow window_;
  std::vector<std::string> formats_;  // the four lines, translated once
  long queries_ = 0;
  long shownQuery_ = 0;
  std::string shownMachine_;
  Clock::time_point start_;
  Clock::time_point lastUpdate_;
  bool cancelled_ = false;
};

// A translated text with its placeholders %1, %2, ... replaced by the values, in our code (a
// translation is never a printf format).
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values);
// Seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string DurationText(long seconds);

}  // namespace axtech
