// Bind placeholders in the expression parts of plain key patterns. The engine's parser reads each
// placeholder as an operand of its own (parse_bound_text); while a part runs for a bind, the
// placeholder gives that bind's value itself, as a variable holding it would. Where it is a whole
// element of an Array literal or a whole argument of a call or `new`, an Array value gives its
// elements there. No value is ever written into the text of the code.
#pragma once

#include "engine/error/codes.h"
#include "engine/value/word.h"

namespace morv {

// The bind that the placeholders of the running expression parts read: a row (an Array, element n
// for placeholder n) or one value for every placeholder. `refused` is the built-in's bind error.
struct bind_source {
  value_word binds;
  bool is_row;
  error::plain refused;
};

// Makes a bind the one that placeholders read for as long as it lives; a built-in called from an
// expression part has its own, and the outer one is back when that ends.
class bind_source_scope {
 public:
  explicit bind_source_scope(const bind_source& source);
  bind_source_scope(const bind_source_scope&) = delete;
  ~bind_source_scope();

 private:
  const bind_source* outer_;
};

}  // namespace morv
