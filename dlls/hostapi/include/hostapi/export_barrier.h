#pragma once
#include <exception>
#include <optional>

// The one exception barrier of every plug-in export: whatever the export's work throws
// (std::bad_alloc included) stops at the export, since anything that escapes ends the host's
// whole session. The reason is shown once and the export hands the host its neutral result.
namespace hostapi {

// Starts the bookkeeping of one export call: forgets the data block id of the last call and
// arms the test fault a test host hands over (see fault_injection.h).
void BeginExportCall();
// Kept by the typed call that reads a data block id.
void NoteDataBlockId(int id);
// The data block id this call has taken from the host (the integer argument of kind 29000).
std::optional<int> DataBlockIdOfThisCall();
// Shows "EXPORT stopped: reason" in a message box; a connect string's password is blanked out.
void ReportExportFailure(const char* exportName, const std::exception_ptr& failure) noexcept;

// Runs body() and returns its result; when it throws, reports once and returns neutral().
template <typename Body, typename Neutral>
auto RunExport(const char* exportName, Body&& body, Neutral&& neutral) noexcept -> decltype(body()) {
  using Result = decltype(body());
  try {
    BeginExportCall();
    return body();
  } catch (...) {
    ReportExportFailure(exportName, std::current_exception());
  }
  try {
    return neutral();
  } catch (...) {
    return Result();
  }
}

// Neutral results shared by the exports.
// A dialog's choice: 0 at position 1 of the data block, when the call has read the block's id.
void CancelKnownDataBlock();
// The macro call's integer result 0.
void SaveZeroResult();

}  // namespace hostapi
