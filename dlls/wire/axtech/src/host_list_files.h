#pragma once
#include <string>
#include <vector>

// The host's material and wire list files ("matl"/"wiret", country code, ".lst" in the
// post-data folder), written from table Technology after the import's database pass.

// False when the database does not open or fails while being read; no file is written then.
bool WriteHostListFiles();
// Writes the lines with CR LF into the file, replacing it whole (a temporary file renamed over
// it); creates the file's folder first when it is missing. A failure writes nothing.
void WriteListFile(const std::vector<std::string>& lines, const std::string& path);
