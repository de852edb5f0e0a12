#pragma once
#include <stdexcept>
#include <string>

#include "platform/api.h"

// The one failure of the database layer. what() is the database's own reason, followed by
// ": file" when the failure is one of the file itself (it does not open, is no database, is
// damaged); File() then names that file, so nobody has to search the text for it.
namespace platform::db {

class PLATFORM_API DbException : public std::runtime_error {
 public:
  explicit DbException(const std::string& reason, bool rejectedValues = false)
      : std::runtime_error(reason), reason_(reason), rejectedValues_(rejectedValues) {}
  // A failure of the file at path (native form): what() reads "reason: path".
  static DbException OfFile(const std::string& reason, const std::string& path) {
    DbException failure(reason + ": " + path);
    failure.reason_ = reason;
    failure.file_ = path;
    return failure;
  }
  // The engine's reason alone, without the file.
  const std::string& Reason() const { return reason_; }
  // The file the failure is about, empty when it is about a statement or a connection.
  const std::string& File() const { return file_; }
  // True when the database refused one statement for the values it carries (a constraint, a
  // value of the wrong type or size); the database itself is fine and the next statement may
  // pass. False for every failure of the database or its file (locked, full, damaged, read-only).
  bool RejectedValues() const { return rejectedValues_; }

 private:
  std::string reason_;
  std::string file_;
  bool rejectedValues_;
};

}  // namespace platform::db
