#pragma once
#include <optional>
#include <string>
#include <vector>

#include "technology_columns.h"
#include "translation_lists.h"

namespace axtech {

// The texts one row of table Technology is composed from: the fields of the request, the
// fields of the current technology entry, and the row counter of the answer being stored.
struct CurrentTechnology {
  std::string materialName, materialKey, wireLabel, wireKey, wireDiameter;
  std::string pressure, trim, height, machineName, technologyName;
  std::string version, powerCutLeadOn, feedRateCutLeadOn, powerCutLeadOff, feedRateCutLeadOff;
  std::string numberOfCuts, roughness, precision, feedRate, criterion, radius;
  // 1 at the start of each answer, one more after every row the database accepted; it limits
  // the cut groups a row fills.
  int rowCounter = 1;
  std::vector<std::string> names, offsets, cutNames;

  // The state at the start of every answer.
  void Reset();
};

// The plug-in's one CurrentTechnology, used by the import run.
CurrentTechnology& TheCurrentTechnology();

// SQLAddNewRecord: the INSERT statement of the current entry, values in column order, each
// written as its column's kind asks (numbers without blanks around them). The material and
// wire keys are looked up first (into the technology's own key fields). Texts are SQL literals with apostrophes doubled; nothing when a
// number column would get a text that is no number, which the caller treats as a row the
// database rejected.
std::optional<std::string> ComposeTechnologyInsert(CurrentTechnology& technology, const TranslationLists& lists,
                                                   const TechnologyColumns& columns, const std::string& tableName,
                                                   const std::string& columnList);

}  // namespace axtech
