#pragma once
#include <functional>
#include <string>
#include <vector>

#include "db_set.h"
#include "ona_name_maps.h"
#include "platform/ui/dialog.h"
#include "technology_columns.h"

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

  // The cascade levels, from the machine list down to the trim-cut list.
  enum Level {
    kMachineLevel, kThicknessLevel, kMaterialLevel, kWireDiameterLevel, kWireTypeLevel, kFlushingLevel,
    kTrimcutLevel, kLevels
  };

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // What the lists show, turned into the values the database holds.
  struct Selection {
    std::string machine, thickness, material, wireDiameter, wireType, flushing, trimcut;
  };

  // Dialog start.
  void PlaceDialog();
  void SetTexts();
  void InsertListColumns();
  bool OpenDatabase();
  std::string QueryVersion();
  void FillStartSelection();
  void ReadStartArguments();
  void FillMachines();
  void FillAllThicknesses();
  void Preselect();
  bool SelectStart(int listId, const std::string& text);
  void ReadDBMaterials();

  // The cascade.
  void OnSelChange(Level level);
  void ClearBelow(int level);
  Selection CurrentSelection() const;
  void SetWhere(const Selection& selection, Level upTo);
  // A value of the column a handler queries, as its target list shows it.
  std::string Shown(Level handler, const std::string& value) const;
  void FillTechnologyList();
  void FillCutsList(const std::string& technology, int numberOfCuts);
  void OnTechnologyClick(const platform::ui::ListClick& click);
  // Runs a user's action; a database error shows the database's reason once and leaves the
  // lists as far as they got.
  void Guarded(const std::function<void()>& action);

  std::string Column(std::size_t position) const { return m_columns[position]; }
  std::string ToUnit(const std::string& value, int metricDecimals, int otherDecimals) const;

  DBSet m_db;
  TechnologyColumns m_columns;
  const std::string m_sTable = "Technology";
  std::string m_sPostData, m_sDBSubPath, m_sDBFileName, m_sDBPath;
  std::string m_sSQL;
  WhereList m_whereList;
  OnaNameMaps m_maps;
  double m_dUnitsFactor = 1.0;

  // Host arguments; the data block id only counts once it was read.
  bool m_bArgumentsRead = false;
  int m_iStartMode = 0;
  int m_iDataBlockId = 0;
  std::string m_sCountryCode;
  std::string m_sStartHeight, m_sStartWireD, m_sFlushing, m_sTrimcuttech;
  int m_iStartMaterialKey = 0, m_iStartWireKey = 0;

  int m_nClickedRow = -1, m_nClickedColumn = -1;
  std::vector<std::string> m_powerList;
  std::string m_sChosenFeedRate;
};
