#pragma once
#include <filesystem>
#include <string>
#include <random>
#include <vector>

#include "platform/desktop.h"
#include "platform/text_convert.h"
#include "run_context.h"

// A run in a fresh temporary work folder whose messages are recorded, not printed.
namespace tdbwire::testing {

// Removes the folder when it goes, after the run that sits beside it has closed its log.
struct RemovedFolder {
  std::filesystem::path path;
  ~RemovedFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

struct TestRun {
  std::filesystem::path folder;
  RemovedFolder removal{folder};
  RunContext run;

  explicit TestRun(const std::string& verbosity = "1")
      : folder(MakeFolder()), run(folder.string() + "/", verbosity, "tdbwire") {
    platform::TheDesktop().Clear();
    platform::TheDesktop().echoMessages = false;
    platform::SetDecimalSeparator('.');
  }

  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < run.LogLines().Count(); ++i) lines.emplace_back(run.LogLines()[i]);
    return lines;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : platform::TheDesktop().messages) texts.push_back(message.text);
    return texts;
  }

 private:
  static std::filesystem::path MakeFolder() {
    static int counter = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("tdbwire_unit_" + std::to_string(std::random_device()()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path);
    return path;
  }
};

}  // namespace tdbwire::testing
