// Test builds of the programs only: operator new counts with the storage areas, so that
// MORV_FAIL_ALLOCATION=N makes the Nth allocation of the process fail, wherever it is made. With
// N = 0 the number of allocations is written to standard error at the end.
#include <cstdlib>
#include <new>

#include "platform/allocation.h"

namespace {

void* allocate(std::size_t bytes) noexcept {
  if (morv::allocation_fails_now()) return nullptr;
  return std::malloc(bytes != 0 ? bytes : 1);
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (void* block = allocate(bytes)) return block;
  throw std::bad_alloc{};
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
