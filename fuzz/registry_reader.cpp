// The .reg reader on any export text followed by a key and an escaped value: the value reads
// back exactly; the same text exported as UTF-8 with a mark or as UTF-16 (either byte order)
// reads the same, for that value and for every key the text names.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/environment.h"
#include "platform/registry.h"
#include "temp_file.h"
#include "utf16_bytes.h"

namespace {

using platform::RegistryKey;
using platform::RegistryStatus;

constexpr std::size_t kBuffer = 4096;

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string Without(std::string_view text, std::string_view unwanted) {
  std::string kept;
  for (char c : text)
    if (unwanted.find(c) == std::string_view::npos) kept += c;
  return kept;
}

struct Reading {
  RegistryStatus opened;
  RegistryStatus status;
  std::string value;
  bool operator==(const Reading&) const = default;
};

Reading Read(const std::string& key, const std::string& name) {
  RegistryKey opened;
  Reading reading{opened.Open(key), RegistryStatus::NotFound, {}};
  if (reading.opened == RegistryStatus::Ok) reading.status = opened.QueryValue(name, &reading.value, kBuffer);
  return reading;
}

// The keys below HKEY_LOCAL_MACHINE that the text's section lines name.
std::vector<std::string> NamedKeys(const std::string& text) {
  static const std::string kMachine = "[HKEY_LOCAL_MACHINE\\";
  std::vector<std::string> keys;
  for (std::size_t at = text.find(kMachine); at != std::string::npos; at = text.find(kMachine, at + 1)) {
    const std::size_t end = text.find_first_of("]\r\n", at);
    keys.push_back(text.substr(at + kMachine.size(), end == std::string::npos ? std::string::npos : end - at - kMachine.size()));
  }
  return keys;
}

std::vector<Reading> ReadAll(const std::vector<std::string>& keys, const std::string& key, const std::string& name) {
  std::vector<Reading> readings{Read(key, name)};
  for (const std::string& named : keys) readings.push_back(Read(named, ""));
  return readings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static const fuzz::TempFile file(".reg");
  platform::SetEnvironment("WIRE_REGISTRY_FILE", file.Path());
  fuzz::InputReader input(data, size);
  const std::string key = Without(input.Text(), "\r\n");
  const std::string name = Without(input.Text(), "\n");
  const std::string value = Without(input.Text(), "\n");
  const std::string before(input.Rest());
  // A leading mark would make the whole text another encoding.
  if (before.starts_with("\xFF\xFE") || before.starts_with("\xFE\xFF")) return 0;
  // The ";" line ends any continued line of the text before the section.
  const std::string text = before + "\r\n;\r\n[HKEY_LOCAL_MACHINE\\" + key + "]\r\n\"" + Escaped(name) + "\"=\"" +
                           Escaped(value) + "\"\r\n";
  const std::vector<std::string> keys = NamedKeys(text);

  file.Write(text);
  const std::vector<Reading> plain = ReadAll(keys, key, name);
  const Reading expected{RegistryStatus::Ok, value.size() < kBuffer ? RegistryStatus::Ok : RegistryStatus::MoreData,
                         value.size() < kBuffer ? value : std::string()};
  FUZZ_CHECK(plain[0] == expected, "escaped value reads back as [" + plain[0].value + "]");

  // A text that already begins with the UTF-8 mark was the marked export; the other exports
  // carry the text behind their own mark, never two.
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const std::string body = text.starts_with(kMark) ? text.substr(kMark.size()) : text;
  file.Write(std::string(kMark) + body);
  FUZZ_CHECK(ReadAll(keys, key, name) == plain, "UTF-8 export with a mark reads otherwise");
  const auto little = fuzz::Utf16Bytes(body, false);
  if (!little) return 0;
  file.Write("\xFF\xFE" + *little);
  FUZZ_CHECK(ReadAll(keys, key, name) == plain, "UTF-16 export reads otherwise");
  file.Write("\xFE\xFF" + *fuzz::Utf16Bytes(body, true));
  FUZZ_CHECK(ReadAll(keys, key, name) == plain, "big-endian UTF-16 export reads otherwise");
  return 0;
}
