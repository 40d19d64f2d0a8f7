#include "platform/allocation.h"

#include <cstdio>
#include <cstdlib>

namespace morv {
namespace {

struct countdown {
  long failing = -1;  // Never, unless the environment of a test build says which.
  long made = 0;
};

countdown& the_countdown() noexcept {
  static countdown state = [] {
    countdown fresh;
    const char* wanted = failing_allocator ? std::getenv("MORV_FAIL_ALLOCATION") : nullptr;
    if (wanted != nullptr) {
      fresh.failing = std::strtol(wanted, nullptr, 10);
      if (fresh.failing == 0) {
        std::atexit([] { std::fprintf(stderr, "allocations: %ld\n", the_countdown().made); });
      }
    }
    return fresh;
  }();
  return state;
}

}  // namespace

bool allocation_fails_now() noexcept {
  countdown& state = the_countdown();
  return ++state.made == state.failing;
}

void* memory_resize(void* block, std::size_t bytes) noexcept {
  if (failing_allocator && allocation_fails_now()) return nullptr;
  return std::realloc(block, bytes);
}

}  // namespace morv
