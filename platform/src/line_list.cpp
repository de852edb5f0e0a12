/*
 * Holds the lines of a text file as string views and converts between file bytes and lines.
 * Loading detects a byte order mark, turns UTF-16 into UTF-8, and keeps the whole decoded text in
 * one buffer that the views point into. Lines added or changed later are copied into chunked
 * storage that the list owns. Saving ends every line with CR LF and encodes the result back to the
 * loaded encoding. Clear frees both stores, and the views in lines_ go with them.
 */
#include "platform/line_list.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/files.h"
#include "utf16_text.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::size_t kChunkSize = 64 * 1024;

// Gives the byte order mark written for an encoding. Ansi gets none, which makes the mark size
// zero in LoadFromBytes.
std::string_view MarkOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return kUtf8Mark;
    case TextEncoding::Utf16Le: return kUtf16LeMark;
    case TextEncoding::Utf16Be: return kUtf16BeMark;
    case TextEncoding::Ansi: break;
  }
  return {};
}

// The UTF-8 mark is tested first. Text that starts with neither mark counts as Ansi, and so does
// empty text.
TextEncoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LeMark)) return TextEncoding::Utf16Le;
  if (bytes.starts_with(kUtf16BeMark)) return TextEncoding::Utf16Be;
  return TextEncoding::Ansi;
}

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// Views of the lines of text: a line ends at LF, CR LF or CR; a last line without an ending
// counts, an ending at the very end adds no empty line.
void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  const char* position = text.data();
  const char* const end = position + text.size();
  // The next LF is remembered, so a file with CR endings only is still scanned once.
  const char* nextLf = nullptr;
  // Example: "a\r\nb\rc\n" yields "a", "b" and "c". The CR ends "a" and its LF is skipped, the
  // lone CR ends "b", and the final LF ends "c" with nothing after it.
  while (position < end) {
    if (nextLf == nullptr || nextLf < position) {
      const void* found = std::memchr(position, '\n', static_cast<std::size_t>(end - position));
      nextLf = found ? static_cast<const char*>(found) : end;
    }
    // A CR is looked for only up to the next LF, so a line ends at whichever of the two comes
    // first.
    const void* cr = std::memchr(position, '\r', static_cast<std::size_t>(nextLf - position));
    if (cr) {
      const char* lineEnd = static_cast<const char*>(cr);
      lines.emplace_back(position, static_cast<std::size_t>(lineEnd - position));
      position = lineEnd + 1;
      // A CR followed by an LF is one ending, not an empty line between them.
      if (position < end && *position == '\n') ++position;
    } else {
      lines.emplace_back(position, static_cast<std::size_t>(nextLf - position));
      position = nextLf + 1;
    }
  }
}

}  // namespace

LineList::LineList() = default;
LineList::~LineList() = default;
// Moving keeps the views valid, because the buffers are heap allocations held by pointer and move
// with the list.
LineList::LineList(LineList&& other) noexcept = default;
LineList& LineList::operator=(LineList&& other) noexcept = default;

// A copy stores every line again through Add, so it owns its own text and points into none of the
// source's buffers.
LineList::LineList(const LineList& other) : encoding_(other.encoding_) {
  lines_.reserve(other.lines_.size());
  for (std::string_view line : other.lines_) Add(line);
}

// The full copy is built first and then moved in, so if copying throws, this list is left
// unchanged.
LineList& LineList::operator=(const LineList& other) {
  if (this != &other) *this = LineList(other);
  return *this;
}

bool LineList::LoadFromFile(const std::string& path, std::string* error) {
  // Earlier content is dropped even when the read then fails, which leaves the list empty.
  Clear();
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) return false;
  if (LoadFromBytes(std::move(*bytes), error)) return true;
  // Only a decode failure gets this prefix. Errors from ReadWholeFile are passed on unchanged.
  if (error) *error = "cannot read " + path + ": " + *error;
  return false;
}

bool LineList::LoadFromBytes(std::string bytes, std::string* error) {
  Clear();
  encoding_ = EncodingOf(bytes);
  const std::size_t markSize = MarkOf(encoding_).size();
  if (IsUtf16(encoding_)) {
    // The count is taken after the mark, so a 2-byte mark followed by 5 bytes of text fails here.
    if ((bytes.size() - markSize) % 2 != 0) {
      // A broken last unit: refusing keeps a later save from dropping it unnoticed.
      if (error) *error = "UTF-16 text with an odd number of bytes";
      // Reset so that a failed load does not leave the list claiming UTF-16.
      encoding_ = TextEncoding::Ansi;
      return false;
    }
    // The views made by SplitLines point into this buffer, so it must live as long as lines_ does.
    loaded_ = std::make_unique<std::string>(utf16::ToUtf8(
        std::string_view(bytes).substr(markSize), encoding_ == TextEncoding::Utf16Be));
  } else {
    loaded_ = std::make_unique<std::string>(std::move(bytes));
    // The mark is removed so that the first line does not begin with it. ToBytes writes it back on
    // save.
    loaded_->erase(0, markSize);
  }
  SplitLines(*loaded_, lines_);
  return true;
}

std::string LineList::ToBytes() const {
  std::size_t size = 0;
  // Two bytes per line for the CR LF. This sizes only the UTF-8 text; UTF-16 conversion happens
  // afterwards.
  for (std::string_view line : lines_) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (std::string_view line : lines_) {
    text.append(line);
    // Every line gets an ending, the last one included, so a file loaded without a final ending
    // gains one on save.
    text.append("\r\n");
  }
  if (IsUtf16(encoding_)) {
    return std::string(MarkOf(encoding_)) +
           utf16::FromUtf8(text, encoding_ == TextEncoding::Utf16Be);
  }
  if (encoding_ == TextEncoding::Utf8) text.insert(0, kUtf8Mark);
  // 8-bit text that happens to begin with the bytes of a mark would be read back as marked
  // text next time; a blank ahead of them keeps the file plain.
  if (encoding_ == TextEncoding::Ansi && EncodingOf(text) != TextEncoding::Ansi) text.insert(0, " ");
  return text;
}

bool LineList::SaveToFile(const std::string& path, std::string* error) const {
  return ReplaceFile(path, ToBytes(), error);
}

// Copies text into the current chunk, or into a fresh one when it does not fit, and returns a view
// of the copy that lasts until Clear. A chunk holds at least 64 KiB, and a 100 KiB line gets a
// chunk of exactly its size. Room left in a chunk that has been replaced is not used again. Empty
// text takes no storage.
std::string_view LineList::Store(std::string_view text) {
  if (text.empty()) return {};
  if (chunks_.empty() || chunkSize_ - chunkUsed_ < text.size()) {
    chunkSize_ = std::max(kChunkSize, text.size());
    chunks_.push_back(std::make_unique<char[]>(chunkSize_));
    chunkUsed_ = 0;
  }
  char* place = chunks_.back().get() + chunkUsed_;
  std::memcpy(place, text.data(), text.size());
  chunkUsed_ += text.size();
  return {place, text.size()};
}

// at() throws std::out_of_range for a bad index. The old text stays in storage until Clear.
void LineList::Set(std::size_t index, std::string_view text) { lines_.at(index) = Store(text); }

void LineList::Add(std::string_view text) { lines_.push_back(Store(text)); }

void LineList::Insert(std::size_t index, std::string_view text) {
  // An index equal to the size appends.
  if (index > lines_.size()) throw std::out_of_range("LineList::Insert");
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Store(text));
}

void LineList::Delete(std::size_t index) {
  if (index >= lines_.size()) throw std::out_of_range("LineList::Delete");
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Compacts in place and keeps the order. Indices past the end of marked are kept, so marked
// {false, true} on four lines deletes only index 1. Storage is not freed.
void LineList::DeleteMarked(const std::vector<bool>& marked) {
  std::size_t kept = 0;
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    if (index < marked.size() && marked[index]) continue;
    lines_[kept++] = lines_[index];
  }
  lines_.resize(kept);
}

void LineList::Clear() {
  lines_.clear();
  loaded_.reset();
  chunks_.clear();
  chunkUsed_ = 0;
  chunkSize_ = 0;
}

}  // namespace platform
