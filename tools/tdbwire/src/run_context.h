#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/line_list.h"

namespace tdbwire {

// Thrown to end the run; the program then exits with code 0, as after every end.
struct RunEnded {};

// What every step of a run shares: the work folder and verbosity from the command line, the
// run log, the message box and the end of the program.
class RunContext {
 public:
  RunContext(std::string workFolder, std::string verbosity, std::string programName);

  // Every file of the run is this folder followed by its name, so it ends with a separator.
  const std::string& WorkFolder() const { return workFolder_; }
  const std::string& Verbosity() const { return verbosity_; }
  void SetVerbosity(std::string verbosity) { verbosity_ = std::move(verbosity); }
  // Verbosity "2" logs every value read and every entry offered too.
  bool Detailed() const { return verbosity_ == "2"; }
  // The name the program was started under, without folder.
  const std::string& ProgramName() const { return programName_; }
  std::string LogPath() const { return workFolder_ + "tdbwire.log"; }

  // Appends to the run log. Verbosity "1" keeps messages in memory only; otherwise the first
  // message (or any, once the file is gone) writes the whole log anew and later ones append
  // through the file kept open for the run, one whole line at a time.
  void Log(std::string_view message);
  // The work folder has passed the write test. A log that could not be written before is a
  // failure from now on; until then the write test names the cause (the storage location).
  void StorageChecked();
  const platform::LineList& LogLines() const { return logLines_; }

  void Show(const std::string& text) const;
  [[noreturn]] void End() const;
  [[noreturn]] void ShowAndEnd(const std::string& text) const;
  // A file that cannot be read or written ends the run with the reason.
  [[noreturn]] void FileFailure(const std::string& reason) const;

 private:
  std::string workFolder_;
  std::string verbosity_;
  std::string programName_;
  void LogFailed(const std::string& reason);

  platform::LineList logLines_;
  platform::AppendingFile logFile_;
  bool storageChecked_ = false;
  std::optional<std::string> logFailure_;
};

}  // namespace tdbwire
