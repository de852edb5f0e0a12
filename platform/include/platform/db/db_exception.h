#pragma once
#include <stdexcept>
#include <string>

// The one failure of the database layer. what() is the database's own reason.
namespace platform::db {

class DbException : public std::runtime_error {
 public:
  explicit DbException(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace platform::db
