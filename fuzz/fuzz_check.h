#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A property that does not hold is a finding: the reason goes to standard error and the
// process aborts, so libFuzzer keeps the input that showed it.
namespace fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* property, const std::string& detail) {
  std::fprintf(stderr, "\nPROPERTY FAILED %s:%d: %s\n%s\n", file, line, property, detail.c_str());
  std::abort();
}

// Reads the fuzz input piece by piece, so one input can carry several texts and choices.
class InputReader {
 public:
  InputReader(const unsigned char* data, std::size_t size)
      : data_(reinterpret_cast<const char*>(data)), size_(size) {}

  bool Empty() const { return at_ == size_; }
  unsigned char Byte() { return at_ < size_ ? static_cast<unsigned char>(data_[at_++]) : 0; }
  // Up to the next NUL byte (dropped) or the end of the input.
  std::string_view Text() {
    const std::size_t start = at_;
    while (at_ < size_ && data_[at_] != '\0') ++at_;
    const std::string_view text(data_ + start, at_ - start);
    if (at_ < size_) ++at_;
    return text;
  }
  std::string_view Rest() {
    const std::string_view rest(data_ + at_, size_ - at_);
    at_ = size_;
    return rest;
  }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail) \
  do {                                \
    if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)
