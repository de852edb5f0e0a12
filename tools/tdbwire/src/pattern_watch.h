#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tdbwire {

// Watches a fixed set of texts (the patterns) and tells which of them have occurred inside any
// text scanned so far. Time is linear in the lengths of patterns and scanned texts, however many
// patterns there are (an Aho-Corasick automaton); the merge of wire lists asks exactly this.
class PatternWatch {
 public:
  explicit PatternWatch(const std::vector<std::string>& patterns);

  // Marks every pattern that occurs in the text.
  void Scan(std::string_view text);
  // Whether pattern i has occurred in a scanned text. An empty pattern never occurs.
  bool Seen(std::size_t pattern) const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct Node {
    std::uint32_t firstChild = kNone;
    std::uint32_t nextSibling = kNone;
    std::uint32_t fail = 0;
    // The nearest node down the fail chain that ends a pattern, kNone when there is none.
    std::uint32_t output = kNone;
    unsigned char byte = 0;
    bool endsPattern = false;
    bool seen = false;
  };

  std::uint32_t Child(std::uint32_t node, unsigned char byte) const;
  std::uint32_t Step(std::uint32_t node, unsigned char byte) const;
  void LinkFailures();
  void Mark(std::uint32_t node);

  std::vector<Node> nodes_;
  // The root's children by byte: the automaton falls back to the root often.
  std::array<std::uint32_t, 256> rootChild_{};
  // The node that ends each pattern, kNone for an empty one.
  std::vector<std::uint32_t> patternNode_;
};

}  // namespace tdbwire
