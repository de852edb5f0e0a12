#pragma once
// How long a connection waits for another connection's lock. Private to platform/.
#include <optional>
#include <string>

struct sqlite3;

namespace platform::db {

// The bound of one wait in seconds: the query timeout when one is set, else the layer's own
// bound (30 s), which WIRE_DB_WAIT_SECONDS replaces with a whole number from 0 to 86400.
unsigned WaitBoundSeconds(unsigned querySeconds);
// The setting's text read as a bound; nothing when it is not a whole number from 0 to 86400.
std::optional<unsigned> ParseWaitSetting(const std::string& text);

// Makes the connection wait up to the bound for a lock. A connection waits once: after a wait
// has run out, every later lock it meets fails at once, so a dialog or a closing step that
// meets a held lock costs the user one bound, not one per statement.
void InstallBusyWait(sqlite3* handle, unsigned boundSeconds);
void RemoveBusyWait(sqlite3* handle);
// Whether a wait of this connection has run out.
bool BusyWaitRanOut(sqlite3* handle);

}  // namespace platform::db
