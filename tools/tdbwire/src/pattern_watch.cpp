#include "pattern_watch.h"

namespace tdbwire {

PatternWatch::PatternWatch(const std::vector<std::string>& patterns) {
  nodes_.emplace_back();
  rootChild_.fill(kNone);
  patternNode_.reserve(patterns.size());
  for (const std::string& pattern : patterns) {
    std::uint32_t node = 0;
    for (const char c : pattern) {
      const auto byte = static_cast<unsigned char>(c);
      std::uint32_t child = Child(node, byte);
      if (child == kNone) {
        child = static_cast<std::uint32_t>(nodes_.size());
        Node added;
        added.byte = byte;
        added.nextSibling = nodes_[node].firstChild;
        nodes_.push_back(added);
        nodes_[node].firstChild = child;
        if (node == 0) rootChild_[byte] = child;
      }
      node = child;
    }
    nodes_[node].endsPattern = node != 0;
    patternNode_.push_back(node != 0 ? node : kNone);
  }
  LinkFailures();
}

std::uint32_t PatternWatch::Child(std::uint32_t node, unsigned char byte) const {
  if (node == 0) return rootChild_[byte];
  for (std::uint32_t child = nodes_[node].firstChild; child != kNone; child = nodes_[child].nextSibling)
    if (nodes_[child].byte == byte) return child;
  return kNone;
}

// The automaton's move: the longest pattern prefix that the text read so far ends with.
std::uint32_t PatternWatch::Step(std::uint32_t node, unsigned char byte) const {
  for (;;) {
    const std::uint32_t child = Child(node, byte);
    if (child != kNone) return child;
    if (node == 0) return 0;
    node = nodes_[node].fail;
  }
}

// Breadth first, so a node's fail target is complete before its children need it.
void PatternWatch::LinkFailures() {
  std::vector<std::uint32_t> queue;
  queue.reserve(nodes_.size());
  for (std::uint32_t child = nodes_[0].firstChild; child != kNone; child = nodes_[child].nextSibling)
    queue.push_back(child);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const std::uint32_t node = queue[next];
    const std::uint32_t fail = nodes_[node].fail;
    nodes_[node].output = nodes_[fail].endsPattern ? fail : nodes_[fail].output;
    for (std::uint32_t child = nodes_[node].firstChild; child != kNone; child = nodes_[child].nextSibling) {
      nodes_[child].fail = Step(fail, nodes_[child].byte);
      queue.push_back(child);
    }
  }
}

// Marks the node and every pattern ending it. A marked node had its whole chain marked before,
// so the walk stops there and every node is walked over once in all.
void PatternWatch::Mark(std::uint32_t node) {
  for (; node != kNone && !nodes_[node].seen; node = nodes_[node].output) {
    nodes_[node].seen = true;
  }
}

void PatternWatch::Scan(std::string_view text) {
  std::uint32_t node = 0;
  for (const char c : text) {
    node = Step(node, static_cast<unsigned char>(c));
    Mark(nodes_[node].endsPattern ? node : nodes_[node].output);
  }
}

bool PatternWatch::Seen(std::size_t pattern) const {
  const std::uint32_t node = patternNode_.at(pattern);
  return node != kNone && nodes_[node].seen;
}

}  // namespace tdbwire
