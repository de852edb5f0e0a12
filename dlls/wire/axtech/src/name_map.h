#pragma once
#include <map>
#include <string>

namespace axtech {

// A map from a 32-bit key to a text, ascending by key: how the selection dialog bridges the
// host's material and wire keys and the names shown or stored.
using NameMap = std::map<int, std::string>;

// The text for the key, or the empty text when the key is absent.
std::string NameByKey(const NameMap& map, int key);
// The key of the last entry (in ascending key order) whose lower-cased text equals the given
// name trimmed and lower-cased, or -1. Entry texts are not trimmed.
int KeyByName(const NameMap& map, const std::string& name);

}  // namespace axtech
