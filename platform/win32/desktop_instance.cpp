// Each Windows plug-in carries its own copy of the platform layer, so the desktop the host
// fills must come from the host: the host executable exports WireHostDesktop, and a copy of
// the layer inside a plug-in uses that one. Without the export (a program or a host of its
// own) the module keeps a desktop of its own.
#include "platform/desktop.h"

#include <windows.h>

namespace platform {
namespace {

Desktop* HostDesktop() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&HostDesktop), &self);
  HMODULE host = GetModuleHandleA(nullptr);
  if (self == host) return nullptr;  // this copy is the host's own
  using Export = void* (*)();
  const auto hostDesktop = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(host, "WireHostDesktop")));
  return hostDesktop ? static_cast<Desktop*>(hostDesktop()) : nullptr;
}

}  // namespace

Desktop& TheDesktop() {
  static Desktop own;
  static Desktop* const desktop = [] {
    Desktop* host = HostDesktop();
    return host ? host : &own;
  }();
  return *desktop;
}

}  // namespace platform
