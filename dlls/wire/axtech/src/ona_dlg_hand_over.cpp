// Ona_Dlg: OK and Cancel hand the outcome to the host's data block.
#include "hand_over.h"
#include "ona_dialog_template.h"
#include "ona_dlg.h"

using namespace ona_ids;

void Ona_Dlg::OnOK() {
  // Without the host's arguments there is no data block to write to; the dialog still closes.
  if (!m_bArgumentsRead || GetDlgItemText(kTechnologyName).empty()) return EndDialog(kOk);
  HandOverInput input;
  input.cuts = GetDlgItemText(kNumberOfCuts);
  input.height = Combo(kThickness).GetWindowText();
  input.materialKey = m_maps.MatKeyByName(Combo(kMaterial).GetWindowText());
  input.wireDiameter = Combo(kWireDiameter).GetWindowText();
  input.wireTypeKey = m_maps.WirKeyByName(Combo(kWireType).GetWindowText());
  input.flushing = Combo(kFlushing).GetWindowText();
  input.trimcutTech = Combo(kTrimcut).GetWindowText();
  const auto& cuts = List(kCutsList);
  for (int column = 0; column < cuts.GetColumnCount(); ++column)
    input.topRowOffsets.push_back(cuts.GetItemText(0, column));
  input.powerList = m_powerList;
  input.technologyName = GetDlgItemText(kTechnologyName);
  input.chosenFeedRate = m_sChosenFeedRate;
  WriteHandOver(m_iDataBlockId, FormatHandOver(input));
  EndDialog(kOk);
}

void Ona_Dlg::OnCancel() {
  if (m_bArgumentsRead) WriteCancel(m_iDataBlockId);
  EndDialog(kCancel);
}
