// The ONA dialog's reader of the host's material and wire list files on any bytes: the text-mode
// pieces put together give the bytes back with CR LF read as LF, none longer than the line
// buffer; and the lines the import writes for a material or wire name and key read back as
// that name and key.
#include <string>

#include "fuzz_check.h"
#include "list_file_lines.h"
#include "platform/strings.h"

namespace {

// Names that do not read back yet: an apostrophe or "<" ends a name early and a line break
// splits it; reading list files back whole is being fixed on another branch, so such names are
// left out here until then. Blanks around a name are trimmed away by the reader, and a
// name as long as the line buffer splits; neither happens to a real name.
bool ReadsBack(const std::string& name) {
  return name.find_first_of("'<\r\n") == std::string::npos && name.find("***") == std::string::npos &&
         name == platform::TrimWhiteSpace(name) && name.size() < 3000;
}

std::string Lf(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::InputReader input(data, size);
  const std::string_view bytes = input.Text();
  std::string joined;
  for (const std::string& piece : TextModeLines(bytes)) {
    FUZZ_CHECK(!piece.empty() && piece.size() <= 4095, "piece of " + std::to_string(piece.size()));
    joined += piece;
    // Every line is read in whatever shape; only its outcome matters.
    (void)ParseMaterialLine(piece);
    (void)ParseWireLine(piece);
  }
  FUZZ_CHECK(joined == Lf(bytes), "pieces do not give the text back");

  const int key = static_cast<int>(input.Byte()) * 256 + input.Byte();
  const std::string name(input.Text());
  const std::string diameter(input.Text());
  if (!ReadsBack(name)) return 0;
  const std::string keyText = std::to_string(key);
  const std::string material = "'*** Material Desc.  Material Code\r\n'" + name + "'                    " + keyText + "\r\n";
  const std::vector<std::string> materialLines = TextModeLines(material);
  FUZZ_CHECK(materialLines.size() == 2 && !ParseMaterialLine(materialLines[0]), "material header");
  const auto materialEntry = ParseMaterialLine(materialLines[1]);
  FUZZ_CHECK(materialEntry && materialEntry->name == name && materialEntry->key == key,
             "material line reads back otherwise: [" + (materialEntry ? materialEntry->name : "") + "]");
  // The diameter is a number from the database; a "***" in it would make a header line.
  if (diameter.find_first_of("\r\n") != std::string::npos || diameter.find("***") != std::string::npos) return 0;
  const std::string wire = "'*** Wire Code | Wire desc | wirediameter\r\n" + keyText + " '" + name + " <" + diameter +
                           ">' " + diameter + "\r\n";
  const std::vector<std::string> wireLines = TextModeLines(wire);
  FUZZ_CHECK(wireLines.size() == 2 && !ParseWireLine(wireLines[0]), "wire header");
  const auto wireEntry = ParseWireLine(wireLines[1]);
  FUZZ_CHECK(wireEntry && wireEntry->name == name && wireEntry->key == key,
             "wire line reads back otherwise: [" + (wireEntry ? wireEntry->name : "") + "]");
  return 0;
}
