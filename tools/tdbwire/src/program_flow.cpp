/*
 * Runs one pass of the wire-list builder in a fixed order: a write test and the mapping files,
 * then two file dialogs for the host list and the TDB file, then the scan and the new list. The
 * steps share their results through one Session. Every path ends through RunContext, whose ending
 * throws RunEnded, so Button1Click and Button2Click never return.
 */
#include "program_flow.h"

#include "mapping_files.h"
#include "platform/file_dialog.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "tdb_scan.h"
#include "wire_list.h"

namespace tdbwire {
namespace {

// What the steps of one run share.
struct Session {
  platform::OpenFileDialog dialog;
  Mappings mappings;
  OldEntries old;
  platform::LineList datLines;
};

void FormActivate(RunContext& run, Session& session) {
  run.Log("727 FormActivate");
  // Written into the work folder as given: lower-casing the path would name another folder on a
  // file system that tells case apart.
  platform::LineList test;
  test.Add("test to write on disk");
  if (!test.SaveToFile(run.WorkFolder() + "schreib_test.txt")) {
    run.ShowAndEnd("Es gab ein Problem mit dem Speicherort, bitte legen Sie die Anwendung (" + run.ProgramName() +
                   ") in einen Ordner mit Schreibrechten !");
  }
  // This comes only after the write test has passed. From here on, an earlier failure to write the
  // log ends the run; before it, the test's own message names the folder as the cause.
  run.StorageChecked();
  session.mappings = PrepareMappings(run);
}

// Shows the dialog and ends the run unless its file name is an existing file.
std::string ChooseExistingFile(RunContext& run, platform::OpenFileDialog& dialog, const char* kind) {
  dialog.Execute();  // a cancel shows only in the file name
  if (!platform::FileExists(dialog.fileName)) {
    run.ShowAndEnd(std::string("Can not load the ") + kind + " File: " + platform::ExtractFileName(dialog.fileName) +
                   "\n\r" + run.ProgramName() + " will now terminated.");
  }
  return dialog.fileName;
}

[[noreturn]] void Button2Click(RunContext& run, Session& session, const std::string& datPath) {
  // The target path is built from the work folder and the machine label found in the TDB file.
  ScanResult scan = ScanDatLines(run, session.datLines, session.mappings.machine, datPath);
  const std::string target = TargetPath(run.WorkFolder(), scan.machineLabel);
  Draht_Write(run, target, scan.wires.Entries(), session.mappings.wire, scan.machineNumber, std::move(session.old));
  // With verbosity "2", this closing message reaches the log file even where verbosity "1" has
  // kept the log in memory so far.
  run.SetVerbosity("2");
  run.Log("646  Drahtliste wurde erzeugt...Anwendung wird beendet...    " + target);
  run.ShowAndEnd("  Drahtliste wurde erzeugt...Anwendung wird beendet...    \n\r" + target);
}

[[noreturn]] void Button1Click(RunContext& run, Session& session) {
  run.Log("643 Button1Click");
  platform::OpenFileDialog& dialog = session.dialog;
  dialog.title = "Waehlen Sie die in VUSK die zutreffende Drahtliste von der ergaenzt werden soll.";
  dialog.filter = "VUSK Wire-List Files (*.lst)|*.lst";
  const std::string listPath = ChooseExistingFile(run, dialog, "*.lst");
  platform::LineList chosen;
  std::string error;
  if (!chosen.LoadFromFile(listPath, &error)) run.FileFailure(error);
  session.old = SplitChosenList(chosen);

  // The name is cleared because a cancel leaves it unchanged. Otherwise the existing .lst path
  // would pass the existence check and be loaded as the TDB file.
  dialog.fileName.clear();
  dialog.title = "Waehlen Sie die GF-Datenbank aus (xxx.dat).";
  dialog.filter = "GF TDB Dat-Files (*.dat)|*.dat";
  const std::string datPath = ChooseExistingFile(run, dialog, "*.dat");
  run.Log("   ==> Status Bitte warten DAT Datei wird geladen... " + datPath);
  if (!session.datLines.LoadFromFile(datPath, &error)) run.FileFailure(error);
  run.Log("   ==> Status Dat Datei ist eingeladen OK " + datPath);
  Button2Click(run, session, datPath);
}

}  // namespace

void RunWireListBuilder(RunContext& run) {
  Session session;
  FormActivate(run, session);
  Button1Click(run, session);
}

}  // namespace tdbwire
