#pragma once
#include <string>
#include <vector>

namespace axtech {

// The ONA technology database: table Technology with its 181 columns and the indexes that serve
// the selection dialog's cascade and the host list files.
std::vector<std::string> TechnologySchema();
// Creates an empty technology database file at path (replacing a file there); throws
// platform::db::DbException with the reason when it cannot.
void CreateTechnologyDatabase(const std::string& path);

}  // namespace axtech
