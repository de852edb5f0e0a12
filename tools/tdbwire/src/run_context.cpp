#include "run_context.h"

#include "platform/files.h"
#include "platform/message_box.h"

namespace tdbwire {

RunContext::RunContext(std::string workFolder, std::string verbosity, std::string programName)
    : workFolder_(std::move(workFolder)), verbosity_(std::move(verbosity)), programName_(std::move(programName)) {}

void RunContext::Log(std::string_view message) {
  const bool firstMessage = logLines_.Empty();
  logLines_.Add(message);
  if (verbosity_ == "1") return;
  const std::string path = LogPath();
  std::string error;
  const bool written = firstMessage || !platform::FileExists(path)
                           ? logLines_.SaveToFile(path, &error)
                           : platform::AppendToFile(path, std::string(message) + "\r\n", &error);
  if (!written) FileFailure(error);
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
