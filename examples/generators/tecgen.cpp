// tecgen: writes a TEC file with known contents, for the examples, tests and benchmarks.
//   tecgen OUT ENTRIES [TRAILING_BYTES]
// Header: byte 23 = 7, word 24 = 260, byte 65 = 3, byte 69 = 9.
// Entry i (from 1): code = i % 256, value = (i * 37) % 65536 ten-thousandths.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: tecgen OUT ENTRIES [TRAILING_BYTES]\n");
    return 2;
  }
  const long entries = std::strtol(argv[2], nullptr, 10);
  const long trailing = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
  if (entries < 0 || trailing < 0 || trailing >= 71) {
    std::fprintf(stderr, "tecgen: ENTRIES must be >= 0 and TRAILING_BYTES 0..70\n");
    return 2;
  }
  std::string bytes(static_cast<std::size_t>(213 + 71 * entries + trailing), '\0');
  bytes[23] = 7;
  bytes[24] = static_cast<char>(260 & 0xFF);
  bytes[25] = static_cast<char>(260 >> 8);
  bytes[65] = 3;
  bytes[69] = 9;
  for (long i = 1; i <= entries; ++i) {
    const std::size_t at = static_cast<std::size_t>(213 + 71 * (i - 1));
    const unsigned value = static_cast<unsigned>((i * 37) % 65536);
    bytes[at] = static_cast<char>(i % 256);
    bytes[at + 21] = static_cast<char>(value & 0xFF);
    bytes[at + 22] = static_cast<char>(value >> 8);
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "tecgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
