#pragma once
#include <string>

// The database pass of the import run: empties table Technology and fills it with every
// technology ONA's library has for the machines and the translation lists' combinations.
// The whole pass is one transaction, committed at its end (also when a failure ends it early),
// so a process that dies in the middle leaves the previous table as it was.
// False when the database cannot be opened or emptied, or a database failure stopped the pass.
// An observer hears of every query before it is asked and may stop the pass there: then the
// pass is rolled back, so the table stays as it was, and the result is false.
class QueryObserver;
bool ImportTechnologies(QueryObserver* observer = nullptr);

class QueryObserver {
 public:
  virtual ~QueryObserver() = default;
  // The pass will ask `queries` queries (known before the first).
  virtual void Begin(long queries) = 0;
  // Query `query` (from 1) for the machine is next; false stops the pass before it is asked.
  virtual bool BeforeQuery(long query, const std::string& machine) = 0;
};
