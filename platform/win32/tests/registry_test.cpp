// The real registry: a key written under HKEY_LOCAL_MACHINE (the 64-bit view) for the test and
// removed after it.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/registry.h"

namespace {

// Read by every test. TearDown deletes the parent "SOFTWARE\\WireTests", which takes this key and
// the NoDefault sibling with it.
constexpr const char* kKey = "SOFTWARE\\WireTests\\Registry";

class RealRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    // Creating a key under HKEY_LOCAL_MACHINE needs the right to write there; without it the
    // assertion stops the test here. KEY_WOW64_64KEY writes to the 64-bit view even from a 32-bit
    // process.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // A null name sets the key's unnamed default value. QueryValue("") and QueryDefaultValue read
    // that value back.
    SetText(key, nullptr, "the default");
    // "C:\\ONA" is six characters. With the terminator SetText stores 7 bytes, the size the first
    // test expects.
    SetText(key, "InstallDir", "C:\\ONA");
    const DWORD number = 7;
    // A REG_DWORD, so the tests can check that a value that is not text answers NotFound.
    RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    // A key with no default value. QueryDefaultValue on it answers Ok with an empty text.
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\WireTests\\NoDefault", 0, nullptr, 0,
                    KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr);
    RegCloseKey(key);
  }
  // RegDeleteTreeA removes the parent with both subkeys, so each test starts from the same keys.
  void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\WireTests"); }

  static void SetText(HKEY key, const char* name, const std::string& text) {
    // The size counts the terminating zero, which REG_SZ data holds.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
  }
};

TEST_F(RealRegistry, ValuesAreReadByNameWithoutRegardToCaseAndOnlyWhenTheyFit) {
  platform::RegistryKey key;
  // The path is in mixed case, to show that key names match without regard to case.
  ASSERT_EQ(key.Open("software\\wiretests\\REGISTRY"), platform::RegistryStatus::Ok);
  std::string value;
  EXPECT_EQ(key.QueryValue("installdir", &value, 260), platform::RegistryStatus::Ok);
  EXPECT_EQ(value, "C:\\ONA");
  std::size_t size = 0;
  EXPECT_EQ(key.QueryValueSize("InstallDir", &size), platform::RegistryStatus::Ok);
  // 7 is the six characters of "C:\\ONA" plus the terminator.
  EXPECT_EQ(size, 7u);
  value = "kept";
  // A limit of 6 is below the 7 bytes needed, so the answer is MoreData and the old text in value
  // stays.
  EXPECT_EQ(key.QueryValue("InstallDir", &value, 6), platform::RegistryStatus::MoreData);
  EXPECT_EQ(value, "kept");
  EXPECT_EQ(key.QueryValue("", &value, 260), platform::RegistryStatus::Ok);
  EXPECT_EQ(value, "the default");
  EXPECT_EQ(key.QueryValue("Missing", &value, 260), platform::RegistryStatus::NotFound);
  EXPECT_EQ(key.QueryValue("Number", &value, 260), platform::RegistryStatus::NotFound);  // not a text
}

TEST_F(RealRegistry, MissingKeysAndDefaultValues) {
  platform::RegistryKey key;
  EXPECT_EQ(key.Open("SOFTWARE\\WireTests\\Absent"), platform::RegistryStatus::NotFound);
  EXPECT_FALSE(key.IsOpen());
  std::string value = "kept";
  EXPECT_EQ(platform::QueryDefaultValue("SOFTWARE\\WireTests\\Absent", &value, 260),
            platform::RegistryStatus::NotFound);
  EXPECT_EQ(platform::QueryDefaultValue(kKey, &value, 260), platform::RegistryStatus::Ok);
  EXPECT_EQ(value, "the default");
  EXPECT_EQ(platform::QueryDefaultValue("SOFTWARE\\WireTests\\NoDefault", &value, 260),
            platform::RegistryStatus::Ok);
  EXPECT_EQ(value, "");
  EXPECT_EQ(platform::QueryDefaultValue(kKey, &value, 5), platform::RegistryStatus::MoreData);
}

}  // namespace
