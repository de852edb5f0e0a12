#include "tec_file.h"

#include <cmath>
#include <fstream>

#include "hostapi/calls.h"
#include "platform/files.h"
#include "platform/message_box.h"

int TecFile::EntryCount() {
  bytes_.reset();
  std::ifstream in(platform::NativePath(name), std::ios::binary);
  if (!in) return kCannotOpen;
  in.seekg(0, std::ios::end);
  const std::int64_t length = in.tellg();
  if (length < 0) {
    message = host::Message(9999, "File opening failed");
    platform::ShowMessageBox(message);
    return static_cast<int>(-1 / kUnit - 3);
  }
  std::string content(static_cast<std::size_t>(length), '\0');
  in.seekg(0);
  in.read(content.data(), length);
  content.resize(static_cast<std::size_t>(in.gcount()));
  bytes_ = std::move(content);
  return static_cast<int>(length / kUnit - 3);
}

unsigned TecFile::Byte(std::int64_t offset) const {
  if (!bytes_ || offset < 0 || offset >= static_cast<std::int64_t>(bytes_->size())) return 0;
  return static_cast<unsigned char>((*bytes_)[static_cast<std::size_t>(offset)]);
}

unsigned TecFile::Word(std::int64_t offset) const { return Byte(offset) | (Byte(offset + 1) << 8); }

int TecFile::EntryCode(int i) const { return static_cast<int>(Byte(std::int64_t{kUnit} * (i + 2))); }

double TecFile::EntryValue(int i) const {
  const double value = Word(std::int64_t{kUnit} * (i + 2) + 21) / 10000.0;
  return std::round(value * 10000.0) / 10000.0;
}

int TecFile::HeaderByte(int offset) const { return static_cast<int>(Byte(offset)); }

// The division is done in single precision: 260 reads as 0.25999999f, so 25 after scaling.
float TecFile::HeaderWord24() const { return static_cast<float>(Word(24)) / 1000.0f; }
