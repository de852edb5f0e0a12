#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db_set.h"
#include "hand_over.h"
#include "ona_cascade.h"
#include "ona_name_maps.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialog.h"
#include "technology_columns.h"

namespace axtech {

// The ONA technology selection dialog: seven drop-down lists narrow table Technology down to
// one technology in a fixed cascade (machine, thickness, material, wire diameter, wire type,
// flushing, trim-cut technology); the technology list and the cuts list show what matches.
// OK hands the choice to the host's data block, Cancel reports that nothing was chosen.
class Ona_Dlg : public platform::ui::Dialog {
 public:
  // Creates the dialog over the parent window; the initialisation runs here.
  explicit Ona_Dlg(const void* parentWindow);
  // Closes the database, then repairs and compacts the file.
  ~Ona_Dlg() override;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // Dialog start.
  void PlaceDialog();
  void SetTexts();
  void InsertListColumns();
  std::string QueryVersion();
  void FillStartSelection();
  void ReadStartArguments();
  // False when the table holds no technology at all.
  bool FillMachines();
  // The machine the dialog opens on: the one the host's machine model names as a whole word,
  // when it names exactly one, else the first the database delivers.
  std::string OpeningMachine(const std::vector<std::string>& machines) const;
  void FillAllThicknesses();
  void Preselect();
  bool SelectStart(int listId, const std::string& text);
  // The entry of a level's list whose database value is the given one (case ignored).
  bool SelectStartValue(std::size_t level, const std::string& value);
  void ReadDBMaterials();

  // The cascade (ona_cascade.h); a level is a position in its table.
  void OnSelChange(std::size_t level);
  void ClearBelow(std::size_t level);
  // Adds an entry to the list of a level; the database's own value stays behind the text
  // shown, since a rounded display text may not find its rows again.
  void AddEntry(std::size_t level, const std::string& shown, const std::string& value);
  // The database value behind the selected entry of a level's list ("" without a selection).
  std::string ValueBehind(std::size_t level) const;
  // Fills the list of a level afresh: the empty entry, then field 0 of every row as the list
  // shows its column.
  void FillList(std::size_t level, platform::db::Recordset& rows);
  // What the choice of each level stands for, by level.
  std::vector<std::string> ChosenValues() const;
  // The where list of every choice from the top down to level upTo.
  void SetWhere(const std::vector<std::string>& chosen, std::size_t upTo);
  // A database value as the level's list shows it.
  std::string ShownText(std::size_t level, const std::string& value) const;
  void FillTechnologyList();
  // One row of the technology list as read: everything the cuts list shows and OK hands over
  // comes from here, never from a search by the name shown, since names repeat.
  struct ListedTechnology {
    std::string name, lastCutName, materialName, materialKey, wireLabel, wireTypeKey;
    std::string wireDiameter, height, pressure, trim, averageSpeed, precision, findRA;
    int cuts = 0;
    std::vector<std::string> offsets, powerList;  // cut 1 first, offsets as shown
  };
  // The position of each field of a record set, found once: a lookup by name walks every field.
  class FieldPositions {
   public:
    FieldPositions(const platform::db::Recordset& rows, const TechnologyColumns& columns);
    // The value of the column at that position of TechnologyColumns.
    std::string Value(const platform::db::Recordset& row, std::size_t column) const;

   private:
    const TechnologyColumns& columns_;
    std::vector<int> positions_;  // field of each column, -1 where the record set has none
  };
  ListedTechnology ReadListedTechnology(const platform::db::Recordset& row, const FieldPositions& fields) const;
  // Shows one row of the technology list in fields 2001 and 2008 and keeps it for OK when it
  // can be handed over; a clicked row hands over its feed rate too.
  void ShowTechnology(std::size_t row, bool clicked);
  // Appends the row's shown offsets to the cuts list, below its other rows.
  void AppendCutsRow(const ListedTechnology& technology);
  HandOverValues HandOverOf(const ListedTechnology& technology, bool clicked) const;
  // Position 1 gets 0 when the block is known.
  void WriteNothingChosen();
  // The row's own keys where the host's lists know them; else found by the row's material name
  // and by its wire label and diameter; -1 when nothing matches.
  int MaterialKeyOf(const ListedTechnology& technology) const;
  int WireTypeKeyOf(const ListedTechnology& technology) const;
  void OnTechnologyClick(const platform::ui::ListClick& click);
  // Runs a user's action; a database error shows the database's reason once and leaves the
  // lists as far as they got.
  void Guarded(const std::function<void()>& action);

  std::string Column(std::size_t position) const { return columns_[position]; }
  std::string ToUnit(const std::string& value, int metricDecimals, int otherDecimals) const;

  DBSet database_;
  TechnologyColumns columns_;
  const std::string table_ = "Technology";
  std::string postDataFolder_, dbSubPath_, dbFileName_, dbPath_;
  std::string sql_;
  WhereList whereList_;
  OnaNameMaps maps_;
  double unitsFactor_ = 1.0;

  // The database value behind each entry of each level's list, by the entry's item data.
  std::vector<std::string> valuesBehind_[ona_cascade::kLevelCount];

  // Host arguments, read first of all so that every way out can report to the data block.
  int startMode_ = 0;
  // Unknown until the arguments are read: a dialog that failed before has no block to write.
  std::optional<int> blockId_;
  std::string sCountryCode_;
  std::string sStartHeight_, sStartWireD_, sFlushing_, sTrimcuttech_;
  int startMaterialKey_ = 0, startWireKey_ = 0;

  int clickedRow_ = -1, clickedColumn_ = -1;
  // The rows of the technology list, by row index.
  std::vector<ListedTechnology> technologies_;
  // The technology that fields 2001 and 2008 and the cuts list show, with every value OK hands
  // over; empty unless a complete technology is shown.
  std::optional<HandOverValues> shown_;
};

}  // namespace axtech
