#pragma once
#include <string>
#include <vector>

// Builds a Fanuc technology database file from a readable table: comma-separated lines, the
// first naming the columns of [Standard] (every one, any order), one technology per line after
// it. Empty lines and lines starting with '#' are skipped; a field may be "quoted". A header
// line with more ';' than ',' makes ';' the separator and ',' the decimal mark of the numbers,
// as spreadsheets write in countries with a decimal comma.
namespace robotech {

// The statements that create and fill table [Standard]. Throws std::runtime_error naming the
// line and the reason when the table is not well formed.
std::vector<std::string> FanucDatabaseStatements(const std::string& source);
// Reads the source file and writes the database to target as a whole: on any failure target is
// untouched. False with the reason in *error.
bool BuildFanucDatabase(const std::string& sourcePath, const std::string& targetPath, std::string* error);

}  // namespace robotech
