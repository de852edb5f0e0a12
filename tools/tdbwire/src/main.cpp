// tdbwire WORK_FOLDER [VERBOSITY]: extends a host wire list by the wires of a GF TDB file.
#include <exception>
#include <string>

#include "platform/file_names.h"
#include "platform/message_box.h"
#include "platform/text_convert.h"
#include "program_flow.h"
#include "run_context.h"

int main(int argc, char** argv) {
  const std::string workFolder = argc > 1 ? argv[1] : "";
  tdbwire::RunContext run(workFolder, platform::Trim(argc > 2 ? argv[2] : ""),
                          platform::ExtractFileName(argc > 0 ? argv[0] : "tdbwire"));
  if (platform::Trim(workFolder).size() < 2) return 0;
  try {
    tdbwire::RunWireListBuilder(run);
  } catch (const tdbwire::RunEnded&) {
  } catch (const std::exception& failure) {
    platform::ShowMessageBox(std::string(failure.what()) + "\n\r" + run.ProgramName() + " will now terminated.");
  }
  return 0;
}
