#pragma once
#include <string>
#include <vector>

#include "db_set.h"
#include "list_file_store.h"

namespace axtech {

// The host's material and wire list files ("matl"/"wiret", country code, ".lst" in the
// post-data folder), made from the rows of the import: their texts go into the database with
// the rows (see list_file_store.h), and from there into the folder.

// Reads the material and wire lines from the table (the import's work table, which holds the
// new rows) and returns both files' texts, named as the run names them. A database failure
// throws DbException.
std::vector<ListFileText> HostListFileTexts(DBSet& database, const std::string& table);

// A name as a list-file line shows it: every line break (CR, LF or CR LF) becomes one blank, so
// the entry keeps its single line.
std::string OneLineName(const std::string& name);

}  // namespace axtech
