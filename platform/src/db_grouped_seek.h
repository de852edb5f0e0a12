#pragma once
// The engine reads "SELECT T.C FROM T WHERE (T.X = v ) AND ... GROUP BY T.C" by visiting every
// row that matches, also when an index holds the X columns followed by C. Such a query is then
// answered as a chain of index seeks instead, one per distinct value. Private to platform/.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace platform::db {

// The seek form of a grouped single-column query with equality conditions, when an index lets
// the engine seek from value to value; nothing for every other statement. The seek form
// returns the same groups in the same order (a NULL group first), under the same column name.
std::optional<std::string> GroupedSeekForm(sqlite3* handle, const std::string& engineSql);

}  // namespace platform::db
