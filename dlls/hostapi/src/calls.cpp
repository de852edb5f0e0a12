/*
 * Wraps each host service in a typed call that resolves its entry point through its own static
 * slot right before use, passes the arguments the host signature takes, and turns a null entry
 * point into a neutral answer. Every resolution first passes the test-fault check, so an armed
 * fault throws before the host is reached. LoadInt records a data block id for the export barrier,
 * and MainWindow builds on StructPtr. The global reads share one helper that copies the host's
 * text into the caller's buffer before the defined flag is looked at.
 */
#include "hostapi/calls.h"

#include <cstring>

#include "hostapi/binding.h"
#include "hostapi/export_barrier.h"
#include "hostapi/fault_injection.h"
#include "hostapi/service_types.h"
#include "platform/message_box.h"
#include "platform/strings.h"

namespace {

// The fault check comes first, so a due fault throws even when the service would resolve. The
// entry point handed back for VuskMissingAPI is cast to the asked service's signature as well.
template <typename Fn>
Fn Resolve(const char* name, void** slot) {
  hostapi::CheckTestFault(name);
  return reinterpret_cast<Fn>(hostapi::ResolveHostService(name, slot));
}

}  // namespace

namespace host {

std::string Message(int number, const std::string& defaultText) {
  static void* slot;
  auto fn = Resolve<VuskStrMessageFn>("VuskStrMessage", &slot);
  // The group is always 3, and a null text from the host also yields the default.
  const char* text = fn ? fn(3, number, defaultText.c_str()) : nullptr;
  return text ? std::string(text) : defaultText;
}

std::string LoadString() {
  static void* slot;
  auto fn = Resolve<VuskNexlexLoadStringFn>("VuskNexlexLoadString", &slot);
  const char* text = fn ? fn() : nullptr;
  return text ? std::string(text) : std::string();
}

int LoadInt(int kind) {
  static void* slot;
  auto fn = Resolve<VuskNexlexLoadIntFn>("VuskNexlexLoadInt", &slot);
  const int value = fn ? fn(kind) : 0;
  // Known from here on, a failure of the call can still hand the dialog's block a defined result.
  if (kind == kDataBlockIdKind) hostapi::NoteDataBlockId(value);
  return value;
}

double LoadDouble() {
  static void* slot;
  auto fn = Resolve<VuskNexlexLoadDoubleFn>("VuskNexlexLoadDouble", &slot);
  return fn ? fn() : 0.0;
}

void SaveInt(int value) {
  static void* slot;
  if (auto fn = Resolve<VuskNexlexSaveIntFn>("VuskNexlexSaveInt", &slot)) fn(value);
}

void WriteGlobal(const std::string& name, const std::string& value) {
  static void* slot;
  int status = 0;
  // The status the host writes back is never looked at.
  if (auto fn = Resolve<VuskWriteGlobalFn>("VuskWriteGlobal$", &slot))
    fn(name.c_str(), value.c_str(), &status);
}

void Command(const std::string& command) {
  static void* slot;
  if (auto fn = Resolve<VuskCommandFn>("VuskCommand", &slot)) fn(command.c_str());
}

// The value is passed by address with a count of 1, as the host signature takes an array.
void VdmAddInt(int blockId, int position, int value) {
  static void* slot;
  if (auto fn = Resolve<VuskMacroVdmAddIFn>("VuskMacroVdmAddI", &slot))
    fn(blockId, position, &value, 1);
}

void VdmAddText(int blockId, int position, const std::string& text) {
  static void* slot;
  if (auto fn = Resolve<VuskMacroVdmAddTextFn>("VuskMacroVdmAdd$", &slot))
    fn(blockId, position, text.c_str(), 1);
}

bool VdmExists(int blockId) {
  static void* slot;
  auto fn = Resolve<VuskMacroVdmExistsFn>("VuskMacroVdmExists", &slot);
  return fn && fn(blockId) != 0;
}

int VdmCreate(int blockId) {
  static void* slot;
  auto fn = Resolve<VuskMacroVdmCreateFn>("VuskMacroVdmCreate", &slot);
  // The second argument is always 1, and without the service the handle is 0.
  return fn ? fn(blockId, 1) : 0;
}

void VdmWriteInt(int handle, int value) {
  static void* slot;
  if (auto fn = Resolve<VuskMacroVdmWriteIFn>("VuskMacroVdmWriteI", &slot)) fn(handle, &value, 1);
}

void VdmWriteDouble(int handle, double value) {
  static void* slot;
  if (auto fn = Resolve<VuskMacroVdmWriteWFn>("VuskMacroVdmWriteW", &slot)) fn(handle, &value, 1);
}

void VdmClose(int handle) {
  static void* slot;
  if (auto fn = Resolve<VuskMacroVdmCloseFn>("VuskMacroVdmClose", &slot)) fn(handle);
}

void* StructPtr(const std::string& name) {
  static void* slot;
  auto fn = Resolve<VuskGetStructPtrFn>("VuskGetStructPtr", &slot);
  return fn ? fn(name.c_str()) : nullptr;
}

void* MainWindow() {
  auto* record = static_cast<const unsigned char*>(StructPtr("DLLVARSXX"));
  if (!record) return nullptr;
  void* window = nullptr;
  // memcpy reads the pointer-sized value at byte 8 of the record without needing that address to
  // be aligned for a pointer.
  std::memcpy(&window, record + kMainWindowOffset, sizeof window);
  return window;
}

void* Window(int which) {
  static void* slot;
  auto fn = Resolve<VuskGetWndFn>("VuskGetWnd", &slot);
  return fn ? fn(which) : nullptr;
}

double Units() {
  static void* slot;
  auto fn = Resolve<VuskGetUnitsFn>("VuskGetUnits", &slot);
  return fn ? fn() : 1.0;
}

}  // namespace host

namespace {

// Reads a global into the host's 4096-byte buffer and copies it out; the flag says whether the
// host has it defined.
const char* ReadGlobalInto(const char* name, char (&value)[4096], int* defined) {
  static void* slot;
  // This buffer is handed to the host; the text copied from it into value is cut at 4095
  // characters.
  char szVarData[4096] = {};
  auto fn = Resolve<VuskReadGlobalFn>("VuskReadGlobal$", &slot);
  const char* text = fn ? fn(name, szVarData, defined) : nullptr;
  // The copy comes before the flag is looked at: the host's text is only valid until its next call.
  platform::BoundedCopy(value, sizeof value, text ? text : "");
  return value;
}

}  // namespace

std::string host::ReadGlobalQuietly(const std::string& name) {
  char value[4096];
  int defined = 0;
  // The defined flag is ignored, so an undefined global yields whatever text came back, with no
  // message.
  return ReadGlobalInto(name.c_str(), value, &defined);
}

const char* ReadHostGlobal(const char* name) {
  // The buffer is static, so the returned pointer stays valid after the call until the next
  // ReadHostGlobal overwrites it.
  static char value[4096];
  int Result = 0;
  ReadGlobalInto(name, value, &Result);
  if (Result) return value;
  platform::ShowMessageBox(
      platform::Format("VUSK-API : VuskReadGlobal$ failed. Global ''%s'' not defined.", name));
  return nullptr;
}

std::string ReadHostGlobalText(const char* name) {
  const char* value = ReadHostGlobal(name);
  return value ? std::string(value) : std::string();
}
