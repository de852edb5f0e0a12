#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/text_convert.h"
#include "run_context.h"
#include "testsupport/temp_folder.h"

// A run in a fresh temporary work folder whose messages are recorded, not printed.
namespace tdbwire::testing {

struct TestRun {
  // Goes after the run that sits in it has closed its log.
  testsupport::TempFolder temp;
  std::filesystem::path folder = temp.path();
  RunContext run;

  explicit TestRun(const std::string& verbosity = "1") : run(folder.string() + "/", verbosity, "tdbwire") {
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
};

}  // namespace tdbwire::testing
