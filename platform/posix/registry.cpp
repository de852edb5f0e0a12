// The registry of this system: a file in the text format of Windows' registry exports (.reg),
// named by the environment variable WIRE_REGISTRY_FILE and read afresh at every key access.
//   Windows Registry Editor Version 5.00
//   [HKEY_LOCAL_MACHINE\SOFTWARE\ONA\Ax Demo]
//   @="default value"
//   "VUSKLibrary64bit"="C:\\ONA\\TechLib64.dll"
// String values take \\ and \" escapes; [-KEY] and "Name"=- delete; other kinds of value
// are passed over. Only HKEY_LOCAL_MACHINE is held. UTF-16 files (regedit's own) are read too.
#include "platform/registry.h"

#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "../src/utf16_text.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string>;  // by lower-case name; "" is the default value
using Keys = std::map<std::string, Values>;         // by lower-case path below HKEY_LOCAL_MACHINE

std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "SOFTWARE\ONA\Ax Demo" in the form the keys are held in.
std::string KeyOf(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  std::size_t start = 0;
  while (start < path.size() && path[start] == '\\') ++start;
  return Lower(path.substr(start));
}

std::string DecodeFileText(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
    return utf16::ToUtf8(std::string_view(bytes).substr(2, (bytes.size() - 2) & ~std::size_t{1}), false);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
    return utf16::ToUtf8(std::string_view(bytes).substr(2, (bytes.size() - 2) & ~std::size_t{1}), true);
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  return bytes;
}

// Lines with their ends removed; a line ending in a backslash continues on the next one.
std::vector<std::string> LogicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string pending;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!pending.empty()) {
      const auto first = line.find_first_not_of(" \t");
      line = pending + (first == std::string::npos ? "" : line.substr(first));
      pending.clear();
    }
    if (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos) {
      line.pop_back();
      pending = line;
    } else {
      lines.push_back(line);
    }
    start = end + 1;
  }
  if (!pending.empty()) lines.push_back(pending);
  return lines;
}

// A quoted text at position i (on the opening quote); i ends after the closing quote.
std::optional<std::string> QuotedText(const std::string& line, std::size_t& i) {
  std::string text;
  for (++i; i < line.size(); ++i) {
    if (line[i] == '"') {
      ++i;
      return text;
    }
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    text += line[i];
  }
  return std::nullopt;
}

// The text of a string value; other kinds (dword:, hex:) are held by no one here.
std::optional<std::string> ValueData(const std::string& data) {
  if (data.empty() || data[0] != '"') return std::nullopt;
  std::size_t i = 0;
  return QuotedText(data, i);
}

void AddKeyWithParents(Keys& keys, const std::string& key) {
  for (std::size_t slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
    keys.try_emplace(key.substr(0, slash));
  keys.try_emplace(key);
}

void DeleteKeyTree(Keys& keys, const std::string& key) {
  for (auto it = keys.begin(); it != keys.end();) {
    const bool below = it->first.size() > key.size() && it->first.compare(0, key.size(), key) == 0 &&
                       it->first[key.size()] == '\\';
    it = (it->first == key || below) ? keys.erase(it) : std::next(it);
  }
}

Keys ParseRegistryText(const std::string& text) {
  static const std::string kMachine = "hkey_local_machine\\";
  Keys keys;
  Values* current = nullptr;
  for (const auto& line : LogicalLines(text)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = nullptr;
      const auto close = line.rfind(']');
      if (close == std::string::npos) continue;
      const bool deletion = line.size() > 1 && line[1] == '-';
      std::string path = line.substr(deletion ? 2 : 1, close - (deletion ? 2 : 1));
      if (Lower(path).compare(0, kMachine.size(), kMachine) != 0) continue;  // another hive
      const std::string key = KeyOf(path.substr(kMachine.size()));
      if (deletion) {
        DeleteKeyTree(keys, key);
      } else {
        AddKeyWithParents(keys, key);
        current = &keys[key];
      }
      continue;
    }
    if (!current) continue;
    std::size_t i = 0;
    std::string name;
    if (line[0] == '@') {
      i = 1;
    } else if (line[0] == '"') {
      auto quoted = QuotedText(line, i);
      if (!quoted) continue;
      name = Lower(*quoted);
    } else {
      continue;
    }
    if (i >= line.size() || line[i] != '=') continue;
    const std::string data = line.substr(i + 1);
    if (data == "-") {
      current->erase(name);
    } else if (auto value = ValueData(data)) {
      (*current)[name] = *value;
    }
  }
  return keys;
}

// The registry as the file holds it now.
RegistryStatus LoadRegistry(Keys* keys) {
  const auto file = GetEnvironment("WIRE_REGISTRY_FILE");
  if (!file || file->empty() || !FileExists(*file)) return RegistryStatus::NotFound;
  const auto bytes = ReadWholeFile(*file);
  if (!bytes) return RegistryStatus::AccessDenied;
  *keys = ParseRegistryText(DecodeFileText(*bytes));
  return RegistryStatus::Ok;
}

RegistryStatus CopyValue(const std::string& data, std::string* value, std::size_t bufferSize) {
  if (data.size() + 1 > bufferSize) return RegistryStatus::MoreData;
  *value = data;
  return RegistryStatus::Ok;
}

}  // namespace

struct RegistryKey::Impl {
  Values values;
};

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() = default;

RegistryStatus RegistryKey::Open(const std::string& path) {
  Close();
  Keys keys;
  if (const RegistryStatus status = LoadRegistry(&keys); status != RegistryStatus::Ok) return status;
  const auto found = keys.find(KeyOf(path));
  if (found == keys.end()) return RegistryStatus::NotFound;
  impl_ = std::make_unique<Impl>();
  impl_->values = found->second;
  return RegistryStatus::Ok;
}

bool RegistryKey::IsOpen() const { return impl_ != nullptr; }

void RegistryKey::Close() { impl_.reset(); }

RegistryStatus RegistryKey::QueryValue(const std::string& name, std::string* value, std::size_t bufferSize) const {
  std::size_t size = 0;
  if (const RegistryStatus status = QueryValueSize(name, &size); status != RegistryStatus::Ok) return status;
  return CopyValue(impl_->values.at(Lower(name)), value, bufferSize);
}

RegistryStatus RegistryKey::QueryValueSize(const std::string& name, std::size_t* size) const {
  if (!impl_) return RegistryStatus::NotFound;
  const auto found = impl_->values.find(Lower(name));
  if (found == impl_->values.end()) return RegistryStatus::NotFound;
  *size = found->second.size() + 1;
  return RegistryStatus::Ok;
}

RegistryStatus QueryDefaultValue(const std::string& path, std::string* value, std::size_t bufferSize) {
  RegistryKey key;
  if (const RegistryStatus status = key.Open(path); status != RegistryStatus::Ok) return status;
  std::string data;
  if (key.QueryValue("", &data, static_cast<std::size_t>(-1)) != RegistryStatus::Ok) data.clear();
  return CopyValue(data, value, bufferSize);
}

}  // namespace platform
