/*
 * Looks up a text by key and a key by text in a NameMap.
 */
#include "name_map.h"

#include "platform/strings.h"

namespace axtech {

std::string NameByKey(const NameMap& map, int key) {
  const auto found = map.find(key);
  return found == map.end() ? std::string() : found->second;
}

int KeyByName(const NameMap& map, const std::string& name) {
  const std::string wanted = platform::ToLower(platform::TrimWhiteSpace(name));
  int key = -1;
  for (const auto& [entryKey, text] : map)
    if (platform::ToLower(text) == wanted) key = entryKey;
  return key;
}

}  // namespace axtech
