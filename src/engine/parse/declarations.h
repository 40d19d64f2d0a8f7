// The names that the text being parsed has declared so far.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/value/word.h"

namespace morv {

// A stack of names in nested ranges: one range for each open function, or for each open block.
class declared_names {
 public:
  // Opens a range, and forgets its names when it ends.
  class range {
   public:
    explicit range(declared_names& names);
    range(const range&) = delete;
    ~range();

   private:
    declared_names& names_;
    std::size_t outer_base_;
  };

  bool in_range() const { return depth_ > 0; }
  word_span innermost() const { return word_span{names_}.subspan(base_); }
  bool innermost_has(value_word name) const {
    return name < newest_.size() && newest_[name] > base_;
  }
  void add(value_word name);

 private:
  std::vector<value_word> names_;
  std::vector<std::uint32_t> newest_;    // By atom: its last position in names_ plus one, or 0.
  std::vector<std::uint32_t> shadowed_;  // By position: what newest_ said before.
  std::size_t base_ = 0;
  std::size_t depth_ = 0;
};

}  // namespace morv
