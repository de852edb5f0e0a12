#pragma once
#include "run_context.h"

namespace tdbwire {

// One pass of the wire-list builder: FormActivate (write test, mappings), Button1Click (the two
// file dialogs, loading) and Button2Click (scan, writing, closing message). Always ends the run.
[[noreturn]] void RunWireListBuilder(RunContext& run);

}  // namespace tdbwire
