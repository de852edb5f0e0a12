// m6check run as a program on real NC files in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "support.h"

namespace {
namespace fs = std::filesystem;

// Path of the built m6check binary. Every command line that runs it passes it through e2e::Quote,
// so a build folder containing blanks still works.
const std::string kM6check = std::string(BIN_FOLDER) + "/m6check";

// Runs m6check through a shell command line with the program path as its one quoted argument. The
// tests read back the exit code, standard output and standard error from the returned Outcome.
e2e::Outcome RunM6check(const fs::path& program) {
  return e2e::Run(e2e::Quote(kM6check) + " " + e2e::Quote(program.string()));
}

// Lists every entry below the folder by its relative path, including subfolders themselves; a
// folder holding job.d/prog gives {"job.d", "job.d/prog"}. Using a set makes comparisons ignore
// the order of iteration.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// The .tap text m6check writes for the NC text, which must end cleanly.
std::string TapFor(const std::string& program) {
  // Each call uses a fresh folder, so a prog.tap from an earlier case can never be read back as
  // this one's result.
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "prog.nc", program);
  const e2e::Outcome outcome = RunM6check(folder / "prog.nc");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  return e2e::ReadFile(folder / "prog.tap");
}

TEST(M6checkEndToEnd, FoldsLoneToolChangesIntoTheirRapidMoves) {
  // Each pair maps input NC text to the expected .tap text. A block holding only M06 after a G00
  // block joins that block before its ";". For example, "N10 G00 X0 Y0;\nN20 M06;\n" loses "N20"
  // and becomes "N10 G00 X0 Y0 M06 ;\r\n". M01 and M00 blocks in between do not stop the fold,
  // while "T5 M06" and "M06; " are left as they are.
  const std::pair<std::string, std::string> cases[] = {
      {"N10 G00 X0 Y0;\nN20 M06;\n", "N10 G00 X0 Y0 M06 ;\r\n"},
      {"N10 G00 Z50\r\nM06\r\n", "N10 G00 Z50 M06\r\n"},
      {"N10 G00 Z50 ;\rN11 M01 ;\rN12 M06 ;\r", "N10 G00 Z50 M06 ;\r\nN11 M01 ;\r\n"},
      {"N10 G00 Z50 ;\nN11 M00 ;\nN12 M06 ;", "N10 G00 Z50 M06 ;\r\nN11 M00 ;\r\n"},
      {"N10 G00 Z50\nN11 T5 M06\n", "N10 G00 Z50\r\nN11 T5 M06\r\n"},
      // Two lone blocks after one rapid move: the first folds, the second stays.
      {"N10 G00 Z50\nN11 M06\nN12 M06\n", "N10 G00 Z50 M06\r\nN12 M06\r\n"},
      {"N1 M01\nN2 M06\n", "N1 M01\r\nN2 M06\r\n"},
      {"M06\n", "M06\r\n"},
      {"N10 G00 Z50\nN20 M06; \n", "N10 G00 Z50\r\nN20 M06; \r\n"},
      {"  N10 G00 Z50 ;  \nM06\n", "N10 G00 Z50 M06 ;\r\n"},
      // Nothing to fold: written unchanged apart from the line endings.
      {"%\nO1000\n\nN10 G01 X1\n", "%\r\nO1000\r\n\r\nN10 G01 X1\r\n"},
      {"", ""},
  };
  // PrintToString escapes the input, so CR and LF show up in a failure message.
  for (const auto& [program, tap] : cases)
    EXPECT_EQ(TapFor(program), tap) << testing::PrintToString(program);
}

TEST(M6checkEndToEnd, EncodingOfTheInputComesBack) {
  // A UTF-8 mark at the start must come back at the start, and the multi-byte character in the
  // comment must pass through unchanged.
  const std::string utf8Mark = "\xEF\xBB\xBF";
  EXPECT_EQ(TapFor(utf8Mark + "N10 G00 Z50 (\xC3\xBC)\nM06\n"), utf8Mark + "N10 G00 Z50 (\xC3\xBC) M06\r\n");

  // Builds UTF-16LE from ASCII: the mark FF FE, then each byte followed by a zero. For example,
  // "N;" becomes FF FE 4E 00 3B 00. The expected result must come back in that same encoding.
  const auto utf16le = [](const std::string& ascii) {
    std::string units = "\xFF\xFE";
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
  };
  EXPECT_EQ(TapFor(utf16le("N10 G00 Z50;\nN20 M06;\nN30 G01 X1\n")),
            utf16le("N10 G00 Z50 M06 ;\r\nN30 G01 X1\r\n"));

  // 8-bit text without a mark: every byte stays, only the folded lines change.
  const std::string comment = "(Werkst\xFC" "ck \xB0\xE9\x80\xFF)";
  // The comment begins with "(", so bytes such as 0xFF and 0x80 appear only after the start and
  // cannot be taken for a mark.
  EXPECT_EQ(TapFor(comment + "\r\nN10 G00 Z50 " + comment + "\r\nN11 M06\r\n" + comment + "\r\n"),
            comment + "\r\nN10 G00 Z50 " + comment + " M06\r\n" + comment + "\r\n");
}

TEST(M6checkEndToEnd, OutputGoesBesideTheInputWithTheTapExtension) {
  // Only the last extension is replaced, and one is appended when the name has none. A dot in a
  // folder name such as "job.d" does not count as an extension.
  const std::pair<std::string, std::string> cases[] = {
      {"prog.nc", "prog.tap"},
      {"prog", "prog.tap"},
      {"part.v2.nc", "part.v2.tap"},
      {"job.d/prog", "job.d/prog.tap"},
  };
  for (const auto& [input, output] : cases) {
    e2e::TempFolder folder;
    fs::create_directories((folder / input).parent_path());
    e2e::WriteFile(folder / input, "N10 G00 Z50\nM06\n");
    EXPECT_EQ(RunM6check(folder / input).exitCode, 0);
    EXPECT_EQ(e2e::ReadFile(folder / output), "N10 G00 Z50 M06\r\n") << input;
    // The input file itself must stay byte for byte as it was written.
    EXPECT_EQ(e2e::ReadFile(folder / input), "N10 G00 Z50\nM06\n") << input;
  }
}

TEST(M6checkEndToEnd, InputNamedTapIsReplacedByTheResult) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "prog.tap", "N10 G00 Z50\nN11 M01\nM06\n");
  EXPECT_EQ(RunM6check(folder / "prog.tap").exitCode, 0);
  EXPECT_EQ(e2e::ReadFile(folder / "prog.tap"), "N10 G00 Z50 M06\r\nN11 M01\r\n");
  // Only prog.tap may remain, so no side file is left beside the replaced input.
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"prog.tap"});
}

TEST(M6checkEndToEnd, MissingInputIsNamedOnStandardErrorAndNothingWritten) {
  e2e::TempFolder folder;
  // A missing file and an empty argument list both still exit with code 0. The bare name "absent"
  // is looked up in the folder that the command changes into.
  const std::pair<std::string, std::string> cases[] = {
      {e2e::Quote((folder / "absent.nc").string()), "m6check: " + (folder / "absent.nc").string() + ": no such file, nothing written\n"},
      {"absent", "m6check: absent: no such file, nothing written\n"},
      {"", "usage: m6check PROGRAM\n"},
  };
  for (const auto& [arguments, firstLine] : cases) {
    const e2e::Outcome outcome = e2e::Run("cd " + e2e::Quote(folder.path().string()) + " && " +
                                          e2e::Quote(kM6check) + " " + arguments);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.err.starts_with(firstLine)) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(FilesIn(folder.path()).empty()) << arguments;
  }
}

// One line on standard error naming the file, exit code 0, and the folder as it was.
void ExpectRegularEndWithReason(const fs::path& folder, const fs::path& program,
                                const std::string& reasonNames) {
  // The folder is listed before and after the run, so any file created or removed shows up as a
  // difference. Exactly one newline on standard error means exactly one line of reason.
  const std::set<std::string> before = FilesIn(folder);
  const e2e::Outcome outcome = RunM6check(program);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_NE(outcome.err.find(reasonNames), std::string::npos) << outcome.err;
  EXPECT_EQ(FilesIn(folder), before);
}

TEST(M6checkEndToEnd, UnreadableInputEndsWithAReasonAndNothingWritten) {
  e2e::TempFolder folder;
  // These five bytes are a UTF-16LE mark, one full unit "N", and a lone "1". That gives an odd
  // length, leaving half a code unit.
  e2e::WriteFile(folder / "broken.nc", std::string("\xFF\xFE" "N\0" "1", 5));  // half a unit
  ExpectRegularEndWithReason(folder.path(), folder / "broken.nc", "broken.nc");
  if (::geteuid() != 0) {  // permissions do not hold back the superuser
    e2e::WriteFile(folder / "locked.nc", "N10 G00 Z50\nM06\n");
    // With no permission bits set, the file cannot be opened for reading by an ordinary user.
    fs::permissions(folder / "locked.nc", fs::perms::none);
    ExpectRegularEndWithReason(folder.path(), folder / "locked.nc", "locked.nc");
  }
}

TEST(M6checkEndToEnd, AFolderFifoOrDeviceIsAProgramThatCannotBeRead) {
  e2e::TempFolder folder;
  fs::create_directories(folder / "folder.nc");
  ASSERT_EQ(mkfifo((folder / "fifo.nc").c_str(), 0600), 0);
  ExpectRegularEndWithReason(folder.path(), folder / "folder.nc", "folder.nc");
  ExpectRegularEndWithReason(folder.path(), folder / "fifo.nc", "fifo.nc: not a regular file");
  // /dev/zero lies outside the temporary folder, so only the message is checked for it.
  const e2e::Outcome outcome = RunM6check("/dev/zero");
  EXPECT_NE(outcome.err.find("/dev/zero: not a regular file"), std::string::npos) << outcome.err;
}

TEST(M6checkEndToEnd, APlainProgramComesBackPlainWhateverItsFirstBytes) {
  // The blank before the mark-like bytes goes with the fold's trim; the result must not begin
  // with a mark, or the next run reads it as UTF-8 or refuses it as odd-length UTF-16.
  for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE"}) {
    const std::string tap = TapFor(" " + mark + "N10 G00 Z50\nM06\n");
    EXPECT_EQ(tap, " " + mark + "N10 G00 Z50 M06\r\n");
    // Running m6check on its own output must change nothing, so the mark-like bytes are never read
    // as a real mark.
    EXPECT_EQ(TapFor(tap), tap);
  }
}

TEST(M6checkEndToEnd, UnwritableOutputEndsWithAReasonAndLeavesTheTargetAlone) {
  e2e::TempFolder folder;
  e2e::WriteFile(folder / "prog.nc", "N10 G00 Z50\nM06\n");
  // With a folder standing where the output would go, the reason must name prog.tap and the folder
  // must keep its contents.
  fs::create_directories(folder / "prog.tap");  // a folder stands where the result would go
  ExpectRegularEndWithReason(folder.path(), folder / "prog.nc", "prog.tap");
  if (::geteuid() != 0) {
    e2e::TempFolder locked;
    e2e::WriteFile(locked / "prog.nc", "N10 G00 Z50\nM06\n");
    e2e::WriteFile(locked / "prog.tap", "old result\r\n");
    // The folder can be read and entered but not written to. The existing prog.tap must keep its
    // old content.
    fs::permissions(locked.path(), fs::perms::owner_read | fs::perms::owner_exec);
    ExpectRegularEndWithReason(locked.path(), locked / "prog.nc", "prog.tap");
    EXPECT_EQ(e2e::ReadFile(locked / "prog.tap"), "old result\r\n");
    // Write permission is restored, because entries cannot be removed from a folder that lacks it.
    fs::permissions(locked.path(), fs::perms::owner_all);
  }
}

}  // namespace
