// Ona_Dlg: OK and Cancel hand the outcome to the host's data block.
#include "hand_over.h"
#include "hostapi/hand_over.h"
#include "ona_dlg.h"
#include "ona_dlg_ids.h"

namespace axtech {

// OK hands over the technology shown, as it was found; without a complete one the host is told
// that nothing was chosen.
void Ona_Dlg::OnOK() {
  if (shown_ && blockId_) WriteHandOver(*blockId_, *shown_);
  else WriteNothingChosen();
  EndDialog(ids::kOk);
}

void Ona_Dlg::OnCancel() {
  WriteNothingChosen();
  EndDialog(ids::kCancel);
}

void Ona_Dlg::WriteNothingChosen() {
  if (blockId_) host::WriteNothingChosen(*blockId_);
}

}  // namespace axtech
