// Ona_Dlg: OK and Cancel hand the outcome to the host's data block.
#include "hand_over.h"
#include "ona_dialog_template.h"
#include "ona_dlg.h"

namespace axtech {

using namespace ona_ids;

// OK hands over the technology shown, as it was found; without a complete one the host is told
// that nothing was chosen.
void Ona_Dlg::OnOK() {
  if (m_iDataBlockId) {
    if (m_shown) WriteHandOver(*m_iDataBlockId, FormatHandOver(*m_shown));
    else WriteNothingChosen(*m_iDataBlockId);
  }
  EndDialog(kOk);
}

void Ona_Dlg::OnCancel() {
  if (m_iDataBlockId) WriteNothingChosen(*m_iDataBlockId);
  EndDialog(kCancel);
}

}  // namespace axtech
