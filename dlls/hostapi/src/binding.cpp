#include "hostapi/binding.h"

#include <vector>

namespace hostapi {
namespace {
platform::ModuleHandle hostModule = nullptr;
ExportLookup exportLookup = &platform::FindExport;
// Every slot that holds a found entry point, so that another lookup starts from none.
std::vector<void**>& FilledSlots() {
  static std::vector<void**> slots;
  return slots;
}
}  // namespace

void SetHostModule(platform::ModuleHandle module) { hostModule = module; }
platform::ModuleHandle HostModule() { return hostModule; }

void SetExportLookup(ExportLookup lookup) {
  exportLookup = lookup ? lookup : &platform::FindExport;
  // What the earlier lookup found is no entry point of this one.
  for (void** slot : FilledSlots()) *slot = nullptr;
  FilledSlots().clear();
}

void* ResolveHostService(const char* name, void** slot) {
  if (*slot) return *slot;
  *slot = exportLookup(hostModule, name);
  if (*slot) {
    FilledSlots().push_back(slot);
    return *slot;
  }
  return exportLookup(hostModule, "VuskMissingAPI");
}

void* FindHostExport(const char* name) { return exportLookup(hostModule, name); }

}  // namespace hostapi
