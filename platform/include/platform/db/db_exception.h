#pragma once
#include <stdexcept>
#include <string>

// The one failure of the database layer. what() is the database's own reason.
namespace platform::db {

class DbException : public std::runtime_error {
 public:
  explicit DbException(const std::string& reason, bool rejectedValues = false)
      : std::runtime_error(reason), rejectedValues_(rejectedValues) {}
  // True when the database refused one statement for the values it carries (a constraint, a
  // value of the wrong type or size); the database itself is fine and the next statement may
  // pass. False for every failure of the database or its file (locked, full, damaged, read-only).
  bool RejectedValues() const { return rejectedValues_; }

 private:
  bool rejectedValues_;
};

}  // namespace platform::db
