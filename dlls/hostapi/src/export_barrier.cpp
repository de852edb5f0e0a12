/*
 * Holds the per-call state behind RunExport: the data block id read during the call, cleared when
 * each call begins, and the failure report. The report classifies the reason by exception type and
 * blanks passwords before it is shown.
 */
#include "hostapi/export_barrier.h"

#include <cctype>
#include <new>
#include <string>

#include "hostapi/calls.h"
#include "hostapi/fault_injection.h"
#include "hostapi/hand_over.h"
#include "platform/message_box.h"

namespace hostapi {
namespace {

std::optional<int> dataBlockId;

// Rethrowing is how the exception's type is learned: bad_alloc, any other std::exception with its
// text, or anything else.
std::string ReasonOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

// A reason may quote a connect string; its password is never shown.
std::string WithoutPasswords(std::string text) {
  // A lowercase copy of equal length finds pwd= in any case. Both strings get the same
  // replacement, so their positions stay aligned; "Pwd=ab;x" becomes "Pwd=***;x".
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t at = 0; (at = lower.find("pwd=", at)) != std::string::npos;) {
    at += 4;
    const std::size_t end = lower.find(';', at);
    const std::size_t length = (end == std::string::npos ? lower.size() : end) - at;
    lower.replace(at, length, "***");
    text.replace(at, length, "***");
  }
  return text;
}

}  // namespace

void BeginExportCall() {
  dataBlockId.reset();
  ArmTestFault();
}

void NoteDataBlockId(int id) { dataBlockId = id; }

std::optional<int> DataBlockIdOfThisCall() { return dataBlockId; }

void ReportExportFailure(const char* exportName, const std::exception_ptr& failure) noexcept {
  // Disarming comes first, so a fault that has not fired yet cannot strike the host calls made for
  // the neutral result.
  DisarmTestFault();
  try {
    platform::ShowMessageBox(std::string(exportName) + " stopped: " + WithoutPasswords(ReasonOf(failure)));
  } catch (...) {
    // Not even the message could be shown; the neutral result still follows.
  }
}

void CancelKnownDataBlock() {
  if (dataBlockId) host::WriteNothingChosen(*dataBlockId);
}

void SaveZeroResult() { host::SaveInt(0); }

}  // namespace hostapi
