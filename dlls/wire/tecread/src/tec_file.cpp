#include "tec_file.h"

#include <cmath>

#include "hostapi/calls.h"
#include "platform/files.h"
#include "platform/message_box.h"

int TecFile::EntryCount() {
  bytes_.reset();
  platform::FileBytes file = platform::ReadRegularFile(name, kMaxFileSize);
  if (file.status == platform::FileBytes::Status::CannotOpen) return kCannotOpen;
  if (file.status != platform::FileBytes::Status::Read) {
    message = host::Message(9999, "File opening failed");
    platform::ShowMessageBox(message);
    return kCannotOpen;
  }
  // The count follows what was read, so a file cut short meanwhile never reads past its end.
  const auto length = static_cast<std::int64_t>(file.bytes.size());
  bytes_ = std::move(file.bytes);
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
