#pragma once
#include <string>

// Typed calls of the host services. Each resolves its service right before the call.
// Where the host offers neither the service nor "VuskMissingAPI", a call answers neutrally:
// texts empty (a translation: its default text), numbers 0, the units factor 1.0, nothing done.
namespace host {

// The text to show for a message number of group 3; the default text when the host has none.
std::string Message(int number, const std::string& defaultText);
std::string LoadString();
int LoadInt(int kind = 0);
double LoadDouble();
void SaveInt(int value);
void WriteGlobal(const std::string& name, const std::string& value);
void Command(const std::string& command);
void VdmAddInt(int blockId, int position, int value);
void VdmAddText(int blockId, int position, const std::string& text);
bool VdmExists(int blockId);
int VdmCreate(int blockId);
void VdmWriteInt(int handle, int value);
void VdmWriteDouble(int handle, double value);
void VdmClose(int handle);
void* StructPtr(const std::string& name);
// The host main window from the "DLLVARSXX" record, parent of every plug-in dialog.
void* MainWindow();
void* Window(int which);
double Units();
// A host global read as ReadHostGlobal reads it, but without a word when it is undefined (then
// whatever text the host handed back, normally the empty one).
std::string ReadGlobalQuietly(const std::string& name);

}  // namespace host

// Reads a host global into one static 4096-byte buffer; null, after a message box, when the
// host reports it undefined. Each read overwrites the buffer. Longer values are cut at 4095.
const char* ReadHostGlobal(const char* name);
// The same as a text of its own, empty when the global is undefined (after that message).
std::string ReadHostGlobalText(const char* name);
