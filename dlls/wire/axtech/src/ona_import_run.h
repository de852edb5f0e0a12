#pragma once
#include <string>

namespace axtech {

struct PassOutcome;

// One complete import run of ona_import: load ONA's library, read the translation file, rebuild
// table Technology and write the host's list files. True only when the run completed (the new
// table and list files are in place, "finished" was shown); false after an early exit (no
// post-data folder, no database file name, a country code that could leave the post-data
// folder), when nothing could be imported (one message saying why), after a failure (one
// message with the reason) or a Cancel in the progress window (one message). A failure before
// the new rows are stored, nothing to import and a Cancel leave the previous table and list
// files as they were; after the rows are stored, the message says so, and list files that could
// not be written follow the table at the next use. ONA's library is released on every way out.
bool OnaImportRun();

// The steps OnaImportRun puts together (the benchmark puts them together with and without the
// progress window).
// ONA's library, loaded while the object lives; Release() lets it go earlier.
class OnaLibraryForRun {
 public:
  OnaLibraryForRun();
  ~OnaLibraryForRun();
  OnaLibraryForRun(const OnaLibraryForRun&) = delete;
  OnaLibraryForRun& operator=(const OnaLibraryForRun&) = delete;
  void Release();

 private:
  bool loaded_ = true;
};
// Reads the translation file and the run's paths from the host; false after an early exit,
// which has been said.
bool PrepareImportRun();
// Releases ONA's library and says how the pass ended; true only when it completed.
bool EndImportRun(const PassOutcome& outcome, OnaLibraryForRun& library);

// The host's root folder ("$_root_dir") as the run uses it: read into a 4096-byte buffer, of
// which at most the first 259 characters are taken (the run's own buffer holds 260 bytes, and
// the host cannot be told its size). An undefined global gives the empty text, silently.
std::string ReadRootFolder();

}  // namespace axtech
