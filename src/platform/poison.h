// Tells AddressSanitizer which bytes of our own pools are free. In other builds this is nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MORV_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORV_POISONING 1
#endif
#endif

#ifdef MORV_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace morv {

#ifdef MORV_POISONING
inline constexpr bool memory_poisoning = true;
inline void memory_poison(const void* at, std::size_t size) { ASAN_POISON_MEMORY_REGION(at, size); }
inline void memory_unpoison(const void* at, std::size_t size) {
  ASAN_UNPOISON_MEMORY_REGION(at, size);
}
#else
inline constexpr bool memory_poisoning = false;
inline void memory_poison(const void*, std::size_t) {}
inline void memory_unpoison(const void*, std::size_t) {}
#endif

}  // namespace morv
