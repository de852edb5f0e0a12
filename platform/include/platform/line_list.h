#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

// The programs' line list: an ordered list of 8-bit texts that loads and saves text files.
namespace platform {

// How a file's text was stored; a byte-order mark on loading selects the encoding and is written
// again on saving. Ansi is the 8-bit code page: bytes are kept as they are.
enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// Lines end at LF, CR LF or CR on loading; on saving every line ends with CR LF. 8-bit text whose
// first line begins with the bytes of a mark is saved with a blank ahead, so it stays 8-bit text. UTF-16 text is
// held as UTF-8 in memory (unpaired surrogates included), so it is written back unit for unit.
//
// A loaded file stays one byte buffer and each line is a view into it; only lines that are set,
// added or inserted get storage of their own. A line view stays valid until the list is cleared,
// loaded again or destroyed, or the line itself is set.
class PLATFORM_API LineList {
 public:
  LineList();
  ~LineList();
  LineList(const LineList& other);
  LineList& operator=(const LineList& other);
  LineList(LineList&& other) noexcept;
  LineList& operator=(LineList&& other) noexcept;

  // Replaces the content with the file's lines. On failure the list is empty and *error says why.
  bool LoadFromFile(const std::string& path, std::string* error = nullptr);
  // Replaces the content with the lines of file bytes (byte-order mark included, if any).
  bool LoadFromBytes(std::string bytes, std::string* error = nullptr);
  // Writes the lines in the list's encoding through a temporary file renamed over the target,
  // so the target holds the old or the complete new text, never a part.
  bool SaveToFile(const std::string& path, std::string* error = nullptr) const;
  // The file bytes SaveToFile writes.
  std::string ToBytes() const;

  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  // Index checks throw std::out_of_range.
  std::string_view Line(std::size_t index) const { return lines_.at(index); }
  std::string_view operator[](std::size_t index) const { return lines_[index]; }
  void Set(std::size_t index, std::string_view text);
  void Add(std::string_view text);
  void Insert(std::size_t index, std::string_view text);
  void Delete(std::size_t index);
  // Deletes every line whose flag is set, in one pass; flags beyond the list are ignored.
  void DeleteMarked(const std::vector<bool>& marked);
  void Clear();

  TextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

 private:
  std::string_view Store(std::string_view text);

  std::vector<std::string_view> lines_;
  // The loaded bytes, on the heap so that views survive moving the list.
  std::unique_ptr<std::string> loaded_;
  // Storage for set, added and inserted lines: chunks that never move once allocated.
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t chunkUsed_ = 0;
  std::size_t chunkSize_ = 0;
  TextEncoding encoding_ = TextEncoding::Ansi;
};

}  // namespace platform
