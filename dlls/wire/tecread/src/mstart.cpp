// mstart: reads a TEC file into a new host macro data block and returns the block's id.
#include <vector>

#include "hostapi/binding.h"
#include "hostapi/calls.h"
#include "hostapi/export_barrier.h"
#include "platform/export.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "tec_file.h"

namespace {

// Block ids are tried upward from here until one that does not exist yet is found.
constexpr int kFirstBlockId = 32000;
// A path of this length or longer is refused before the file is opened.
constexpr std::size_t kPathBuffer = 4096;

// The application object: takes the host module when the library is loaded.
struct CtecreadApp {
  // Runs during the library's static initialisation, so the host module is set before any export
  // is called.
  CtecreadApp() { InitInstance(); }
  void InitInstance() { hostapi::SetHostModule(platform::MainModule()); }
} theApp;

// Calls EntryCount first because that call reads the file; every later field comes from memory.
// The block holds the count, all codes, all values, byte 65, word 24 times 100 truncated, byte 23
// and byte 69, in that order. Returns the new block's id, or 0 when the block cannot be created.
int WriteBlock(TecFile& file) {
  // For an unreadable file this is -123, so both loops add nothing and the count is written as it
  // stands.
  const int count = file.EntryCount();
  std::vector<double> values;
  std::vector<int> codes;
  for (int i = 1; i <= count; ++i) values.push_back(file.EntryValue(i));
  for (int i = 1; i <= count; ++i) codes.push_back(file.EntryCode(i));
  const int byte23 = file.HeaderByte(23);
  const float word24 = file.HeaderWord24();
  const int byte65 = file.HeaderByte(65);
  const int byte69 = file.HeaderByte(69);

  int id = kFirstBlockId;
  while (host::VdmExists(id)) ++id;
  const int handle = host::VdmCreate(id);
  if (handle <= 0) return 0;

  host::VdmWriteInt(handle, count);
  for (int code : codes) host::VdmWriteInt(handle, code);
  for (double value : values) host::VdmWriteDouble(handle, value);
  host::VdmWriteInt(handle, byte65);
  // Word 24 was divided in single precision, so a stored 260 is written as 25, not 26.
  host::VdmWriteInt(handle, static_cast<int>(static_cast<double>(word24) * 100.0));
  host::VdmWriteInt(handle, byte23);
  host::VdmWriteInt(handle, byte69);
  host::VdmClose(handle);
  return id;
}

}  // namespace

WIRE_EXPORT void mstart() {
  hostapi::RunExport(
      "mstart",
      [] {
        const std::string path = host::LoadString();
        int result = 0;
        // An overlong path shows a message with its first 60 characters, and 0 is saved as the
        // result.
        if (path.size() >= kPathBuffer) {
          platform::ShowMessageBox("TEC file path is longer than 4095 characters: " + path.substr(0, 60) + "...");
        } else {
          TecFile file;
          file.name = path;
          result = WriteBlock(file);
        }
        host::SaveInt(result);
      },
      &hostapi::SaveZeroResult);
}
