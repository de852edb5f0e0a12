#pragma once
#include "platform/module.h"

// How a plug-in finds the host's services: by name among the exports of the host executable,
// resolved right before each call and cached per service.
namespace hostapi {

// Taken once when the plug-in initialises, before any export runs.
void SetHostModule(platform::ModuleHandle module);
platform::ModuleHandle HostModule();

// The entry point for a service. A found entry point is kept in *slot; a missing service falls
// back to "VuskMissingAPI", which is never kept, so the next call looks the name up again.
// Null only when the host exports neither the service nor "VuskMissingAPI"; the typed calls then
// answer with a neutral value (see calls.h) rather than jump through a null pointer.
void* ResolveHostService(const char* name, void** slot);
// The host's export of that name, or null: no cache and no "VuskMissingAPI" in its place.
void* FindHostExport(const char* name);

// Tests replace the export lookup to watch it; each change empties the slots filled so far
// (slots are static, as every service's is).
using ExportLookup = void* (*)(platform::ModuleHandle module, const char* name);
void SetExportLookup(ExportLookup lookup);

}  // namespace hostapi
