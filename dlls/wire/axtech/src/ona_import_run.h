#pragma once
#include <string>

// One complete import run of ona_import: load ONA's library, read the translation file, rebuild
// table Technology and write the host's list files. True only when the run completed (the new
// table and list files are in place, "finished" was shown); false after an early exit (no
// post-data folder, no database file name, a country code that could leave the post-data
// folder), when nothing could be imported (one message saying why), after a failure (one
// message with the reason) or a Cancel in the progress window (one message). A failure before
// the new rows are stored, nothing to import and a Cancel leave the previous table and list
// files as they were; after the rows are stored, the message says so, and list files that could
// not be written follow the table at the next use. The window is left out only where its cost is
// measured (the benchmark).
enum class ProgressWindowUse { Shown, Left };
bool OnaImportRun(ProgressWindowUse window = ProgressWindowUse::Shown);
// The number of updates of the last run's progress window.
long LastProgressUpdates();

// The host's root folder ("$_root_dir") as the run uses it: read into a 4096-byte buffer, of
// which at most the first 259 characters are taken (the run's own buffer holds 260 bytes, and
// the host cannot be told its size). An undefined global gives the empty text, silently.
std::string ReadRootFolder();
