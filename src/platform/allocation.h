// Heap blocks for the storage areas. Test builds can make any one allocation fail, this one and
// those of operator new alike, to show that every failure ends in error 1400 and never in a crash.
#pragma once

#include <cstddef>

namespace morv {

#ifdef MORV_FAILING_ALLOCATOR
inline constexpr bool failing_allocator = true;
#else
inline constexpr bool failing_allocator = false;
#endif

// True when the allocation being made now is the one that must fail. Only test builds count.
bool allocation_fails_now() noexcept;

// As realloc: null, with the block unchanged, when there is no room.
void* memory_resize(void* block, std::size_t bytes) noexcept;

}  // namespace morv
