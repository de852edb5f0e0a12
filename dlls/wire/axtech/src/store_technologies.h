#pragma once
#include <string>

namespace axtech {

// Turns one technology list answer into rows of table Technology, on the import's database.

// Reads the request's fields and stores each TECHNOLOGY of the answer with InsertTechnologyRow.
// A failure of the database itself throws DbException, which ends the pass.
void StoreTechnologies(const char* answer, const std::string& request);
// Writes the row of the current entry; false when the row was refused for its values (a number
// column given a text), which leaves the row out. The entry's lists are emptied either way; the
// row counter advances only for an accepted row. A failure of the database itself (locked,
// full, damaged) throws DbException.
bool InsertTechnologyRow();

}  // namespace axtech
