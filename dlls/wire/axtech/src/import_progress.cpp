/*
 * Drives the import's progress window as the pass's QueryObserver. Begin records the query count
 * and the start time, translates the four line formats once and opens the window. BeforeQuery
 * redraws only at the first and last query, when the window awaits the query, or after 100 ms
 * since the last redraw, and reads Cancel only then. Phase puts the phase's text in place of the
 * query line after the last query, and End shows the final counts and closes the window. Once
 * cancelled_ is set, every later BeforeQuery and Phase returns false.
 */
#include "import_progress.h"

#include "dialog_messages.h"
#include "import_run_state.h"
#include "platform/strings.h"

namespace axtech {

namespace {

constexpr auto kUpdateInterval = std::chrono::milliseconds(100);

platform::ui::ProgressTexts WindowTexts() {
  return {kProgressCaption.Translated(), kProgressCancel.Translated()};
}

}  // namespace

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The index is checked against values.size() only after next is known to be a digit from 1 to
    // 9, so the unsigned wrap of a smaller character is never used.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const std::size_t index = static_cast<std::size_t>(next - '1');
    // "Query %1 of %2" with {"3", "40"} gives "Query 3 of 40"; "%0", a second "%" or a placeholder
    // without a value stays as written.
    if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      out += values[index];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string DurationText(long seconds) {
  // A negative span shows as 0:00.
  if (seconds < 0) seconds = 0;
  if (seconds >= 3600)
    return platform::Format("%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return platform::Format("%ld:%02ld", seconds / 60, seconds % 60);
}

ImportProgress::ImportProgress(const void* ownerWindow) : window_(WindowTexts(), ownerWindow) {}

void ImportProgress::Begin(long queries) {
  queries_ = queries;
  start_ = Clock::now();
  // Nothing to ask, nothing to show.
  if (queries <= 0) return;
  for (const MessageText& line : {kProgressMachine, kProgressQuery, kProgressStored, kProgressTime})
    formats_.push_back(line.Translated());
  window_.Open(queries);
}

bool ImportProgress::BeforeQuery(long query, const std::string& machine) {
  if (cancelled_) return false;
  const Clock::time_point now = Clock::now();
  // Cancel is read only at these redraws, so a click counts at the next redraw and the pass stops
  // before the query after it.
  if (query == 1 || query == queries_ || now - lastUpdate_ >= kUpdateInterval || window_.Awaited(query)) {
    Update(query, machine, now);
    cancelled_ = window_.StopAsked();
  }
  return !cancelled_;
}

void ImportProgress::Update(long query, const std::string& machine, Clock::time_point now, bool finished) {
  lastUpdate_ = now;
  shownQuery_ = query;
  shownMachine_ = machine;
  const long stored = TheImportRunParameters().rowsStored;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // From the pace of the queries done so far; unknown before the first is done.
  const long done = finished ? query : query - 1;
  const std::string left =
      done > 0 ? DurationText(static_cast<long>(elapsed / done * (queries_ - done) + 0.5)) : "-";
  window_.Show(query, stored,
               {FillPlaceholders(formats_[0], {machine}),
                FillPlaceholders(formats_[1], {std::to_string(query), std::to_string(queries_)}),
                FillPlaceholders(formats_[2], {std::to_string(stored)}),
                FillPlaceholders(formats_[3], {DurationText(static_cast<long>(elapsed)), left})});
}

bool ImportProgress::Phase(PassPhase phase) {
  // A window that never opened has no translated formats, so nothing is drawn.
  if (!window_.IsOpen()) return !cancelled_;
  struct PhaseText {
    PassPhase phase;
    MessageText text;
    bool cancellable;
  };
  static constexpr PhaseText kPhases[] = {
      {PassPhase::ReadingListFiles, kProgressReadingLists, true},
      {PassPhase::Storing, kProgressStoring, true},
      {PassPhase::WritingListFiles, kProgressWritingLists, false},
      {PassPhase::CheckingDatabase, kProgressChecking, false},
  };
  for (const PhaseText& entry : kPhases) {
    if (entry.phase != phase) continue;
    const long stored = TheImportRunParameters().rowsStored;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    // The bar is shown at queries_, so it stays full in every phase, and the machine of the last
    // redraw stays in place.
    window_.Show(queries_, stored,
                 {FillPlaceholders(formats_[0], {shownMachine_}), entry.text.Translated(),
                  FillPlaceholders(formats_[2], {std::to_string(stored)}),
                  FillPlaceholders(formats_[3], {DurationText(static_cast<long>(elapsed)), "-"})});
    lastUpdate_ = Clock::now();
    // Cancel is read only in ReadingListFiles and Storing; after the swap has begun, a click no
    // longer stops the pass.
    if (entry.cancellable && !cancelled_) cancelled_ = window_.StopAsked();
    return !cancelled_;
  }
  // A phase missing from the table leaves the window and the answer unchanged.
  return !cancelled_;
}

void ImportProgress::End() {
  if (!window_.IsOpen()) return;
  // finished counts the last shown query as done, so time left shows 0:00; after a cancel, the
  // window closes on its last redraw.
  if (!cancelled_) Update(shownQuery_, shownMachine_, Clock::now(), true);
  window_.Close();
}

}  // namespace axtech
