/*
 * Checks OpenFileDialog answered from the console: each Execute reads one line, turns a relative
 * answer into a full path and returns true, while an empty line or the end of input returns false
 * and keeps fileName. ConsoleAnswers redirects std::cin to a fixed text for the life of one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/file_dialog.h"

namespace {

// Answers the dialog from a text instead of the console.
struct ConsoleAnswers {
  std::istringstream input;
  std::streambuf* saved;
  // input is declared before saved, so the stream exists before its buffer is handed to std::cin.
  explicit ConsoleAnswers(const std::string& text) : input(text), saved(std::cin.rdbuf(input.rdbuf())) {}
  ~ConsoleAnswers() {
    std::cin.rdbuf(saved);
    // Clears the end-of-input state a test leaves on std::cin, so later reads are not refused.
    std::cin.clear();
  }
};

TEST(OpenFileDialog, EachAnswerLineIsOneChoiceAsAFullPath) {
  // The CR of the first line is dropped, and the second answer is resolved against the current
  // folder.
  ConsoleAnswers answers("/data/list.lst\r\nrelative.dat\n");
  platform::OpenFileDialog dialog;
  dialog.title = "Choose";
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.fileName, "/data/list.lst");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.fileName, (std::filesystem::current_path() / "relative.dat").string());
}

TEST(OpenFileDialog, EndOfInputOrAnEmptyAnswerCancelsAndKeepsTheName) {
  ConsoleAnswers answers("\n");
  platform::OpenFileDialog dialog;
  dialog.fileName = "/before.lst";
  EXPECT_FALSE(dialog.Execute());
  // The first call reads the empty line and the second meets the end of input; neither changes
  // fileName.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.fileName, "/before.lst");
}

}  // namespace
