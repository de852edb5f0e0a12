/*
 * Checks SplitDelimitedText, which splits a line on a delimiter (a comma unless one is given) and
 * never trims blanks. A field that starts with a double quote is quoted text with doubled quotes
 * inside, while a quote found later in a field is plain text.
 */
#include <gtest/gtest.h>

#include "platform/delimited_text.h"

namespace {

using Fields = std::vector<std::string>;

TEST(DelimitedText, CommasSeparateAndBlanksStayInTheFields) {
  // An empty line gives no fields, yet a trailing delimiter adds an empty last field.
  const std::pair<const char*, Fields> cases[] = {
      {"20,AC Brass LP 900,256,0,1", {"20", "AC Brass LP 900", "256", "0", "1"}},
      {"MAC=2048, MAF1= 20 ,DIF1=0.25", {"MAC=2048", " MAF1= 20 ", "DIF1=0.25"}},
      {"", {}},
      {"one field", {"one field"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {" ", {" "}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(platform::SplitDelimitedText(line), fields) << line;
}

TEST(DelimitedText, AFieldThatBeginsWithAQuoteIsQuotedText) {
  // Text after a closing quote joins the field, and an unclosed quote runs to the end of the line.
  const std::pair<const char*, Fields> cases[] = {
      {"\"MAF1=20\",DIF1=0.25", {"MAF1=20", "DIF1=0.25"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\",x", {"", "x"}},
      {"\"ab\"cd,e", {"abcd", "e"}},
      {"\"open, to the end", {"open, to the end"}},
      {"MAF1=\"20\",x", {"MAF1=\"20\"", "x"}},  // a quote inside a field is plain text
      {" \"20\"", {" \"20\""}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(platform::SplitDelimitedText(line), fields) << line;
}

TEST(DelimitedText, OtherDelimiters) {
  // Apostrophes do not quote, so 'AC Cut' splits at the blank.
  EXPECT_EQ(platform::SplitDelimitedText("3 'AC Cut' 0.25", ' '), (Fields{"3", "'AC", "Cut'", "0.25"}));
}

}  // namespace
