#pragma once
#include <string>
#include <utility>
#include <vector>

#include "db_set.h"

// The host's material and wire list files ("matl"/"wiret", country code, ".lst" in the
// post-data folder), written from table Technology inside the import's transaction, so that
// they take effect only together with the new table.

// List files written beside their targets and not yet in place. Those not moved into place
// are removed when this goes.
class StagedListFiles {
 public:
  StagedListFiles() = default;
  ~StagedListFiles();
  StagedListFiles(const StagedListFiles&) = delete;
  StagedListFiles& operator=(const StagedListFiles&) = delete;

  // Writes the lines with CR LF beside the file (its folder is created first when missing);
  // false with the reason, naming the file, when it cannot.
  bool Stage(const std::vector<std::string>& lines, const std::string& path, std::string& failure);
  // Renames every staged file over its target; false with the reason at the first that fails.
  bool MoveIntoPlace(std::string& failure);

 private:
  std::vector<std::pair<std::string, std::string>> staged_;  // temporary file, target
};

// Reads the material and wire lines from the open database (rows written by the pass included)
// and stages both list files. False with the reason when a file cannot be written; a database
// failure throws DbException.
bool StageHostListFiles(DBSet& database, StagedListFiles& files, std::string& failure);

// A name as a list-file line shows it: every line break (CR, LF or CR LF) becomes one blank, so
// the entry keeps its single line.
std::string OneLineName(const std::string& name);
