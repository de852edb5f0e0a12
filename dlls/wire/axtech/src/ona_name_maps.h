#pragma once
#include <string>

#include "name_map.h"

namespace axtech {

// The selection dialog's three name maps and their six lookups: host material keys to the
// names shown (MatMap), material keys to the names stored in the database (DBMatMap) and host
// wire keys to wire names (WirMap). Filled once while the dialog starts.
class OnaNameMaps {
 public:
  NameMap MatMap;
  NameMap DBMatMap;
  NameMap WirMap;
  // The diameter each wire list line gives its key, as the line holds it.
  NameMap WirDiameters;

  // From the host's material list file (post-data folder, "matl", country code, ".lst"); when
  // that yields nothing, from the fixed table of the machine model in "$_MACHINE_MODEL".
  // A country code with a folder separator or ".." reads no list file, after one message.
  void ReadMaterialList(const std::string& countryCode);
  // From the host's wire list file (post-data folder, "wiret", country code, ".lst").
  void ReadWireList(const std::string& countryCode);

  std::string MatNameByKey(int key) const { return NameByKey(MatMap, key); }
  std::string DBMatNameByKey(int key) const { return NameByKey(DBMatMap, key); }
  std::string WirNameByKey(int key) const { return NameByKey(WirMap, key); }
  int MatKeyByName(const std::string& name) const { return KeyByName(MatMap, name); }
  int DBMatKeyByName(const std::string& name) const { return KeyByName(DBMatMap, name); }
  int WirKeyByName(const std::string& name) const { return KeyByName(WirMap, name); }
  // The key of the wire list line with this label (as WirKeyByName compares names) and this
  // diameter (compared as numbers), the last such line in key order; -1 when none.
  int WirKeyByLabelAndDiameter(const std::string& label, const std::string& diameter) const;
};

// The host list file of a kind ("matl" or "wiret") for a country code, or the empty text after
// the no-technology message when the host has no post-data folder; empty too for a country code
// that could name a file outside that folder.
std::string HostListFileName(const std::string& kind, const std::string& countryCode);

}  // namespace axtech
