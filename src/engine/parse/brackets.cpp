/*
 * Answers from the pairs noted by the last scan where it can, and otherwise scans again from the
 * bracket asked about until its partner or the end of the text. The pairs stand in the order of
 * their openings, so an index that only moves forward finds them. They are offsets into the
 * caller's text, which must stay in place between calls.
 */
#include "engine/parse/brackets.h"

#include <utility>

#include "engine/text/ascii.h"
#include "engine/text/source_scan.h"

namespace morv {
namespace {

constexpr byte_set landmarks{"()[]{}\"'`", end_of_text};
constexpr std::uint32_t no_pair = UINT32_MAX;

constexpr int kind_of(char bracket) { return bracket < '[' ? 0 : bracket < '{' ? 1 : 2; }
constexpr bool opens(char bracket) { return bracket == '(' || bracket == '[' || bracket == '{'; }

}  // namespace

char* bracket_index::closing(char* opening) {
  while (next_ < pairs_.size() && base_ + pairs_[next_].opening < opening) ++next_;
  // Going back, or past the noted pairs, starts a new scan.
  if (next_ == pairs_.size() || base_ + pairs_[next_].opening != opening) scan(opening);
  return pairs_[next_].closing != 0 ? base_ + pairs_[next_].closing : nullptr;
}

// Each kind of bracket nests by itself, blind to the other two.
void bracket_index::scan(char* opening) {
  base_ = opening;
  next_ = 0;
  // A closing of 0 can mean none, since offset 0 is the opening bracket itself.
  pairs_.assign(1, {0, 0, no_pair});
  std::uint32_t innermost[] = {no_pair, no_pair, no_pair};
  innermost[kind_of(*opening)] = 0;

  for (const char* at = opening + 1; pairs_[0].closing == 0; ++at) {
    while (!landmarks.contains(*at)) ++at;
    if (*at == '\0') return;
    if (is_quote(*at)) {
      at = text_find_literal_end(at);
      if (at == nullptr) return;
      continue;
    }
    if (at[-1] == '\\') continue;
    const auto offset = static_cast<std::uint32_t>(at - opening);
    std::uint32_t& open = innermost[kind_of(*at)];
    if (opens(*at)) {
      pairs_.push_back({offset, 0, std::exchange(open, pairs_.size())});
    } else if (open != no_pair) {
      pairs_[open].closing = offset;
      open = pairs_[open].enclosing;
    }
  }
}

}  // namespace morv
