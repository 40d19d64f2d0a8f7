// For routines that walk into nested containers.
#pragma once

#include "engine/error/stack_check.h"
#include "engine/value/records.h"

namespace morv {

inline constexpr record_notes being_visited = 0x80;

// Marks an Array, a keyed array or a Hash while the walk is inside it. A container that holds
// itself raises 1400 at once, as does nesting that is too deep for the stack.
class container_visit {
 public:
  explicit container_visit(value_word container) : notes_{as_array(container).notes} {
    check_stack();
    if ((notes_ & being_visited) != 0) raise_eval_error(error::out_of_memory);
    notes_ |= being_visited;
  }
  container_visit(const container_visit&) = delete;
  ~container_visit() { notes_ &= ~being_visited; }

 private:
  record_notes& notes_;
};

}  // namespace morv
