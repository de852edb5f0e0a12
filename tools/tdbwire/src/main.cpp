// tdbwire WORK_FOLDER [VERBOSITY]: extends a host wire list by the wires of a GF TDB file.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/file_names.h"
#include "platform/message_box.h"
#include "platform/program_info.h"
#include "platform/text_convert.h"
#include "program_flow.h"
#include "run_context.h"

namespace {

constexpr const char* kUsage =
    "usage: tdbwire WORK_FOLDER [VERBOSITY]\n"
    "  Extends a host wire list (.lst) by the wires of a GF TDB file (.dat) and writes the result\n"
    "  into WORK_FOLDER as a new list named after the machine. Two file dialogs ask for the list\n"
    "  and the TDB file; the mapping files and tdbwire.log live in WORK_FOLDER.\n"
    "  VERBOSITY  1 writes the log only at a successful end, 2 logs every value read\n"
    "  --help     this text\n"
    "  --version  the version\n";

// A whole number, with an optional sign: "0", "3" or "-1" are numbers (logging as usual, quietly).
bool IsNumber(const std::string& text) {
  const std::size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return text.size() > digits &&
         std::all_of(text.begin() + digits, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerProgramInfo(argc, argv, "tdbwire", kUsage)) return 0;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 0;
  }
  const std::string workFolder = argv[1];
  if (platform::Trim(workFolder).size() < 2) return 0;
  // File names are appended to the folder, so a folder named without its separator gets one:
  // the files land inside it, not beside it under a prefixed name.
  tdbwire::RunContext run(platform::IncludeTrailingPathDelimiter(workFolder), platform::Trim(argc > 2 ? argv[2] : ""),
                          platform::ExtractFileName(argc > 0 ? argv[0] : "tdbwire"));
  try {
    if (!run.Verbosity().empty() && !IsNumber(run.Verbosity()))
      run.Show("Verbosity \"" + run.Verbosity() + "\" is no number (1: log at the end only, 2: detailed);\n\r"
               "the log is written as usual.");
    tdbwire::RunWireListBuilder(run);
  } catch (const tdbwire::RunEnded&) {
  } catch (const std::exception& failure) {
    platform::ShowMessageBox(std::string(failure.what()) + "\n\r" + run.ProgramName() + " will now terminated.");
  }
  return 0;
}
