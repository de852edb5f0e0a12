#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fanuc_database.h"
#include "fanuc_queries.h"
#include "material_list.h"
#include "platform/ui/dialog.h"

namespace robotech {

// The one message box about the technology database: the text, captioned with message 5168.
// The two below are its common texts. A failure in a user's action ends that action through
// the dialog's own guard instead (one box, the dialog as far as it got).
void ShowDatabaseMessage(const std::string& text);
// A database failure: its reason.
void ShowDatabaseFailure(const platform::db::DbException& failure);
// Message 5167: no database to offer technologies from.
void ShowNoMatchingTechnology();

// The modal dialog in which the user narrows the Fanuc technology database down to one
// technology. Every choice empties what depends on it, runs the next query and, when that
// gives a single entry, takes it at once and goes on. OK hands the technology to the host's
// data block; Cancel writes 0 there.
class Fanuc_Dlg : public platform::ui::Dialog {
 public:
  explicit Fanuc_Dlg(const void* parentWindow);
  ~Fanuc_Dlg() override;

 protected:
  void DoDataExchange(bool saveAndValidate) override;
  bool OnInitDialog() override;
  void OnCancel() override;

 private:
  // Start (the host's arguments and globals).
  void StartFromArguments();
  // Position 1 gets 0 when the block is known.
  void WriteNothingChosen();
  void PreselectFromHost();
  void RestoreSelection();
  bool SelectAndRun(int listId, int index, void (Fanuc_Dlg::*handler)());
  void OnOK() override;
  // An entry of the preselected list whose number equals the value, run through its handler.
  bool SelectNumberAndRun(int listId, double value, void (Fanuc_Dlg::*handler)());

  // Lists.
  void ResetSelection(const std::string& series, int index);
  void FillMaterialList();
  void OnMaterialChanged();
  void OnWireDiameterChanged();
  void OnHeightChanged();
  void OnHeightRangeChanged();
  // Text typed into an editable list is no choice: what depended on the list goes.
  void OnListTyped(const std::vector<int>& emptied);
  void RunListStep(const std::vector<int>& emptied,
                   std::vector<std::string> (FanucDatabase::*query)(const QueryValues&), int target,
                   void (Fanuc_Dlg::*next)());

  // Condition, punch or die, quality and the technology shown.
  void OnNozzleChanged();
  void OnConditionButton(int id);
  void SelectCondition();
  void OnPunchOrDie(int index, const char* value);
  void SelectPunchOrDie(const std::string& value);
  // False when the speed list has no speed for that level (nothing changes then).
  bool OnQualityChosen(int id);
  bool HasSpeedFor(int id) const;
  std::size_t SpeedEntryFor(int id) const;
  void CountTechnologyRows();
  void ShowTechnology();
  HandOverValues HandOverOf(const QueryValues& values, const TechnologyRow& row) const;

  // Clearing.
  void ClearTechnologyDisplay();
  void ClearRadioGroups();
  void DisableConditionButtons();
  void ReleaseConditionButtons();
  void PressConditionButton(const std::string& condition);
  void EmptyList(int id);
  void EnableOk(bool enable);

  // The values the queries take: the lists' texts and the dialog's state.
  QueryValues CurrentValues() const;
  // The text of the list's chosen entry: what the user typed into an editable list is no choice.
  std::string ChosenText(int id) const;

  FanucDatabase database_;
  // False when the database did not open or cannot be read: said once, nothing is filled.
  bool databaseUsable_ = false;
  MaterialList materials_;
  std::string postDataFolder_;
  std::string suffix_;
  // Unknown until the arguments are read: a dialog that failed before has no block to write.
  std::optional<int> blockId_;

  std::string series_ = "0iD";
  int seriesIndex_ = 0;
  int punchOrDieIndex_ = -1;
  int qualityIndex_ = -1;
  std::string condition_;
  std::string cuts_;
  std::string punchOrDie_;
  std::vector<std::string> speeds_;
  std::string speed_;
  std::string countText_;
  // The technology shown, with every value OK hands over, as it was found; empty while none is.
  std::optional<HandOverValues> shown_;
};

}  // namespace robotech
