// hostsim: a stand-in host that loads a plug-in, sets its globals and arguments, calls its
// exports and prints what came back as JSON. See README.md for the command line and scripts.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "runner.h"
#include "platform/files.h"
#include "platform/program_info.h"

namespace {

// Printed after any command-line fault, and given to AnswerProgramInfo for its help answer.
const char* kUsage =
    "usage: hostsim --script FILE\n"
    "       hostsim [OPTIONS] PLUGIN EXPORT\n"
    "  Loads a plug-in, calls its export as the host would and prints the outcome as JSON.\n"
    "options: --global NAME=VALUE  --string TEXT  --int N  --double X  --block ID\n"
    "         --units X  --messages FILE  --registry FILE  --returns\n"
    "         --help  --version\n";

// "scripts/a.txt" gives "scripts", and a bare "a.txt" gives "". An empty folder makes the runner
// leave relative paths as they are.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Turns the one-call command line into script lines, so both take the same road.
bool CommandLineScript(const std::vector<std::string>& args, std::vector<hostsim::ScriptLine>* lines,
                       std::string* error) {
  std::vector<std::string> positional;
  bool returns = false;
  auto add = [&](std::vector<std::string> words) {
    lines->push_back({"command line", std::move(words)});
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value it returns, so that value is not read again as an option or as a
    // positional word.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--returns") {
      returns = true;
    } else if (arg == "--global") {
      const std::string* v = value();
      if (!v) return false;
      const auto equals = v->find('=');
      if (equals == std::string::npos) {
        *error = "--global takes NAME=VALUE";
        return false;
      }
      add({"global", v->substr(0, equals), v->substr(equals + 1)});
    } else if (arg == "--string" || arg == "--int" || arg == "--double") {
      const std::string* v = value();
      if (!v) return false;
      // "--int 5" becomes "arg int 5", the same line a script would hold.
      add({"arg", arg.substr(2), *v});
    } else if (arg == "--block" || arg == "--units" || arg == "--messages" || arg == "--registry") {
      const std::string* v = value();
      if (!v) return false;
      // "--units 2.5" becomes "units 2.5". The option name without its dashes is the script
      // command.
      add({arg.substr(2), *v});
    } else if (arg.rfind("--", 0) == 0) {
      *error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  // Exactly two words that are not options must remain: the plug-in and the export.
  if (positional.size() != 2) {
    *error = "expected PLUGIN and EXPORT";
    return false;
  }
  // "load" goes to the front and "call" to the end, because lines run in order. Every global,
  // argument and block must be in place before the single call, whatever order the options came
  // in.
  lines->insert(lines->begin(), {"command line", {"load", positional[0]}});
  std::vector<std::string> call{"call", positional[1]};
  if (returns) call.push_back("returns");
  add(call);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerProgramInfo(argc, argv, "hostsim", kUsage)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<hostsim::ScriptLine> lines;
  std::string error;
  std::string baseFolder;
  std::string scriptError;
  // Script mode needs exactly these two words. "--script f --int 1" goes through CommandLineScript
  // instead, which rejects "--script" as an unknown option.
  if (args.size() == 2 && args[0] == "--script") {
    auto text = platform::ReadWholeFile(args[1], &error);
    if (!text) {
      std::cerr << "hostsim: " << error << "\n";
      return 2;
    }
    // A malformed line ends the script there: the lines before it run and are reported.
    if (!hostsim::ParseScript(*text, args[1], &lines, &error)) scriptError = error;
    // Only scripts get a base folder. Relative paths given on the command line stay relative to
    // the working directory.
    baseFolder = FolderOf(args[1]);
  } else if (args.empty() || !CommandLineScript(args, &lines, &error)) {
    if (!error.empty()) std::cerr << "hostsim: " << error << "\n";
    std::cerr << kUsage;
    return 2;
  }

  hostsim::Runner runner(baseFolder);
  // A ScriptError stops the lines that remain, but the report of the lines already run is still
  // printed.
  try {
    runner.Run(lines);
  } catch (const hostsim::ScriptError& fault) {
    scriptError = fault.what();
  }
  // The replace handler turns invalid UTF-8 in the report into replacement characters instead of
  // throwing.
  std::cout << runner.Report().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  // A script fault wins and gives 2, even if the plug-in also had faults. Faults recorded by the
  // plug-in's calls give 3.
  if (!scriptError.empty()) {
    std::cerr << "hostsim: " << scriptError << "\n";
    return 2;
  }
  if (runner.HadFaults()) {
    std::cerr << "hostsim: the plug-in's calls did not match the host's state (see \"faults\")\n";
    return 3;
  }
  return 0;
}
