// Fanuc_Start: shows the Fanuc technology selection over the host's main window; the choice
// goes into the host data block named by the macro call's arguments.
#include "fanuc_dlg.h"
#include "hostapi/calls.h"
#include "hostapi/export_barrier.h"
#include "platform/export.h"

WIRE_EXPORT void Fanuc_Start() {
  hostapi::RunExport(
      "Fanuc_Start",
      [] {
        // The dialog and its resources are the plug-in's own; on this system there is no module
        // state to switch. Ending the dialog object closes its database connection.
        robotech::Fanuc_Dlg dialog(host::MainWindow());
        dialog.DoModal();
      },
      &hostapi::CancelKnownDataBlock);
}
