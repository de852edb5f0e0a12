// The export mstart on any TEC bytes, called as the host calls it (the host services in this
// process, a string argument, blocks the host already holds): the data block matches a reading
// of the file format written here (the count from the file's length, codes, then values in
// ten-thousandths, then header byte 65, word 24 scaled in single precision, bytes 23 and 69),
// in that order and with those types, under the first free id; a file that does not open
// gives -123, one over 16 MB the same after one message; a refused block gives 0 and writes
// nothing; a path of 4096 characters or more gives 0 after one message.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "host_state.h"
#include "platform/desktop.h"
#include "temp_file.h"

extern "C" void mstart();

namespace {

using hostsim::Value;

constexpr long kUnit = 71;
constexpr std::uint64_t kLargest = 16 * 1024 * 1024;

unsigned ByteAt(std::string_view bytes, long offset) {
  return offset >= 0 && offset < static_cast<long>(bytes.size()) ? static_cast<unsigned char>(bytes[offset]) : 0u;
}

unsigned WordAt(std::string_view bytes, long offset) { return ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8); }

// The block as the format defines it, for a file that opened.
std::vector<Value> ExpectedBlock(std::string_view bytes) {
  const int count = static_cast<int>(static_cast<long>(bytes.size()) / kUnit - 3);
  std::vector<Value> block{count};
  for (int i = 1; i <= count; ++i) block.emplace_back(static_cast<int>(ByteAt(bytes, kUnit * (i + 2))));
  for (int i = 1; i <= count; ++i) block.emplace_back(WordAt(bytes, kUnit * (i + 2) + 21) / 10000.0);
  const float word24 = static_cast<float>(WordAt(bytes, 24)) / 1000.0f;
  block.emplace_back(static_cast<int>(ByteAt(bytes, 65)));
  block.emplace_back(static_cast<int>(static_cast<double>(word24) * 100.0));
  block.emplace_back(static_cast<int>(ByteAt(bytes, 23)));
  block.emplace_back(static_cast<int>(ByteAt(bytes, 69)));
  return block;
}

std::string Describe(const Value& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const double* number = std::get_if<double>(&value)) return std::to_string(*number) + "d";
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string Describe(const std::vector<std::optional<Value>>& values) {
  std::string text;
  for (const auto& value : values) text += (value ? Describe(*value) : "null") + " ";
  return text;
}

enum class FileKind { Regular, Missing, Folder, TooLarge, LongPath, BlockRefused };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static const fuzz::TempFile file(".tec");
  fuzz::InputReader input(data, size);
  const unsigned char choice = input.Byte();
  const int blocksHeld = input.Byte() % 4;
  const std::string_view bytes = input.Rest();
  const auto kind = static_cast<FileKind>(choice % 6);

  std::error_code error;
  std::filesystem::remove_all(file.Path(), error);
  std::string path = file.Path();
  switch (kind) {
    case FileKind::Regular:
    case FileKind::BlockRefused:
      file.Write(bytes);
      break;
    case FileKind::Missing:
      break;
    case FileKind::Folder:
      std::filesystem::create_directory(path, error);
      break;
    case FileKind::TooLarge:
      file.Write(bytes);
      std::filesystem::resize_file(path, kLargest + 1 + bytes.size() % 3, error);
      break;
    case FileKind::LongPath:
      path = std::string(4096 + bytes.size() % 8, 'x');
      break;
  }

  auto& host = hostsim::State();
  host = hostsim::HostState();
  platform::TheDesktop().echoMessages = false;
  platform::TheDesktop().Clear();
  // The host already holds blocks from 32000 on.
  for (int i = 0; i < blocksHeld; ++i) host.blocks[32000 + i].closed = true;
  host.failNextCreate = kind == FileKind::BlockRefused;
  host.arguments = {hostsim::Argument{path}};
  mstart();

  FUZZ_CHECK(host.errors.empty(), "host faults: " + host.errors.front());
  FUZZ_CHECK(host.nextArgument == 1, "the path argument is not taken once");
  const auto& messages = platform::TheDesktop().messages;
  const int id = 32000 + blocksHeld;
  if (kind == FileKind::LongPath || kind == FileKind::BlockRefused) {
    FUZZ_CHECK(host.savedInt == 0, "result " + std::to_string(host.savedInt.value_or(-1)));
    FUZZ_CHECK(host.blocks.size() == static_cast<std::size_t>(blocksHeld), "a block was written");
    FUZZ_CHECK(messages.size() == (kind == FileKind::LongPath ? 1u : 0u), "messages: " + std::to_string(messages.size()));
    return 0;
  }
  FUZZ_CHECK(host.savedInt == id, "result " + std::to_string(host.savedInt.value_or(-1)) + " for block " + std::to_string(id));
  FUZZ_CHECK(host.blocks.size() == static_cast<std::size_t>(blocksHeld) + 1 && host.blocks.count(id), "block ids");
  const hostsim::DataBlock& block = host.blocks.at(id);
  FUZZ_CHECK(block.closed, "the block is left open");
  if (kind != FileKind::Regular) {
    // No file read: -123 and the four header fields as 0.
    FUZZ_CHECK(block.values.size() == 5 && block.values[0] == Value{-123}, "block " + Describe(block.values));
    for (std::size_t i = 1; i < 5; ++i) FUZZ_CHECK(block.values[i] == Value{0}, "block " + Describe(block.values));
    const bool message = kind == FileKind::TooLarge;
    FUZZ_CHECK(messages.size() == (message ? 1u : 0u), "messages: " + std::to_string(messages.size()));
    if (message) FUZZ_CHECK(messages[0].text == "File opening failed", messages[0].text);
    return 0;
  }
  FUZZ_CHECK(messages.empty(), "message " + messages.front().text);
  const std::vector<Value> expected = ExpectedBlock(bytes);
  bool same = block.values.size() == expected.size();
  for (std::size_t i = 0; same && i < expected.size(); ++i) same = block.values[i] == expected[i];
  std::vector<std::optional<Value>> wanted(expected.begin(), expected.end());
  FUZZ_CHECK(same, "block " + Describe(block.values) + "\nformat " + Describe(wanted));
  return 0;
}
