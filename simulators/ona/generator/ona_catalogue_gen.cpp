// Writes a synthetic catalogue for the stand-in ONA library and the matching translation file
// (ONATechWireMaterial.xml), large enough for benchmarks and interrupted-import tests.
//   ona_catalogue_gen CATALOGUE TRANSLATION [TECHNOLOGIES]
// Two machines, five materials, five wires, two pressures and two trims; ten technologies per
// combination (the k-th with k cuts); as many heights as the number of technologies asks for.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_info.h"

namespace {

// code and name go into both files; key is the ID in the translation file, whose TranslationID is
// 9000 + key.
struct Material {
  const char* code;
  const char* name;
  int key;
};

// The diameter appears twice: millimetres in the catalogue and metres in the translation, e.g.
// 0.25 and 0.00025.
struct Wire {
  const char* code;
  const char* label;
  const char* millimetres;
  const char* metres;
  int key;
};

const std::vector<std::string> kMachines = {"AX2", "AX4"};
const std::vector<Material> kMaterials = {
    {"ST", "Steel", 1}, {"HM", "Carbide", 2}, {"CU", "Copper", 3}, {"AL", "Aluminium", 4}, {"TI", "Titanium", 5}};
const std::vector<Wire> kWires = {{"B10", "Brass", "0.10", "0.0001", 11},
                                  {"B15", "Brass", "0.15", "0.00015", 12},
                                  {"B25", "Brass", "0.25", "0.00025", 13},
                                  {"Z25", "Zinc coated", "0.25", "0.00025", 14},
                                  {"Z30", "Zinc coated", "0.30", "0.0003", 15}};
const std::vector<std::string> kPressures = {"Normal", "Low"};
const std::vector<std::string> kTrims = {"Slot", "Punch"};
constexpr int kTechnologiesPerCombination = 10;

// perHeight = 2 × 5 × 5 × 2 × 2 × 10 = 2000 technologies per height; the count rounds up, so
// 100000 gives 50 heights ("10" to "500"), 2001 gives 2, and zero or less gives 1.
std::vector<std::string> Heights(long technologies) {
  const long perHeight = static_cast<long>(kMachines.size() * kMaterials.size() * kWires.size() *
                                           kPressures.size() * kTrims.size()) * kTechnologiesPerCombination;
  const long count = technologies <= 0 ? 1 : (technologies + perHeight - 1) / perHeight;
  std::vector<std::string> heights;
  for (long i = 1; i <= count; ++i) heights.push_back(std::to_string(10 * i));
  return heights;
}

// For k = 1..10: precision 1 + k % 5 (k 1 gives 2, k 5 gives 1), feed rate 2 + 200 / (height + k)
// (height 10, k 1 gives 20.18), RA 40 - 3k from 37 down to 10, radius 0.11 to 0.20.
void WriteTechnologies(std::ofstream& out, int height) {
  for (int k = 1; k <= kTechnologiesPerCombination; ++k) {
    char line[512];
    int used = std::snprintf(line, sizeof line,
                             "      <TECHNOLOGY NAME=\"E%d\" CRITERION=\"SPEED\" PRECISION=\"%d\" FEEDRATE=\"%.2f\" "
                             "RA=\"%d\" RADIUS=\"0.%02d\"",
                             k, 1 + k % 5, 2.0 + 200.0 / (height + k), 40 - 3 * k, 10 + k);
    out.write(line, used);
    // The k-th technology carries k offsets from 0.300 down by 0.020, so k 10 ends with
    // OFFSET9="0.120".
    for (int n = 0; n < k; ++n) {
      used = std::snprintf(line, sizeof line, " OFFSET%d=\"%.3f\"", n, 0.3 - 0.02 * n);
      out.write(line, used);
    }
    out << "/>\n";
  }
}

bool WriteCatalogue(const std::string& path, const std::vector<std::string>& heights) {
  // Binary mode writes each "\n" as is, without turning it into CR LF on Windows.
  std::ofstream out(path, std::ios::binary);
  out << "<ONA_CATALOGUE>\n  <VERSION CODE=\"Synthetic 1.0\" DATE=\"2024-01-01\"/>\n";
  for (const std::string& machine : kMachines) {
    out << "  <MACHINE CODE=\"" << machine << "\">\n";
    for (const Material& m : kMaterials) out << "    <MATERIAL CODE=\"" << m.code << "\" MATERIAL=\"" << m.name << "\"/>\n";
    for (const Wire& w : kWires)
      out << "    <WIRE CODE=\"" << w.code << "\" WIRE=\"" << w.label << "\" DIAMETER=\"" << w.millimetres << "\"/>\n";
    // Within a machine material is the outermost loop and height the innermost, so each trim lists
    // all its heights before the next trim.
    for (const Material& m : kMaterials)
      for (const Wire& w : kWires)
        for (const std::string& pressure : kPressures)
          for (const std::string& trim : kTrims)
            for (const std::string& height : heights) {
              out << "    <TECHNOLOGIES MATERIAL=\"" << m.code << "\" WIRE=\"" << w.code << "\" PRESSURE=\""
                  << pressure << "\" TRIM=\"" << trim << "\" HEIGHT=\"" << height << "\">\n";
              // Heights are plain multiples of ten, so atoi gives 10, 20 and so on.
              WriteTechnologies(out, std::atoi(height.c_str()));
              out << "    </TECHNOLOGIES>\n";
            }
    out << "  </MACHINE>\n";
  }
  out << "</ONA_CATALOGUE>\n";
  // The stream's fail state carries over from an open or any write that failed, so flush reports
  // any of them.
  return static_cast<bool>(out.flush());
}

// Lists the same materials, wires, pressures, trims and heights as the catalogue, so both files
// describe the same set.
bool WriteTranslation(const std::string& path, const std::vector<std::string>& heights) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\"?>\n<Types>\n  <PostMaterial_NG>\n";
  for (const Material& m : kMaterials)
    out << "    <Key ID=\"" << m.key << "\" Material=\"" << m.name << "\" Code=\"" << m.code
        << "\" TranslationID=\"" << 9000 + m.key << "\"/>\n";
  out << "  </PostMaterial_NG>\n  <PostWireTypes_NG>\n";
  for (const Wire& w : kWires)
    out << "    <Key ID=\"" << w.key << "\" Wirename=\"" << w.code << "\" Label=\"" << w.label << "\" Diameter=\""
        << w.metres << "\"/>\n";
  out << "  </PostWireTypes_NG>\n  <PostPressureTypes>\n";
  for (const std::string& p : kPressures) out << "    <PRESSURE CODE=\"" << p << "\"/>\n";
  out << "  </PostPressureTypes>\n  <PostTrimcutTypes>\n";
  for (const std::string& t : kTrims) out << "    <TRIM CODE=\"" << t << "\"/>\n";
  out << "  </PostTrimcutTypes>\n  <HEIGHT>\n";
  for (const std::string& h : heights) out << "    <Height CODE=\"" << h << "\"/>\n";
  out << "  </HEIGHT>\n</Types>\n";
  return static_cast<bool>(out.flush());
}

}  // namespace

constexpr const char* kUsage =
    "usage: ona_catalogue_gen CATALOGUE TRANSLATION [TECHNOLOGIES]\n"
    "  Writes a synthetic catalogue for the stand-in ONA library and its translation file\n"
    "  (ONATechWireMaterial.xml) with about TECHNOLOGIES technologies (default 100000).\n"
    "  --help     this text\n"
    "  --version  the version\n";

int main(int argc, char** argv) {
  // When AnswerProgramInfo reports it handled the arguments, the program ends with 0.
  if (platform::AnswerProgramInfo(argc, argv, "ona_catalogue_gen", kUsage)) return 0;
  // A wrong argument count prints the usage and ends with 2.
  if (argc < 3 || argc > 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  char* end = nullptr;
  const long technologies = argc == 4 ? std::strtol(argv[3], &end, 10) : 100000;
  // strtol stops at the first non-digit, so "12k" leaves end on 'k' and is refused, as is 0;
  // without the argument 100000 is used.
  if (argc == 4 && (*end != '\0' || technologies <= 0)) {
    std::fprintf(stderr, "ona_catalogue_gen: '%s' is not a positive number of technologies\n", argv[3]);
    return 2;
  }
  const auto heights = Heights(technologies);
  // The translation is written only if the catalogue was.
  if (!WriteCatalogue(argv[1], heights) || !WriteTranslation(argv[2], heights)) {
    std::fprintf(stderr, "ona_catalogue_gen: cannot write the output files\n");
    return 1;
  }
  // The count written is heights × 2000, the requested number rounded up: 2500 asks for 2 heights
  // and gives 4000.
  const long written = static_cast<long>(heights.size()) * static_cast<long>(kMachines.size() * kMaterials.size() *
                                                                             kWires.size() * kPressures.size() *
                                                                             kTrims.size()) *
                       kTechnologiesPerCombination;
  std::printf("%ld technologies in %zu heights\n", written, heights.size());
  return 0;
}
