/*
 * Turns one technology list answer, together with the request that asked for it, into rows of the
 * import table. StoreTechnologies resets the shared current technology and fills its combination
 * fields from the request. For each technology element it copies the entry's values in and calls
 * InsertTechnologyRow, which composes the insert from that state, the translation lists, the
 * column list and the run's table. A row refused for its values is skipped; any other database
 * failure propagates.
 */
#include "store_technologies.h"

#include <tinyxml2.h>

#include "current_technology.h"
#include "import_run_state.h"
#include "platform/db/db_exception.h"
#include "technology_entry.h"
#include "translation_lists.h"

namespace axtech {

namespace {

std::string Attribute(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

void ReadRequest(const std::string& request, CurrentTechnology& technology) {
  tinyxml2::XMLDocument document;
  // An unparsable request leaves every field as Reset left it; an absent element leaves only its
  // own fields so.
  if (document.Parse(request.c_str()) != tinyxml2::XML_SUCCESS) return;
  if (const auto* material = document.FirstChildElement("MATERIAL")) {
    technology.materialName = Attribute(*material, "MATERIAL");
    technology.machineName = Attribute(*material, "MACHINE_CODE");
  }
  if (const auto* wire = document.FirstChildElement("WIRE")) {
    technology.wireLabel = Attribute(*wire, "WIRE");
    const std::string diameter = Attribute(*wire, "DIAMETER");
    // "0.25 mm" gives "0.25"; without " mm", find returns npos and the whole text is kept.
    technology.wireDiameter = diameter.substr(0, diameter.find(" mm"));
  }
  if (const auto* pressure = document.FirstChildElement("PRESSURE")) technology.pressure = Attribute(*pressure, "CODE");
  if (const auto* trim = document.FirstChildElement("TRIM")) technology.trim = Attribute(*trim, "CODE");
  if (const auto* height = document.FirstChildElement("Height")) technology.height = Attribute(*height, "CODE");
}

}  // namespace

void StoreTechnologies(const char* answer, const std::string& request) {
  CurrentTechnology& technology = TheCurrentTechnology();
  technology.Reset();
  ReadRequest(request, technology);
  tinyxml2::XMLDocument document;
  // The request's fields are set even when the answer is missing or unparsable, but then no row is
  // stored and nothing reports it.
  if (!answer || document.Parse(answer) != tinyxml2::XML_SUCCESS) return;
  const auto* list = document.FirstChildElement("TECHNOLOGYLIST");
  for (const auto* element = list ? list->FirstChildElement("TECHNOLOGY") : nullptr; element;
       element = element->NextSiblingElement()) {
    TechnologyEntry entry = ReadTechnologyEntry(*element);
    technology.names.push_back(entry.name);
    // These lists append, and InsertTechnologyRow empties them after each row, so every row
    // carries only its own entry's names, offsets and cut names; the single-valued fields are
    // simply overwritten.
    technology.offsets.insert(technology.offsets.end(), entry.offsets.begin(), entry.offsets.end());
    technology.cutNames.insert(technology.cutNames.end(), entry.cutNames.begin(), entry.cutNames.end());
    technology.precision = entry.precision;
    technology.feedRate = entry.feedRate;
    technology.roughness = entry.roughness;
    technology.numberOfCuts = entry.numberOfCuts;
    technology.criterion = entry.criterion;
    technology.radius = entry.radius;
    InsertTechnologyRow();
  }
}

bool InsertTechnologyRow() {
  CurrentTechnology& technology = TheCurrentTechnology();
  const ImportRunParameters& run = TheImportRunParameters();
  const auto sql = ComposeTechnologyInsert(technology, TheTranslationLists(), TheImportTechnologyColumns(),
                                           run.insertTable.empty() ? run.tableName : run.insertTable,
                                           run.columnList);
  bool accepted = false;
  // When no command could be composed, nothing is executed and false is returned, but the lists
  // are still emptied below.
  if (sql) {
    platform::db::Database& database = TheImportDBSet().GetDatabase();
    try {
      database.ExecuteSQL(*sql);
      accepted = true;
    } catch (const platform::db::DbException& failure) {
      // A row refused for its values is left out and the next entry is stored normally; a
      // failure of the database itself (or one that ended the transaction) ends the pass.
      if (!failure.RejectedValues() || !database.InTransaction()) throw;
    }
  }
  if (accepted) {
    ++technology.rowCounter;
    // rowCounter counts on the current technology and rowsStored counts for the whole run; both
    // advance only after the command ran.
    ++TheImportRunParameters().rowsStored;
  }
  // A rethrown exception skips this step and leaves the lists filled.
  technology.names.clear();
  technology.offsets.clear();
  technology.cutNames.clear();
  return accepted;
}

}  // namespace axtech
