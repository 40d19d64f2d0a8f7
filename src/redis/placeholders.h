// Bind placeholders in the expression parts of plain key patterns. The engine's parser reads each
// placeholder as an operand of its own (parse_bound_text); while a part runs for a bind, the
// placeholder gives that bind's value itself, as a variable holding it would. Where it is a whole
// element of an Array literal or a whole argument of a call or `new`, an Array value gives its
// elements there. No value is ever written into the text of the code.
#pragma once

#include <span>

#include "engine/error/codes.h"
#include "engine/value/word.h"

namespace morv {

// The bind that the placeholders of one pattern read: a row (an Array, element n for placeholder
// n) or one value for every placeholder. `refused` is the built-in's bind error.
struct bind_source {
  value_word binds;
  bool is_row;
  error::plain refused;
  std::span<const value_word> placeholders;  // The nodes that the pattern's parts read them with.
};

// Makes a bind the one that the pattern's placeholders read for as long as it lives. A built-in
// called from an expression part has its own; a function that an expression part defined reads
// the bind of its own pattern while that runs, and raises 6475 once it has ended.
class bind_source_scope {
 public:
  explicit bind_source_scope(const bind_source& bind);
  bind_source_scope(const bind_source_scope&) = delete;
  ~bind_source_scope();

  const bind_source& source;
  const bind_source_scope* const outer;
};

}  // namespace morv
