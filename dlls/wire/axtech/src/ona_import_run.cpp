/*
 * Runs one technology import from start to finish. It builds the column list and loads ONA's
 * library for the length of the run. From host globals it fills the shared run parameters: the
 * translation file, the database path and the list file paths. ImportTechnologies then runs behind
 * a progress window. Finally the library is released and exactly one message is shown for the
 * outcome. State moves between steps through TheImportRunParameters and TheTranslationLists.
 * PrepareImportRun must succeed before ImportTechnologies reads those parameters.
 */
#include "ona_import_run.h"

#include "hostapi/calls.h"
#include "hostapi/list_files.h"
#include "dialog_messages.h"
#include "import_progress.h"
#include "import_run_state.h"
#include "import_technologies.h"
#include "ona_library.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "translation_lists.h"

namespace axtech {

namespace {

// The root folder read from the host is cut to this many characters.
constexpr std::size_t kRootFolderCharacters = 259;
constexpr host::MessageText kPleaseWait{723, "*Please wait...."};
constexpr host::MessageText kImportFinished{5208, "*Technology Import is finished!"};

void ReadTranslationFile(const std::string& path) {
  TranslationLists& lists = TheTranslationLists();
  // A missing file is said once, naming it; the lists keep what they held.
  if (!platform::FileExists(path) && !platform::DirectoryExists(path)) {
    platform::ShowMessageBox(path + " ==> XML File could not be opened");
    return;
  }
  // Only the material reader's result decides whether the file loaded; the other four readers'
  // results are not checked here.
  const bool loaded = ReadMaterialTypes(path, lists.MaterialTypes);
  ReadWireTypes(path, lists.WireTypes);
  ReadPressureTypes(path, lists.PressureCodes);
  ReadTrimcutTypes(path, lists.TrimCodes);
  ReadHeights(path, lists.HeightCodes);
  // A missing file has had its messages from the readers; one that is there but does not load
  // gets one message here.
  if (!loaded) {
    // If TranslationFileFault yields nothing, no message is shown.
    if (const auto fault = TranslationFileFault(path)) platform::ShowMessageBox(path + " ==> " + *fault);
  }
}

// Shows why the run stopped; the previous technologies are still there.
void ShowImportFailure(const std::string& reason) {
  platform::ShowMessageBox("The technology import stopped; the previous technologies are kept.\n" + reason);
}

// Why no query was answered, for the one message that says nothing was imported.
std::string NothingImportedText(long queries) {
  const TranslationLists& lists = TheTranslationLists();
  std::string why;
  if (!OnaLibraryLoaded()) {
    why = "ONA's library did not load.";
  } else if (queries > 0) {
    why = "ONA's library answered none of the " + std::to_string(queries) + " technology queries.";
  } else if (lists.MaterialTypes.empty() || lists.WireTypes.empty() || lists.PressureCodes.empty() ||
             lists.TrimCodes.empty()) {
    why = "the translation file " + TheImportRunParameters().sONAMaterialWireFilepath +
          " gave no materials, wires, pressures or trims to ask for.";
  } else {
    why = "ONA's library named no machine.";
  }
  return "Nothing was imported: " + why + "\nThe previous technologies and list files are kept.";
}

// After the swap: the table is new, whatever else happened.
void ShowListFilesLate(const std::string& reason) {
  platform::ShowMessageBox("The new technologies are in the database " + TheImportRunParameters().databasePath +
                           ", but a list file could not be written: " + reason +
                           "\nThe list files will be brought in line with the database at the next import or when "
                           "the technology selection opens.");
}

}  // namespace

std::string ReadRootFolder() {
  // A value of 259 characters or fewer is returned whole.
  return host::ReadGlobalQuietly("$_root_dir").substr(0, kRootFolderCharacters);
}

OnaLibraryForRun::OnaLibraryForRun() { LoadOnaLibrary(); }
OnaLibraryForRun::~OnaLibraryForRun() { Release(); }
// ReleaseOnaLibrary is called only while loaded_ is set, and the flag is then cleared. The
// explicit Release in EndImportRun and the destructor together therefore release at most once.
void OnaLibraryForRun::Release() {
  if (loaded_) ReleaseOnaLibrary();
  loaded_ = false;
}

bool PrepareImportRun() {
  ImportRunParameters& run = TheImportRunParameters();
  // The wait message is shown before any path is read.
  platform::ShowMessageBox(kPleaseWait.Translated());
  run.sONAMaterialWireFilepath = ReadRootFolder() + "post\\wire\\ONAaricut\\ONATechWireMaterial.xml";
  ReadTranslationFile(run.sONAMaterialWireFilepath);

  const std::string postData = ReadHostGlobalText("$_USER_DATA_POST_DATA");
  // Without the post-data folder neither the database nor the list files can be placed, so the run
  // stops with a message.
  if (postData.empty()) {
    run.importErrorText += kNoMatchingTechnology.Translated();
    run.importErrorText += kDatabaseInvalid.Translated();
    platform::ShowMessageBox(run.importErrorText);
    return false;
  }
  const std::string sDB_SubPath = ReadHostGlobalText("$_ONA_DB_DataSubPath");
  const std::string sDB_FileName = ReadHostGlobalText("$_ONA_DBFileName");
  if (sDB_FileName.empty()) {
    run.importErrorText = kDatabaseInvalid.Translated();
    platform::ShowMessageBox(run.importErrorText);
    return false;
  }
  // The pieces are joined as given: postData "P", sub-path "S" and file "F" give "PS\\F", with a
  // backslash only before the file name.
  run.databasePath = postData + sDB_SubPath + "\\" + sDB_FileName;
  run.tableName = "Technology";
  // The country code names the list files; one that could reach outside the post-data folder
  // is refused before anything is touched.
  const std::string sCountryCode = ReadHostGlobalText("$_Country");
  // The code is checked before any list file path is built from it.
  if (!host::IsListFileCode(sCountryCode)) {
    platform::ShowMessageBox(host::RefusedListFileCodeText(sCountryCode));
    return false;
  }
  run.sMaterialFile = host::ListFilePath(postData, host::ListFile::Material, sCountryCode);
  run.sWiretypeFile = host::ListFilePath(postData, host::ListFile::Wire, sCountryCode);
  return true;
}

// Returns true only for Completed; every other outcome shows its own message and returns false.
bool EndImportRun(const PassOutcome& outcome, OnaLibraryForRun& library) {
  const ImportRunParameters& run = TheImportRunParameters();
  const std::string nothingImported =
      outcome.result == PassOutcome::Result::NothingToImport ? NothingImportedText(outcome.queries) : "";
  library.Release();
  switch (outcome.result) {
    case PassOutcome::Result::Completed:
      platform::ShowMessageBox(kImportFinished.Translated());
      return true;
    case PassOutcome::Result::NothingToImport:
      platform::ShowMessageBox(nothingImported);
      return false;
    case PassOutcome::Result::Failed:
      ShowImportFailure(outcome.failure);
      return false;
    case PassOutcome::Result::ListFilesLate:
      ShowListFilesLate(outcome.failure);
      return false;
    case PassOutcome::Result::Replaced:
      platform::ShowMessageBox("The new technologies were stored in " + run.databasePath +
                               ", but another import has replaced them since; the technologies and the list files "
                               "are those of that import.");
      return false;
    case PassOutcome::Result::DatabaseMoved:
      platform::ShowMessageBox(outcome.failure);
      return false;
    case PassOutcome::Result::Cancelled:
      // The pass was rolled back: the table and the list files are as they were.
      platform::ShowMessageBox(kImportCancelled.Translated());
      return false;
  }
  // Reached only for a result value outside the cases above.
  return false;
}

bool OnaImportRun() {
  BuildColumnList();
  // The library object exists before PrepareImportRun, so every early return still releases it
  // through the destructor.
  OnaLibraryForRun library;
  if (!PrepareImportRun()) return false;
  ImportProgress progress(host::MainWindow());
  const PassOutcome outcome = ImportTechnologies(&progress);
  // The progress window is ended before EndImportRun shows its message.
  progress.End();
  return EndImportRun(outcome, library);
}

}  // namespace axtech
