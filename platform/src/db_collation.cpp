// The collation of text columns: texts compare by their letters with case folded, over the whole
// code page (É equals é, Ÿ equals ÿ), as Access compares and groups them. A text that is valid
// UTF-8 is read as UTF-8, any other as the Windows code page 1252, so both spellings of a name
// meet in one group.
#include <cstddef>
#include <cstdint>

#include "case_fold.h"
#include "db_engine.h"

namespace platform::db {
namespace {

constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the UTF-8 sequence at text (0 when it is not a valid one).
std::size_t Utf8SequenceLength(const unsigned char* text, std::size_t left) {
  const unsigned char lead = text[0];
  std::size_t length;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (left < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((text[i] & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && text[1] < 0xA0) return 0;  // overlong
  if (lead == 0xF0 && text[1] < 0x90) return 0;  // overlong
  if (lead == 0xF4 && text[1] > 0x8F) return 0;  // beyond U+10FFFF
  return length;
}

bool IsValidUtf8(const unsigned char* text, std::size_t length) {
  for (std::size_t i = 0; i < length;) {
    const std::size_t step = Utf8SequenceLength(text + i, length - i);
    if (step == 0) return false;
    i += step;
  }
  return true;
}

// Reads code points of one text in the encoding it was found to be in.
class CodePointReader {
 public:
  CodePointReader(const unsigned char* text, std::size_t length, std::size_t from)
      : text_(text), length_(length), position_(from), utf8_(IsValidUtf8(text, length)) {}
  bool AtEnd() const { return position_ >= length_; }
  char32_t Next() {
    const unsigned char lead = text_[position_];
    if (lead < 0x80) {
      ++position_;
      return lead;
    }
    if (!utf8_) {
      ++position_;
      return lead < 0xA0 ? kCp1252High[lead - 0x80] : lead;
    }
    const std::size_t length = Utf8SequenceLength(text_ + position_, length_ - position_);
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (text_[position_ + i] & 0x3F);
    position_ += length;
    return value;
  }

 private:
  const unsigned char* text_;
  std::size_t length_;
  std::size_t position_;
  bool utf8_;
};

int AsciiFold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

int CompareFolded(void*, int lengthA, const void* a, int lengthB, const void* b) {
  const auto* textA = static_cast<const unsigned char*>(a);
  const auto* textB = static_cast<const unsigned char*>(b);
  const auto sizeA = static_cast<std::size_t>(lengthA);
  const auto sizeB = static_cast<std::size_t>(lengthB);
  // Plain ASCII is the common case and needs no decoding.
  std::size_t i = 0;
  for (; i < sizeA && i < sizeB && textA[i] < 0x80 && textB[i] < 0x80; ++i) {
    const int difference = AsciiFold(textA[i]) - AsciiFold(textB[i]);
    if (difference != 0) return difference;
  }
  if (i == sizeA || i == sizeB) return static_cast<int>(sizeA > i) - static_cast<int>(sizeB > i);
  CodePointReader readerA(textA, sizeA, i);
  CodePointReader readerB(textB, sizeB, i);
  while (!readerA.AtEnd() && !readerB.AtEnd()) {
    const auto foldedA = static_cast<std::int32_t>(FoldCase(readerA.Next()));
    const auto foldedB = static_cast<std::int32_t>(FoldCase(readerB.Next()));
    if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
  }
  return static_cast<int>(!readerA.AtEnd()) - static_cast<int>(!readerB.AtEnd());
}

}  // namespace

void RegisterTextCollation(sqlite3* handle) {
  sqlite3_create_collation(handle, kTextCollation, SQLITE_UTF8, nullptr, CompareFolded);
}

}  // namespace platform::db
