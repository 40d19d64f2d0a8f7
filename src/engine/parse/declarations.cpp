/*
 * Keeps the stack of declared names and, for each atom, its newest position, so that asking
 * whether the innermost range has a name takes one comparison.
 */
#include "engine/parse/declarations.h"

#include <utility>

namespace morv {

declared_names::range::range(declared_names& names)
    : names_{names}, outer_base_{std::exchange(names.base_, names.names_.size())} {
  ++names_.depth_;
}

declared_names::range::~range() {
  // Runs from the newest name back, as each entry of shadowed_ restores what newest_ said just
  // before that add.
  while (names_.names_.size() > names_.base_) {
    names_.newest_[names_.names_.back()] = names_.shadowed_[names_.names_.size() - 1];
    names_.names_.pop_back();
  }
  names_.base_ = outer_base_;
  --names_.depth_;
}

void declared_names::add(value_word name) {
  if (name >= newest_.size()) newest_.resize(name + 1);
  // Ended ranges leave their entries in shadowed_, so it is cut back to the length of names_
  // before the push.
  shadowed_.resize(names_.size());
  shadowed_.push_back(newest_[name]);
  names_.push_back(name);
  newest_[name] = static_cast<std::uint32_t>(names_.size());
}

}  // namespace morv
