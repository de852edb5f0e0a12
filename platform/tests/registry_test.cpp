/*
 * Checks a registry reader that answers key and value queries from a registry export file named by
 * the WIRE_REGISTRY_FILE environment variable. RegistryFile writes the export and sets the
 * variable for one test, then removes the file and clears the variable when destroyed, so each
 * test sees only its own file. The tests cover names in any case, escaped strings, sections that
 * delete, other hives, buffer limits, UTF-16 exports and a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/environment.h"
#include "platform/registry.h"

namespace {
namespace fs = std::filesystem;
using platform::RegistryKey;
using platform::RegistryStatus;

// A registry file named by WIRE_REGISTRY_FILE for the length of a test.
struct RegistryFile {
  // The process id in the name keeps test processes running at the same time from sharing one
  // file.
  fs::path path = fs::temp_directory_path() / ("platform_registry_" + std::to_string(::getpid()) + ".reg");
  explicit RegistryFile(const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    platform::SetEnvironment("WIRE_REGISTRY_FILE", path.string());
  }
  ~RegistryFile() {
    fs::remove(path);
    // An empty value is what the last test shows to mean no registry file, so later tests find no
    // keys.
    platform::SetEnvironment("WIRE_REGISTRY_FILE", "");
  }
};

// The export is read in order. The later removal section deletes Gone together with its subkey
// Below, and the repeated demo section deletes Count with =-, both after they were defined. String
// values are escaped, with doubled backslashes and backslash-quote.
constexpr const char* kExport =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; the ONA demo\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n"
    "@=\"C:\\\\ONA\"\r\n"
    "\"VUSKLibrary64bit\"=\"C:\\\\ONA\\\\Tech \\\"64\\\".dll\"\r\n"
    "\"Count\"=dword:0000002a\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n"
    "@=\"not this hive\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone\\Below]\r\n"
    "\"x\"=\"1\"\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n"
    "\"Count\"=-\r\n";

TEST(Registry, ReadsKeysAndStringValuesOfAnExport) {
  RegistryFile file(kExport);
  RegistryKey key;
  // The path and value names differ from the export only in case and still match.
  ASSERT_EQ(key.Open("software\\ona\\AX DEMO"), RegistryStatus::Ok);  // names in any case
  std::string value;
  EXPECT_EQ(key.QueryValue("vusklibrary64bit", &value, 260), RegistryStatus::Ok);
  EXPECT_EQ(value, "C:\\ONA\\Tech \"64\".dll");
  // An empty value name reads the @ default value.
  EXPECT_EQ(key.QueryValue("", &value, 260), RegistryStatus::Ok);
  EXPECT_EQ(value, "C:\\ONA");
  std::size_t size = 0;
  EXPECT_EQ(key.QueryValueSize("VUSKLibrary64bit", &size), RegistryStatus::Ok);
  // The size counts the terminating NUL: the 20-character path reports 21.
  EXPECT_EQ(size, std::string("C:\\ONA\\Tech \"64\".dll").size() + 1);
  EXPECT_EQ(key.QueryValue("Count", &value, 260), RegistryStatus::NotFound);  // deleted
  EXPECT_EQ(key.QueryValue("Missing", &value, 260), RegistryStatus::NotFound);
  key.Close();
  EXPECT_FALSE(key.IsOpen());
}

TEST(Registry, KeysThatAreThereAndKeysThatAreNot) {
  RegistryFile file(kExport);
  // A key exists when a section names it or any key below it. A section in HKEY_CURRENT_USER is
  // not found through these calls, and a leading part of a key name, such as Ax, is not a key.
  const struct {
    const char* path;
    RegistryStatus status;
    const char* defaultValue;
  } cases[] = {
      {"SOFTWARE\\ONA\\Ax Demo", RegistryStatus::Ok, "C:\\ONA"},
      {"SOFTWARE\\ONA", RegistryStatus::Ok, ""},        // a parent key, without a default value
      {"SOFTWARE\\Empty", RegistryStatus::Ok, ""},
      {"SOFTWARE\\Other", RegistryStatus::NotFound, ""},  // held in another hive only
      {"SOFTWARE\\Gone", RegistryStatus::NotFound, ""},
      {"SOFTWARE\\Gone\\Below", RegistryStatus::NotFound, ""},
      {"SOFTWARE\\ONA\\Ax", RegistryStatus::NotFound, ""},
  };
  for (const auto& c : cases) {
    // The value starts non-empty, so an Ok result for a parent key proves the call wrote an empty
    // string rather than leaving the output alone.
    std::string value = "unchanged";
    EXPECT_EQ(platform::QueryDefaultValue(c.path, &value, 260), c.status) << c.path;
    if (c.status == RegistryStatus::Ok) {
      EXPECT_EQ(value, c.defaultValue) << c.path;
    }
    RegistryKey key;
    EXPECT_EQ(key.Open(c.path), c.status) << c.path;
  }
  // A key without a default value has none to read through an open key.
  RegistryKey empty;
  ASSERT_EQ(empty.Open("SOFTWARE\\Empty"), RegistryStatus::Ok);
  std::string value;
  // QueryDefaultValue gave Ok and an empty string for this key, but QueryValue with an empty name
  // reports NotFound.
  EXPECT_EQ(empty.QueryValue("", &value, 260), RegistryStatus::NotFound);
}

TEST(Registry, ValuesLargerThanTheBufferAreNotRead) {
  // A buffer of 260 counts the NUL, so 259 characters fit while the 260-character default value
  // does not. A value too large reports MoreData and leaves the output untouched.
  const std::string fits(259, 'a');
  RegistryFile file("[HKEY_LOCAL_MACHINE\\K]\n@=\"" + fits + "b\"\n\"Fits\"=\"" + fits + "\"\n");
  std::string value = "unchanged";
  EXPECT_EQ(platform::QueryDefaultValue("K", &value, 260), RegistryStatus::MoreData);
  EXPECT_EQ(value, "unchanged");
  RegistryKey key;
  ASSERT_EQ(key.Open("K"), RegistryStatus::Ok);
  EXPECT_EQ(key.QueryValue("Fits", &value, 260), RegistryStatus::Ok);
  EXPECT_EQ(value, fits);
}

TEST(Registry, Utf16ExportsOfRegeditAreRead) {
  const std::string text = "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"InstallDir\"=\"D:\\\\x\"\r\n";
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte followed by a zero byte, after the FF FE mark, gives UTF-16 little-endian
  // text, the form regedit exports.
  for (const char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  RegistryFile file(utf16);
  RegistryKey key;
  ASSERT_EQ(key.Open("K"), RegistryStatus::Ok);
  std::string value;
  EXPECT_EQ(key.QueryValue("InstallDir", &value, 260), RegistryStatus::Ok);
  EXPECT_EQ(value, "D:\\x");
}

TEST(Registry, WithoutARegistryFileNoKeyIsThere) {
  // Neither a path to no file nor an empty variable leaves any key to find.
  platform::SetEnvironment("WIRE_REGISTRY_FILE", "/nonexistent/registry.reg");
  RegistryKey key;
  EXPECT_EQ(key.Open("SOFTWARE"), RegistryStatus::NotFound);
  platform::SetEnvironment("WIRE_REGISTRY_FILE", "");
  EXPECT_EQ(key.Open("SOFTWARE"), RegistryStatus::NotFound);
}

}  // namespace
