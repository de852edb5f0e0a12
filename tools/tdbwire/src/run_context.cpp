/*
 * Holds the state of one run and turns every ending into a thrown RunEnded, showing a message box
 * first for ShowAndEnd and FileFailure. Every message stays in logLines_, so the log file can be
 * rebuilt whole when it is first written or has disappeared.
 */
#include "run_context.h"

#include "platform/files.h"
#include "platform/message_box.h"

namespace tdbwire {

RunContext::RunContext(std::string workFolder, std::string verbosity, std::string programName)
    : workFolder_(std::move(workFolder)), verbosity_(std::move(verbosity)), programName_(std::move(programName)) {}

void RunContext::Log(std::string_view message) {
  const bool firstMessage = logLines_.Empty();
  logLines_.Add(message);
  if (verbosity_ == "1" || logFailure_) return;
  const std::string path = LogPath();
  std::string error;
  bool written;
  // Asking the open file whether it is gone spares a look-up of the name for every line.
  if (firstMessage || (logFile_.IsOpen() ? logFile_.Removed() : !platform::FileExists(path))) {
    logFile_.Close();
    // The first message also replaces any log left by an earlier run.
    written = logLines_.SaveToFile(path, &error) && logFile_.Open(path, &error);
  } else {
    written = (logFile_.IsOpen() || logFile_.Open(path, &error)) &&
              logFile_.Append(std::string(message) + "\r\n", &error);
  }
  if (!written) LogFailed(error);
}

void RunContext::LogFailed(const std::string& reason) {
  logFile_.Close();
  // Until the write test has passed, the failure is only remembered; StorageChecked raises it
  // later.
  if (storageChecked_) FileFailure(reason);
  logFailure_ = reason;
}

void RunContext::StorageChecked() {
  storageChecked_ = true;
  if (logFailure_) FileFailure(*logFailure_);
}

void RunContext::Show(const std::string& text) const { platform::ShowMessageBox(text); }

void RunContext::End() const { throw RunEnded{}; }

void RunContext::ShowAndEnd(const std::string& text) const {
  Show(text);
  End();
}

void RunContext::FileFailure(const std::string& reason) const {
  ShowAndEnd(reason + "\n\r" + programName_ + " will now terminated.");
}

}  // namespace tdbwire
