// The Access dialect of the statements turned into the engine's. Only two forms need a change;
// quoted texts ('...', "...") and bracketed names ([...]) pass untouched.
#include <cctype>
#include <string>

#include "platform/db/sql_text.h"

namespace platform::db {
namespace {

bool IsWordCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the word stands at position i on its own (no word characters around it); a word
// that a glued number was split from stands on its own too.
bool WordAt(std::string_view text, std::size_t i, std::string_view word, bool splitFromNumber = false) {
  if (i + word.size() > text.size()) return false;
  if (i > 0 && IsWordCharacter(text[i - 1]) && !splitFromNumber) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
  return i + word.size() == text.size() || !IsWordCharacter(text[i + word.size()]);
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// End of the quoted part that opens at i with quote (a doubled quote stays inside).
std::size_t QuotedEnd(std::string_view text, std::size_t i, char close) {
  for (++i; i < text.size(); ++i) {
    if (text[i] != close) continue;
    if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return text.size();
}

// End of the number that starts at i: digits, a point, digits, an exponent with digits.
std::size_t NumberEnd(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && IsDigit(text[k])) {
      i = k;
      while (i < text.size() && IsDigit(text[i])) ++i;
    }
  }
  return i;
}

}  // namespace

std::string FromAccessDialect(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 8);
  std::size_t i = 0;
  std::size_t splitAt = std::string_view::npos;  // where a word was split from a glued number
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '[') {
      const std::size_t end = QuotedEnd(sql, i, c == '[' ? ']' : c);
      out.append(sql.substr(i, end - i));
      i = end;
    } else if (WordAt(sql, i, "DELETE", i == splitAt)) {
      // "DELETE * FROM": the engine deletes rows without naming columns.
      out.append(sql.substr(i, 6));
      i += 6;
      const std::size_t star = SkipBlanks(sql, i);
      if (star < sql.size() && sql[star] == '*' && WordAt(sql, SkipBlanks(sql, star + 1), "FROM")) {
        out.append(star == i ? " " : sql.substr(i, star - i));
        i = SkipBlanks(sql, star + 1);
      }
    } else if ((IsDigit(c) || (c == '.' && i + 1 < sql.size() && IsDigit(sql[i + 1]))) &&
               (i == 0 || !IsWordCharacter(sql[i - 1]))) {
      // A number glued to the next word ("50AND"): the engine needs a blank between them.
      const std::size_t end = NumberEnd(sql, i);
      out.append(sql.substr(i, end - i));
      if (end < sql.size() && IsWordCharacter(sql[end]) && !IsDigit(sql[end])) {
        out += ' ';
        splitAt = end;
      }
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace platform::db
