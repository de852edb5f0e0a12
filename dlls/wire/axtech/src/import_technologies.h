#pragma once
#include <string>

// The database pass of the import run: empties table Technology, fills it with every technology
// ONA's library has for the machines and the translation lists' combinations, and writes the
// host's list files from the new rows. All of it is one transaction: the new table and the list
// files take effect together at its commit, or not at all. A process that dies in the middle,
// a pass that fails and a pass that had nothing to import all leave the previous table and list
// files as they were.

struct PassOutcome {
  enum class Result {
    Completed,        // the new table is committed and the list files are in place
    NothingToImport,  // no technology query was answered: nothing was changed
    Failed,           // the database or a list file failed: nothing was changed (see failure)
    Cancelled,        // the observer stopped the pass (the user's Cancel): nothing was changed
  };
  Result result = Result::Failed;
  std::string failure;  // Failed: the reason, naming the file
};

// An observer hears of every query before it is asked and may stop the pass there.
class QueryObserver {
 public:
  virtual ~QueryObserver() = default;
  // The pass will ask `queries` queries (known before the first).
  virtual void Begin(long queries) = 0;
  // Query `query` (from 1) for the machine is next; false stops the pass before it is asked.
  virtual bool BeforeQuery(long query, const std::string& machine) = 0;
};

PassOutcome ImportTechnologies(QueryObserver* observer = nullptr);
