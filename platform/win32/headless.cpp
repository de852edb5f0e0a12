/*
 * Headless only when WIRE_HEADLESS is exactly "1"; unset means off.
 */
#include "headless.h"

#include "platform/environment.h"

namespace platform {

bool Headless() { return GetEnvironment("WIRE_HEADLESS").value_or("") == "1"; }

}  // namespace platform
