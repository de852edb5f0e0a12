#include "db_wait.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/environment.h"
#include "platform/message_box.h"

namespace platform::db {
namespace {

constexpr unsigned kDefaultWaitSeconds = 30;
constexpr unsigned kLongestWaitSeconds = 86400;

using Clock = std::chrono::steady_clock;

struct BusyWait {
  Clock::duration bound;
  Clock::time_point waitingSince;
  bool ranOut = false;
};

// The waits of the open connections, by handle. Never destroyed: a connection held by a static
// object closes while the process or library ends, after destructors of this file's statics.
std::mutex& WaitsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::map<sqlite3*, std::unique_ptr<BusyWait>>& Waits() {
  static auto* waits = new std::map<sqlite3*, std::unique_ptr<BusyWait>>;
  return *waits;
}

// The engine calls this while a lock is held elsewhere; `count` is 0 at the first call for one
// lock. Returning 0 gives up.
int OnBusy(void* context, int count) {
  auto& wait = *static_cast<BusyWait*>(context);
  if (wait.ranOut) return 0;
  const Clock::time_point now = Clock::now();
  if (count == 0) wait.waitingSince = now;
  const Clock::duration waited = now - wait.waitingSince;
  if (waited >= wait.bound) {
    wait.ranOut = true;
    return 0;
  }
  // Short naps first, so a lock held for a moment costs a moment.
  const Clock::duration nap = std::chrono::milliseconds(count < 10 ? 1 + count : 20);
  std::this_thread::sleep_for(std::min(nap, wait.bound - waited));
  return 1;
}

// The setting, read and reported once per process.
unsigned SettingSeconds() {
  static const unsigned seconds = [] {
    const auto setting = GetEnvironment("WIRE_DB_WAIT_SECONDS");
    if (!setting) return kDefaultWaitSeconds;
    if (const auto parsed = ParseWaitSetting(*setting)) return *parsed;
    ShowMessageBox("WIRE_DB_WAIT_SECONDS=\"" + *setting +
                   "\" is not a whole number of seconds from 0 to 86400; the database waits the default " +
                   std::to_string(kDefaultWaitSeconds) + " s for another connection's lock.");
    return kDefaultWaitSeconds;
  }();
  return seconds;
}

}  // namespace

std::optional<unsigned> ParseWaitSetting(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  const std::string digits = text.substr(first, last - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // Leading zeros aside, more than six digits is beyond the bound whatever they say.
  const auto significant = digits.find_first_not_of('0');
  if (significant != std::string::npos && digits.size() - significant > 6) return std::nullopt;
  const unsigned long seconds = std::stoul(digits);
  if (seconds > kLongestWaitSeconds) return std::nullopt;
  return static_cast<unsigned>(seconds);
}

unsigned WaitBoundSeconds(unsigned querySeconds) {
  return std::min(querySeconds != 0 ? querySeconds : SettingSeconds(), kLongestWaitSeconds);
}

void InstallBusyWait(sqlite3* handle, unsigned boundSeconds) {
  auto wait = std::make_unique<BusyWait>();
  wait->bound = std::chrono::seconds(boundSeconds);
  sqlite3_busy_handler(handle, OnBusy, wait.get());
  const std::lock_guard lock(WaitsMutex());
  Waits()[handle] = std::move(wait);
}

void RemoveBusyWait(sqlite3* handle) {
  const std::lock_guard lock(WaitsMutex());
  Waits().erase(handle);
}

bool BusyWaitRanOut(sqlite3* handle) {
  const std::lock_guard lock(WaitsMutex());
  const auto found = Waits().find(handle);
  return found != Waits().end() && found->second->ranOut;
}

}  // namespace platform::db
