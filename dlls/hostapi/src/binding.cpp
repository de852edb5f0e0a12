#include "hostapi/binding.h"

namespace hostapi {
namespace {
platform::ModuleHandle hostModule = nullptr;
ExportLookup exportLookup = &platform::FindExport;
}  // namespace

void SetHostModule(platform::ModuleHandle module) { hostModule = module; }
platform::ModuleHandle HostModule() { return hostModule; }
void SetExportLookup(ExportLookup lookup) { exportLookup = lookup ? lookup : &platform::FindExport; }

void* ResolveHostService(const char* name, void** slot) {
  if (*slot) return *slot;
  *slot = exportLookup(hostModule, name);
  if (*slot) return *slot;
  return exportLookup(hostModule, "VuskMissingAPI");
}

}  // namespace hostapi
