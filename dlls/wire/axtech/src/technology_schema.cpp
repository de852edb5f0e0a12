#include "technology_schema.h"

#include "ona_cascade.h"
#include "platform/db/database.h"
#include "technology_columns.h"

namespace axtech {

namespace {

std::string ColumnType(TechnologyColumns::Kind kind) {
  switch (kind) {
    case TechnologyColumns::Kind::YesNo: return "INTEGER";
    case TechnologyColumns::Kind::Number: return "REAL";
    case TechnologyColumns::Kind::Text: break;
  }
  return std::string("TEXT COLLATE ") + platform::db::kTextCollation;
}

// The cascade: each list is grouped under equal values of the lists above it, and the
// technology list is ordered by the number of cuts.
std::string CascadeIndex(const TechnologyColumns& columns) {
  std::string index = "CREATE INDEX TechnologyCascade ON Technology (";
  for (const ona_cascade::Level& level : ona_cascade::kLevels) index += columns[level.column] + ", ";
  return index + columns[TechnologyColumns::kNumberOfCuts] + ")";
}

}  // namespace

std::vector<std::string> TechnologySchema() {
  const TechnologyColumns columns;
  std::string table = "CREATE TABLE Technology (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) table += ", ";
    table += columns[i] + " " + ColumnType(columns.KindAt(i));
  }
  table += ")";
  return {
      table,
      CascadeIndex(columns),
      // The thickness list of all machines and the version field.
      "CREATE INDEX TechnologyHeight ON Technology (Height)",
      "CREATE INDEX TechnologyVersion ON Technology (Version)",
      // The material and wire list files: names and diameters by key.
      "CREATE INDEX TechnologyMaterialKey ON Technology (MaterialKey, MaterialName)",
      "CREATE INDEX TechnologyWireTypeKey ON Technology (WireTypeKey, WireTypeName, WireDiameter)",
  };
}

void CreateTechnologyDatabase(const std::string& path) { platform::db::CreateDatabaseFile(path, TechnologySchema()); }

}  // namespace axtech
