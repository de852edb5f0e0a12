/*
 * Supplies the wire and machine mapping tables of a run. Mappings starts out holding the built-in
 * defaults. PrepareMappings hands each table to LoadOrCreate, which either replaces it with the
 * file of that name in the work folder or writes the defaults there as that file. A read or write
 * failure goes to RunContext::FileFailure, which ends the run, so the machine file is only touched
 * once the wire file has succeeded.
 */
#include "mapping_files.h"

#include "platform/files.h"

namespace tdbwire {
namespace {

// Keeps the file's lines, or gives it the defaults when it is missing.
void LoadOrCreate(RunContext& run, const std::string& path, TextLines& lines) {
  platform::LineList file;
  std::string error;
  // An existing file replaces the defaults outright, so an empty file yields an empty table.
  if (platform::FileExists(path)) {
    if (!file.LoadFromFile(path, &error)) run.FileFailure(error);
    lines.clear();
    for (std::size_t i = 0; i < file.Count(); ++i) lines.emplace_back(file[i]);
  } else {
    // Here lines still holds the defaults, so the new file gets exactly them.
    for (const std::string& line : lines) file.Add(line);
    if (!file.SaveToFile(path, &error)) run.FileFailure(error);
    run.Show("Drahtliste wurde neu gespeichert : \n\r" + path);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace

TextLines DefaultWireMapping() {
  return {
      "GF_Wire_Number,Wire_Name,Depending_Machine_Number,Depending_Wire_Diameter,If_Diameter_Add_To_Wire_Name",
      "0,AC Cut A 900,0,0,1",
      "10,AC Cut D 800,0,0,1",
      "20,AC Brass LP 900,128,0,1",
      "20,AC Brass LP 900,256,0,1",
      "20,AC Brass LP 900,2048,0,1",
      "20,AC Brass 900,0,0,1",
      "30,AC Cut XS,0,0,1",
      "40,TWS-20,0,0.02,0",
      "40,TWS-30,0,0.03,0",
      "40,TWS-50,0,0.05,0",
      "50,AC Cut Molybdenum,0,0,1",
      "60,AC Cut GV,0,0,1",
      "70,SP-Z Wire,0,0,1",
      "80,AC Cut G,0,0,1",
      "90,Thermo-Speed 30,0,0.3,0",
      "90,Thermo-Speed 33,0,0.33,0",
      "100,AC Cut VH,0,0,1",
      "110,Ac Cut Xcc,0,0,1",
      "120,AC Cut A 500,0,0,1",
      "130,AC Cut VS+ 900,0,0,1",
      "140,AC Brass 500,0,0,1",
      "150,AC Cut AH,0,0,1",
      "160,AC Cut D 500,0,0,1",
  };
}

TextLines DefaultMachineMapping() {
  return {
      "GF_Machine_Number,Machine_Name",
      "128,CUTx000 S",
      "256,CUTx000",
      "512,Vertex",
      "2048,CUTx000 oil",
      "4096,Progress Focus",
      "8192,Progress V",
      "16384,Vertex 2/3 Challange W",
      "32768,Classic_V",
      "65536,Vertex oil",
  };
}

Mappings PrepareMappings(RunContext& run) {
  Mappings mappings;
  LoadOrCreate(run, run.WorkFolder() + kWireMappingFile, mappings.wire);
  LoadOrCreate(run, run.WorkFolder() + kMachineMappingFile, mappings.machine);
  return mappings;
}

}  // namespace tdbwire
