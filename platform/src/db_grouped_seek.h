#pragma once
// The engine reads "SELECT T.C FROM T WHERE (T.X = v ) AND ... GROUP BY T.C" (or the same with
// two columns C, D) by visiting every row that matches, also when an index holds the X columns
// followed by C (and D). Such a query is then answered as a chain of index seeks instead, one per
// distinct value or pair. Private to platform/.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace platform::db {

// The seek form of a grouped query of one or two columns with equality conditions, when an
// index lets the engine seek from group to group; nothing for every other statement. The seek
// form returns the same groups in the index's order (a NULL first), under the same column names.
std::optional<std::string> GroupedSeekForm(sqlite3* handle, const std::string& engineSql);

}  // namespace platform::db
