// The host services, exported by their exact names for the plug-ins to find.
#include <cstring>

#include "host_state.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/export.h"
#include "platform/strings.h"

using hostsim::State;

namespace {
// The stand-in for the host main window; its address is the window handle.
struct HostWindow {
  int id = 1;
} mainWindow;
}  // namespace

namespace hostsim {
void* MainWindowHandle() { return &mainWindow; }
}  // namespace hostsim

WIRE_EXPORT const char* VuskStrMessage(int group, int number, const char* defaultText) {
  auto& state = State();
  auto found = group == 3 ? state.catalogue.find(number) : state.catalogue.end();
  state.lastText = found != state.catalogue.end() ? found->second : (defaultText ? defaultText : "");
  return state.lastText.c_str();
}

WIRE_EXPORT const char* VuskNexlexLoadString() {
  auto& state = State();
  const auto* argument = state.TakeArgument("string");
  state.lastText = argument ? std::get<std::string>(argument->value) : "";
  return state.lastText.c_str();
}

WIRE_EXPORT int VuskNexlexLoadInt(int /*kind*/) {
  const auto* argument = State().TakeArgument("int");
  return argument ? std::get<int>(argument->value) : 0;
}

WIRE_EXPORT double VuskNexlexLoadDouble() {
  const auto* argument = State().TakeArgument("double");
  return argument ? std::get<double>(argument->value) : 0.0;
}

WIRE_EXPORT void VuskNexlexSaveInt(int value) { State().savedInt = value; }

WIRE_EXPORT const char* VuskReadGlobal$(const char* name, char* buffer, int* defined) {
  auto& state = State();
  auto found = state.globals.find(name ? name : "");
  const bool exists = found != state.globals.end();
  // Never more than 4095 characters and a terminating zero: the caller's buffer may be no larger.
  platform::BoundedCopy(buffer, 4096, exists ? found->second : "");
  if (defined) *defined = exists ? 1 : 0;
  return buffer;
}

WIRE_EXPORT void VuskWriteGlobal$(const char* name, const char* value, int* status) {
  auto& state = State();
  state.globals[name] = value ? value : "";
  state.globalsWritten[name] = value ? value : "";
  if (status) *status = 1;
}

WIRE_EXPORT void VuskCommand(const char* command) {
  auto& state = State();
  state.commands.push_back(command ? command : "");
  // "env '-d' $_return" asks for the host's folder.
  if (command && std::strcmp(command, "env '-d' $_return") == 0)
    state.globals["$_return"] = platform::CurrentFolder();
}

WIRE_EXPORT int VuskMacroVdmAddI(int blockId, int position, const int* value, int count) {
  for (int i = 0; i < count; ++i) State().SetValue(blockId, position + i, value[i]);
  return 1;
}

WIRE_EXPORT int VuskMacroVdmAdd$(int blockId, int position, const char* text, int /*count*/) {
  State().SetValue(blockId, position, std::string(text ? text : ""));
  return 1;
}

WIRE_EXPORT int VuskMacroVdmExists(int blockId) { return State().blocks.count(blockId) ? 1 : 0; }

WIRE_EXPORT int VuskMacroVdmCreate(int blockId, int /*one*/) {
  auto& state = State();
  if (state.failNextCreate || state.blocks.count(blockId)) {
    state.failNextCreate = false;
    return 0;
  }
  state.blocks[blockId] = {};
  const int handle = state.nextHandle++;
  state.handles[handle] = blockId;
  return handle;
}

namespace {
hostsim::DataBlock* OpenBlock(int handle) {
  auto& state = State();
  auto found = state.handles.find(handle);
  if (found == state.handles.end() || state.blocks[found->second].closed) {
    state.errors.push_back("write to data block handle " + std::to_string(handle) +
                           ", which is not open");
    return nullptr;
  }
  return &state.blocks[found->second];
}
}  // namespace

WIRE_EXPORT int VuskMacroVdmWriteI(int handle, const int* value, int count) {
  auto* block = OpenBlock(handle);
  if (!block) return 0;
  for (int i = 0; i < count; ++i) block->values.emplace_back(value[i]);
  return 1;
}

WIRE_EXPORT int VuskMacroVdmWriteW(int handle, const double* value, int count) {
  auto* block = OpenBlock(handle);
  if (!block) return 0;
  for (int i = 0; i < count; ++i) block->values.emplace_back(value[i]);
  return 1;
}

WIRE_EXPORT int VuskMacroVdmClose(int handle) {
  auto* block = OpenBlock(handle);
  if (!block) return 0;
  block->closed = true;
  return 1;
}

WIRE_EXPORT void* VuskGetStructPtr(const char* name) {
  auto& state = State();
  if (!name || std::strcmp(name, "DLLVARSXX") != 0) return nullptr;
  void* window = &mainWindow;
  std::memcpy(state.dllVars + 8, &window, sizeof window);
  return state.dllVars;
}

WIRE_EXPORT void* VuskGetWnd(int /*which*/) { return &mainWindow; }

WIRE_EXPORT double VuskGetUnits() { return State().units; }

// Stands in for any service a plug-in asks for that this host does not offer.
WIRE_EXPORT long long VuskMissingAPI() {
  ++State().missingApiCalls;
  return 0;
}

// The test fault for the export call under way: a service of this test host only, so that no
// real host and no environment can arm it in a plug-in.
WIRE_EXPORT const char* WireHostTestFault() {
  const std::string& setting = State().testFault;
  return setting.empty() ? nullptr : setting.c_str();
}

// The host's headless desktop. A plug-in that carries its own copy of the platform layer (the
// Windows files do) takes this one, so the host's script reaches the plug-in's dialogs.
WIRE_EXPORT void* WireHostDesktop() { return &platform::TheDesktop(); }
