// The native stack of the main thread.
#pragma once

#include <cstdint>

namespace morv {

// The lowest address to which the stack may grow.
std::uintptr_t stack_bottom();

[[gnu::always_inline]] inline std::uintptr_t stack_position() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

}  // namespace morv
