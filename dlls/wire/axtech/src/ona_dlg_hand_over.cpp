// Ona_Dlg: OK and Cancel hand the outcome to the host's data block.
#include "hand_over.h"
#include "hostapi/hand_over.h"
#include "ona_dlg.h"
#include "ona_dlg_ids.h"

namespace axtech {

// OK hands over the technology shown, as it was found; without a complete one the host is told
// that nothing was chosen.
void Ona_Dlg::OnOK() {
  if (blockId_) {
    if (shown_) WriteHandOver(*blockId_, *shown_);
    else host::WriteNothingChosen(*blockId_);
  }
  EndDialog(ids::kOk);
}

void Ona_Dlg::OnCancel() {
  if (blockId_) host::WriteNothingChosen(*blockId_);
  EndDialog(ids::kCancel);
}

}  // namespace axtech
