// The one check that every recursion makes before it goes a level deeper.
#pragma once

#include <algorithm>

#include "engine/error/raise.h"
#include "engine/limits.h"
#include "platform/stack.h"

namespace morv {

inline constinit std::uintptr_t stack_limit = 0;

inline void stack_limit_init() {
  const std::uintptr_t bottom = stack_bottom();
  stack_limit = bottom + std::min(limit::stack_reserve_bytes, (stack_position() - bottom) / 2);
}

[[gnu::always_inline]] inline void check_stack() {
  if (stack_position() < stack_limit) [[unlikely]]
    raise_eval_error(error::out_of_memory);
}

}  // namespace morv
