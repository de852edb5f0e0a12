#pragma once
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/api.h"

// A forward-only, read-only result set of one SELECT on an open Database. Every field reads as
// text the way the Access driver prints it: numbers without a trailing ".0" (3, 0.25, 12.5),
// Yes/No as 1 or 0, NULL as the empty text.
namespace platform::db {

class PLATFORM_API Recordset {
 public:
  explicit Recordset(Database& database);
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs the query and stands on its first row (or at the end when there is none).
  void Open(const std::string& sql);
  bool IsOpen() const;
  bool IsEOF() const;
  void MoveNext();
  void Close();

  int GetFieldCount() const;
  std::string GetFieldName(int index) const;
  // Field of the current row by position (from 0) or by column name (case-insensitive).
  // A position or name the result does not have, or reading at the end, throws.
  std::string GetFieldValue(int index) const;
  std::string GetFieldValue(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::db
