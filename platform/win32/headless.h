#pragma once

// The process-wide headless switch: with WIRE_HEADLESS=1 in the environment, message boxes,
// file dialogs and dialogs go to the headless desktop and the console, so automated runs need
// no person.
namespace platform {

bool Headless();

}  // namespace platform
