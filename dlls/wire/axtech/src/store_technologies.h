#pragma once
#include <string>

// Turns one technology list answer into rows of table Technology, on the import's database.

// Reads the request's fields and stores each TECHNOLOGY of the answer with InsertTechnologyRow.
// False only after a database exception.
bool StoreTechnologies(const char* answer, const std::string& request);
// Writes the row of the current entry; false when the database rejected it. The entry's
// lists are emptied either way; the row counter advances only for an accepted row.
bool InsertTechnologyRow();
