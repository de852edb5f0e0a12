#pragma once
#include <string>

#include "db_set.h"
#include "technology_columns.h"

namespace axtech {

// What the import run keeps from library load to unload; each run overwrites what it uses.
struct ImportRunParameters {
  std::string databasePath;               // post-data folder, sub path, "\", file name
  std::string tableName;                  // "Technology"
  std::string insertTable;                // where the pass stores its rows (its work table); "" is tableName
  std::string columnList;                 // TechnologyColumns joined with ", "
  std::string sONAMaterialWireFilepath;   // root folder + post\wire\ONAaricut\ONATechWireMaterial.xml
  std::string sMaterialFile;              // post-data folder + "matl" + country code + ".lst"
  std::string sWiretypeFile;              // post-data folder + "wiret" + country code + ".lst"
  std::string importErrorText;            // grows on repeated early exits, never emptied
  long rowsStored = 0;                    // rows the database accepted in the current pass
};

ImportRunParameters& TheImportRunParameters();
// The import's own database wrapper and column table, one each per process.
DBSet& TheImportDBSet();
const TechnologyColumns& TheImportTechnologyColumns();

// The column list of the run: the columns in order, joined with ", ".
void BuildColumnList();

}  // namespace axtech
