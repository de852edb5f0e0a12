// ona_start: the user chooses one ONA technology; OK or Cancel is handed to the host's data
// block named by the call's second argument.
#include "hostapi/calls.h"
#include "hostapi/export_barrier.h"
#include "ona_dlg.h"
#include "platform/export.h"

WIRE_EXPORT void ona_start() {
  hostapi::RunExport(
      "ona_start",
      [] {
        // The dialog and its resources are the plug-in's own; there is no other module state to
        // switch to here.
        const void* parentWindow = host::MainWindow();
        axtech::Ona_Dlg dialog(parentWindow);
        dialog.DoModal();
      },
      &hostapi::CancelKnownDataBlock);
}
