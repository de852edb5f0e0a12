// Stands in for the setup library of an ODBC driver in the tests: the installer hands it its
// configuration requests, and it appends each to the file named by WIRE_ODBC_SETUP_LOG as one
// line "request|driver|attribute|attribute..." (UTF-8), then reports success.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  if (length > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI ConfigDSNW(HWND, WORD request, LPCWSTR driver, LPCWSTR attributes) {
  wchar_t logPath[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"WIRE_ODBC_SETUP_LOG", logPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  std::string line = std::to_string(request) + "|" + Utf8(driver ? driver : L"");
  for (const wchar_t* attribute = attributes; attribute && *attribute; attribute += wcslen(attribute) + 1)
    line += "|" + Utf8(attribute);
  line += "\n";
  FILE* log = _wfopen(logPath, L"ab");
  if (!log) return FALSE;
  const bool written = std::fwrite(line.data(), 1, line.size(), log) == line.size();
  return std::fclose(log) == 0 && written;
}
