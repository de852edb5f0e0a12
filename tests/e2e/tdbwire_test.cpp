// The built tdbwire program, run on real files in a temporary work folder with piped answers to
// its two file dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support.h"

namespace {
namespace fs = std::filesystem;

// EXAMPLES_FOLDER and BIN_FOLDER are preprocessor macros supplied to this test at build time. The
// expected outputs sit in the expected/ subfolder.
const std::string kExamples = std::string(EXAMPLES_FOLDER) + "/tdbwire";
const std::string kListTitle = "Waehlen Sie die in VUSK die zutreffende Drahtliste von der ergaenzt werden soll.\n";
const std::string kDatTitle = "Waehlen Sie die GF-Datenbank aus (xxx.dat).\n";
const std::string kTarget = "Vertex_2_3_Challange_W.lst";

// The trailing "/" matters because the program's messages and log join this text directly to file
// names. WithFolder uses the same string in place of each WORK/.
std::string WorkFolder(const e2e::TempFolder& folder) { return folder.path().string() + "/"; }

// Runs tdbwire in the folder with the folder as work folder; "C" keeps the locale neutral.
e2e::Outcome RunTdbwire(const e2e::TempFolder& folder, const std::string& answers,
                        const std::string& verbosity = "", const std::string& workFolder = "") {
  // An empty workFolder means the test folder itself. Tests pass another path to try missing,
  // read-only or unseparated work folders.
  const std::string work = workFolder.empty() ? WorkFolder(folder) : workFolder;
  // The shell changes into the folder first, so relative answers such as "wires.lst" resolve
  // there. Verbosity is added only when it is non-empty and is quoted, so " 1 " reaches the
  // program with its blanks.
  const e2e::Outcome outcome =
      e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && LC_ALL=C " + std::string(BIN_FOLDER) +
                   "/tdbwire " + e2e::Quote(work) + (verbosity.empty() ? "" : " " + e2e::Quote(verbosity)),
               answers);
  // Every run, including the ones that end with an error message, must exit with 0 and stay silent
  // on stdout. All messages go to stderr.
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  return outcome;
}

// Replaces each "WORK/" with the work folder. The search resumes at found + 5, the length of
// "WORK/", so "aWORK/b" with folder "/t/" gives "a/t/b".
std::string WithFolder(const std::string& text, const e2e::TempFolder& folder) {
  std::string result;
  std::size_t at = 0;
  for (std::size_t found; (found = text.find("WORK/", at)) != std::string::npos; at = found + 5)
    result += text.substr(at, found - at) + WorkFolder(folder);
  return result + text.substr(at);
}

std::string Expected(const std::string& name, const e2e::TempFolder& folder) {
  return WithFolder(e2e::ReadFile(kExamples + "/expected/" + name), folder);
}

// These are the two messages the program prints when it creates the mapping files in a folder that
// lacks them. They precede the dialog titles in error runs on an empty folder.
std::string MappingMessages(const e2e::TempFolder& folder) {
  return WithFolder("Drahtliste wurde neu gespeichert : \n\rWORK/memo1_draht_mapping.txt\n"
                    "Drahtliste wurde neu gespeichert : \n\rWORK/memo5_maschine_mapping.txt\n",
                    folder);
}

// copy_file fails on an existing target, so this is called at most once per folder.
void CopyExample(const e2e::TempFolder& folder) {
  for (const char* name : {"sample.dat", "wires.lst"}) fs::copy_file(kExamples + "/" + name, folder / name);
}

// Sorting makes the comparisons independent of the order the directory is listed in.
std::vector<std::string> FilesIn(const e2e::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// This is the complete successful path: both answers are given and every output file is compared
// with the stored examples.
TEST(TdbwireEndToEnd, FreshFolderWritesTheExtendedListItsLogAndBothMappingFiles) {
  e2e::TempFolder folder;
  CopyExample(folder);
  const e2e::Outcome outcome = RunTdbwire(folder, "wires.lst\nsample.dat\n");
  EXPECT_EQ(e2e::ReadFile(folder / kTarget), e2e::ReadFile(kExamples + "/expected/" + kTarget));
  EXPECT_EQ(e2e::ReadFile(folder / "tdbwire.log"), Expected("tdbwire.log", folder));
  EXPECT_EQ(outcome.err, Expected("messages.txt", folder));
  // The program writes this probe file into the work folder.
  EXPECT_EQ(e2e::ReadFile(folder / "schreib_test.txt"), "test to write on disk\r\n");
  const std::string wireMapping = e2e::ReadFile(folder / "memo1_draht_mapping.txt");
  EXPECT_TRUE(wireMapping.starts_with("GF_Wire_Number,Wire_Name,Depending_Machine_Number,"));
  EXPECT_TRUE(wireMapping.ends_with("\r\n160,AC Cut D 500,0,0,1\r\n"));
  EXPECT_TRUE(e2e::ReadFile(folder / "memo5_maschine_mapping.txt").ends_with("\r\n65536,Vertex oil\r\n"));
  // The chosen list is only read; it must stay byte-identical to the example.
  EXPECT_EQ(e2e::ReadFile(folder / "wires.lst"), e2e::ReadFile(kExamples + "/wires.lst"));  // only read
}

// The second run takes the first run's output as its list. Its result still equals the expected
// file, so no entry is written twice.
TEST(TdbwireEndToEnd, RerunOnItsOwnOutputWritesEveryEntryOnce) {
  e2e::TempFolder folder;
  CopyExample(folder);
  RunTdbwire(folder, "wires.lst\nsample.dat\n");
  const e2e::Outcome again = RunTdbwire(folder, kTarget + "\nsample.dat\n");
  EXPECT_EQ(e2e::ReadFile(folder / kTarget), e2e::ReadFile(kExamples + "/expected/" + kTarget));
  // No mapping messages appear on the second run because both mapping files already exist from the
  // first run.
  EXPECT_EQ(again.err, kListTitle + kDatTitle + "  Drahtliste wurde erzeugt...Anwendung wird beendet...    \n\r" +
                           WorkFolder(folder) + kTarget + "\n");
}

TEST(TdbwireEndToEnd, EditedMappingsNameTheWiresAndTheMachine) {
  e2e::TempFolder folder;
  CopyExample(folder);
  // Wire 170 gets the name used in entry 3 below. Wires without a mapping line stay "undefiniert".
  e2e::WriteFile(folder / "memo1_draht_mapping.txt", "170,Zinc Coated 170,0,0,True\r\n\r\n");
  // The machine name gives the output file name with blanks turned into underscores: "CUT 2000 S"
  // becomes CUT_2000_S.lst.
  e2e::WriteFile(folder / "memo5_maschine_mapping.txt", "16384,CUT 2000 S\r\n");
  e2e::WriteFile(folder / "empty.lst", "");
  const e2e::Outcome outcome = RunTdbwire(folder, "empty.lst\nsample.dat\n");
  EXPECT_EQ(e2e::ReadFile(folder / "CUT_2000_S.lst"),
            "0 'undefiniert 0.25' 0.25\r\n1 'undefiniert 0.30' 0.30\r\n2 'undefiniert 0.33' 0.33\r\n"
            "3 'Zinc Coated 170 0.20' 0.20\r\n"
            "4 'undefiniert 0.03;undefiniert 0.25' 0.03  0.25\r\n5 'undefiniert 0.30;undefiniert 0.30' 0.3  0.3\r\n");
  // Mapping files that already exist are not rewritten, so the "neu gespeichert" message is
  // absent.
  EXPECT_EQ(outcome.err.find("neu gespeichert"), std::string::npos);
}

TEST(TdbwireEndToEnd, VerbosityOneWritesTheWholeLogAtTheEnd) {
  e2e::TempFolder folder;
  CopyExample(folder);
  RunTdbwire(folder, "wires.lst\nsample.dat\n", "1");
  EXPECT_EQ(e2e::ReadFile(folder / "tdbwire.log"), Expected("tdbwire.log", folder));
}

TEST(TdbwireEndToEnd, VerbosityOneAppendsOnlyTheClosingLineToAnOldLog) {
  e2e::TempFolder folder;
  CopyExample(folder);
  e2e::WriteFile(folder / "tdbwire.log", "earlier run\r\n");
  // The blanks around 1 are accepted. With an older log present, only the closing line is appended
  // after its text.
  RunTdbwire(folder, "wires.lst\nsample.dat\n", " 1 ");
  EXPECT_EQ(e2e::ReadFile(folder / "tdbwire.log"), "earlier run\r\n646  Drahtliste wurde erzeugt...Anwendung wird beendet...    " +
                                                       WorkFolder(folder) + kTarget + "\r\n");
}

TEST(TdbwireEndToEnd, VerbosityOneLeavesNoLogWhenTheRunEndsWithAnError) {
  e2e::TempFolder folder;
  // With no answers the run ends at the first dialog. At verbosity 1 that error run leaves no log
  // file at all.
  RunTdbwire(folder, "", "1");
  EXPECT_FALSE(fs::exists(folder / "tdbwire.log"));
}

TEST(TdbwireEndToEnd, VerbosityTwoLogsEveryValueAndEntry) {
  e2e::TempFolder folder;
  CopyExample(folder);
  RunTdbwire(folder, "wires.lst\nsample.dat\n", "2");
  const std::string log = e2e::ReadFile(folder / "tdbwire.log");
  // At verbosity 2 each value read and each added entry is logged, here one entry's two diameters
  // and two wire numbers.
  EXPECT_NE(log.find("\r\n265 ReadZahl ==> 0.03\r\n265 ReadZahl ==> 0.25\r\n281 ReadString ==> 40\r\n"
                     "281 ReadString ==> 20\r\n264 Draht_Add\r\n   ==> 1-WIRE: 40    2-WIRE: 20\r\n"),
            std::string::npos);
  EXPECT_TRUE(log.ends_with(kTarget + "\r\n"));
}

// The machine number in MAC=999 has no name in the new mapping file, so the run stops before the
// list is written.
TEST(TdbwireEndToEnd, UnknownMachineNumberEndsWithoutAList) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "list.lst", "0 'AC Cut A 900 0.25' 0.25\r\n");
  e2e::WriteFile(folder / "m999.dat", "MAC=999,TYPE=unknown\r\nTEC=1,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\r\n");
  const e2e::Outcome outcome = RunTdbwire(folder, "list.lst\nm999.dat\n");
  EXPECT_EQ(outcome.err, MappingMessages(folder) + kListTitle + kDatTitle +
                             "Dieser Steuerungstyp ist noch nicht beruecksichtigt. \n\rMAC=999\n\r"
                             "Bitte die memo5_maschine_mapping.txt editieren.\n");
  EXPECT_TRUE(e2e::ReadFile(folder / "tdbwire.log").ends_with("62 getmachinefromnumber\r\n   ==> 999\r\n   ==> undefiniert\r\n"));
  // Exactly these six files remain: the two inputs, the two new mappings, the probe file and the
  // log, with no list among them.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"list.lst", "m999.dat", "memo1_draht_mapping.txt",
                                                       "memo5_maschine_mapping.txt", "schreib_test.txt", "tdbwire.log"}));
}

TEST(TdbwireEndToEnd, FileWithoutMachineLineIsAnUnknownFormat) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "list.lst", "");
  e2e::WriteFile(folder / "nomac.dat", "TEC=1,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\r\n");
  const e2e::Outcome outcome = RunTdbwire(folder, "list.lst\nnomac.dat\n");
  EXPECT_EQ(outcome.err, MappingMessages(folder) + kListTitle + kDatTitle +
                             "Die Quelldatei ( *.dat ) hat ein unbekanntes Format ! \n\r( Missing ==> MAC=xxx )\n\r" +
                             WorkFolder(folder) + "nomac.dat\n");
  // These six are the two inputs, the two mappings, the probe file and the log; no list is added.
  EXPECT_EQ(FilesIn(folder).size(), 6u);
}

TEST(TdbwireEndToEnd, CancelledFirstDialogEndsWithAnEmptyFileName) {
  e2e::TempFolder folder;
  // An empty input stands for a cancelled dialog: the first answer read is an empty file name.
  const e2e::Outcome outcome = RunTdbwire(folder, "");
  EXPECT_EQ(outcome.err, MappingMessages(folder) + kListTitle +
                             "Can not load the *.lst File: \n\rtdbwire will now terminated.\n");
  EXPECT_EQ(e2e::ReadFile(folder / "tdbwire.log"), "727 FormActivate\r\n643 Button1Click\r\n");
}

TEST(TdbwireEndToEnd, MissingTdbFileEndsWithItsName) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "list.lst", "");
  // The answer points into a subfolder that does not exist. The message names only the last part,
  // absent.dat.
  const e2e::Outcome outcome = RunTdbwire(folder, "list.lst\nsub/absent.dat\n");
  EXPECT_EQ(outcome.err, MappingMessages(folder) + kListTitle + kDatTitle +
                             "Can not load the *.dat File: absent.dat\n\rtdbwire will now terminated.\n");
}

TEST(TdbwireEndToEnd, AWorkFolderThatCannotBeWrittenEndsWithAMessage) {
  e2e::TempFolder folder;
  // This work folder does not exist, so writing into it fails.
  const std::string missing = WorkFolder(folder) + "missing/";
  // At every verbosity: the log, written before the test at most of them, does not speak first.
  for (const char* verbosity : {"1", "", "2"}) {
    EXPECT_EQ(RunTdbwire(folder, "", verbosity, missing).err,
              "Es gab ein Problem mit dem Speicherort, bitte legen Sie die Anwendung (tdbwire) in einen Ordner mit "
              "Schreibrechten !\n")
        << verbosity;
  }
  // Nothing may be created in the parent folder at any of the three verbosities.
  EXPECT_TRUE(FilesIn(folder).empty());
  // The superuser ignores permission bits, so the read-only case is checked only for other users.
  if (::geteuid() != 0) {  // permissions do not hold back the superuser
    fs::create_directories(folder / "readonly");
    // Without owner write permission, no files can be created inside this folder.
    fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(RunTdbwire(folder, "", "", WorkFolder(folder) + "readonly/").err.starts_with("Es gab ein Problem"));
    fs::permissions(folder / "readonly", fs::perms::owner_all);
  }
}

// Opening a FIFO for reading can block until a writer appears. Without these checks the test would
// hang instead of getting a message.
TEST(TdbwireEndToEnd, AFifoOrFolderChosenAsAFileIsNeverWaitedOn) {
  e2e::TempFolder folder;
  CopyExample(folder);
  ASSERT_EQ(mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder / "fifo.lst").c_str(), 0600), 0);
  // A folder named like a list file must be refused with the ordinary load error.
  fs::create_directories(folder / "folder.lst");
  const std::string ending = "\n\rtdbwire will now terminated.\n";
  std::string err = RunTdbwire(folder, "fifo.lst\nsample.dat\n").err;
  EXPECT_NE(err.find("fifo.lst: not a regular file" + ending), std::string::npos) << err;
  err = RunTdbwire(folder, "wires.lst\nfifo.dat\n").err;
  EXPECT_NE(err.find("fifo.dat: not a regular file" + ending), std::string::npos) << err;
  err = RunTdbwire(folder, "folder.lst\nsample.dat\n").err;
  EXPECT_NE(err.find("Can not load the *.lst File: folder.lst" + ending), std::string::npos) << err;
  // None of the three runs produces the extended list.
  EXPECT_FALSE(fs::exists(folder / kTarget));
}

// This test calls e2e::Run directly because the argument text varies, including no argument at
// all.
TEST(TdbwireEndToEnd, WithoutAUsableFirstArgumentNothingHappens) {
  e2e::TempFolder folder;
  // No argument at all prints the usage; a first argument too short does nothing.
  for (const char* arguments : {"", " x ", "'' 2"}) {
    const e2e::Outcome outcome = e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " +
                                          std::string(BIN_FOLDER) + "/tdbwire " + arguments,
                                          "list.lst\n");
    EXPECT_EQ(outcome.exitCode, 0) << arguments;
    EXPECT_EQ(outcome.out, "") << arguments;
    if (std::string(arguments).empty())
      EXPECT_TRUE(outcome.err.starts_with("usage: tdbwire WORK_FOLDER [VERBOSITY]\n")) << outcome.err;
    else
      EXPECT_EQ(outcome.err, "") << arguments;
  }
  // None of these argument forms creates any file.
  EXPECT_TRUE(FilesIn(folder).empty());
}

// The work folder is given without a trailing "/". Outputs must land inside w2, not beside it
// under names starting with "w2".
TEST(TdbwireEndToEnd, WorkFolderWithoutTrailingSeparatorIsWrittenInto) {
  e2e::TempFolder folder;
  CopyExample(folder);
  fs::create_directories(folder / "w2");
  const e2e::Outcome outcome = RunTdbwire(folder, "wires.lst\nsample.dat\n", "", (folder / "w2").string());
  EXPECT_NE(outcome.err.find("Drahtliste wurde erzeugt"), std::string::npos) << outcome.err;
  for (const char* name : {"memo1_draht_mapping.txt", "memo5_maschine_mapping.txt", "tdbwire.log", kTarget.c_str()})
    EXPECT_TRUE(fs::is_regular_file(folder / "w2" / name)) << name;
  std::vector<std::string> beside = FilesIn(folder);
  std::sort(beside.begin(), beside.end());
  // The parent folder holds only the copied inputs and w2, so no file such as "w2tdbwire.log" was
  // created there.
  EXPECT_EQ(beside, (std::vector<std::string>{"sample.dat", "w2", "wires.lst"}));
}

TEST(TdbwireEndToEnd, VerbosityThatIsNoNumberIsSaidAndTheRunGoesOn) {
  e2e::TempFolder folder;
  CopyExample(folder);
  const std::string answers = "wires.lst\nsample.dat\n";
  const std::string notice = "Verbosity \"two\" is no number (1: log at the end only, 2: detailed);\n\r"
                             "the log is written as usual.\n";
  const e2e::Outcome first = RunTdbwire(folder, answers, "two");
  EXPECT_TRUE(first.err.starts_with(notice)) << first.err;
  // A sign alone, a fraction and a number followed by letters are all refused as numbers.
  for (const char* text : {"-", "1.5", "2x"})
    EXPECT_NE(RunTdbwire(folder, answers, text).err.find("is no number"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(folder / kTarget));
  // Then all goes as without a verbosity: the same messages and the same log.
  const e2e::Outcome plain = RunTdbwire(folder, answers);
  const std::string plainLog = e2e::ReadFile(folder / "tdbwire.log");
  const e2e::Outcome again = RunTdbwire(folder, answers, "two");
  // Apart from the leading notice, the messages equal those of a run without verbosity.
  EXPECT_EQ(again.err, notice + plain.err);
  EXPECT_EQ(e2e::ReadFile(folder / "tdbwire.log").size(), plainLog.size());
  // Numbers outside 1 and 2, including negative ones, are accepted as numbers without the notice.
  for (const char* number : {"0", "3", "12", "-1"})
    EXPECT_EQ(RunTdbwire(folder, answers, number).err.find("no number"), std::string::npos) << number;
}

}  // namespace
