#include "platform/strings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}

std::size_t BoundedCopy(char* destination, std::size_t capacity, std::string_view source) {
  if (capacity == 0) return 0;
  const std::size_t count = source.size() < capacity - 1 ? source.size() : capacity - 1;
  std::memcpy(destination, source.data(), count);
  destination[count] = '\0';
  return count;
}

}  // namespace platform
