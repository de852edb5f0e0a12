/*
 * Keeps the import run's process-wide state as function-local statics, built on first call and
 * shared by every caller, and joins the technology column names for SQL.
 */
#include "import_run_state.h"

namespace axtech {

ImportRunParameters& TheImportRunParameters() {
  static ImportRunParameters parameters;
  return parameters;
}

DBSet& TheImportDBSet() {
  static DBSet database;
  return database;
}

const TechnologyColumns& TheImportTechnologyColumns() {
  static const TechnologyColumns columns;
  return columns;
}

void BuildColumnList() {
  std::string list;
  for (const std::string& name : TheImportTechnologyColumns().Names()) {
    // Names A and B give "A, B".
    if (!list.empty()) list += ", ";
    list += name;
  }
  TheImportRunParameters().columnList = list;
}

}  // namespace axtech
