#pragma once
#include <string>

namespace axtech {

// The database pass of the import run: builds the new rows of table Technology from every
// technology ONA's library has for the machines and the translation lists' combinations, and
// the host's list files from them, then replaces the table's rows in one short transaction that
// also stores the list files' texts, and writes the list files from there (list_file_store.h).
// The rows are built in a work table of the connection's own, so other seats keep reading and
// writing the database during the queries; the write lock is held only for the final swap and
// for the list files. A pass that fails before the swap, is cancelled or had nothing to import
// leaves the table and the list files as they were; after the swap, the table is new and the
// list files follow it at once or, should that fail or the process die, at the next use.

struct PassOutcome {
  enum class Result {
    Completed,        // the new table is committed and both list files are in place
    NothingToImport,  // no technology query was answered: nothing was changed
    Failed,           // before the swap: nothing was changed (see failure)
    ListFilesLate,    // the new table is committed, a list file could not be written (see failure)
    Replaced,         // the new table was committed, but another import has replaced it since
    DatabaseMoved,    // the database file was replaced or removed meanwhile (see failure)
    Cancelled,        // the observer stopped the pass (the user's Cancel): nothing was changed
  };
  Result result = Result::Failed;
  std::string failure;  // the reason, naming the file
  long queries = 0;     // queries the pass asked
};

// The steps of the pass after its last query.
enum class PassPhase {
  ReadingListFiles,  // the list files' texts from the new rows (the user may still cancel)
  Storing,           // the swap; once it begins, there is no cancelling
  WritingListFiles,
  CheckingDatabase,  // repair and compaction
};

// An observer hears of every query before it is asked and may stop the pass there.
class QueryObserver {
 public:
  virtual ~QueryObserver() = default;
  // The pass will ask `queries` queries (known before the first).
  virtual void Begin(long queries) = 0;
  // Query `query` (from 1) for the machine is next; false stops the pass before it is asked.
  virtual bool BeforeQuery(long query, const std::string& machine) = 0;
  // The pass enters a phase after its queries; false (taken up to Storing) stops it there.
  virtual bool Phase(PassPhase) { return true; }
};

PassOutcome ImportTechnologies(QueryObserver* observer = nullptr);

// What is said when the database file at the path is no longer the one the pass opened.
std::string DatabaseMovedText(const std::string& path);

}  // namespace axtech
