#include "platform/entropy.h"

#include <sys/auxv.h>

#include <cstring>

namespace morv {

std::uint64_t entropy_process_seed() {
  // The C library takes its own secrets from these 16 bytes; the product gives neither half away.
  std::uint64_t halves[2];
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel hands the address over as a number.
  std::memcpy(halves, reinterpret_cast<const void*>(getauxval(AT_RANDOM)), sizeof halves);
  return halves[0] * (halves[1] | 1);
}

}  // namespace morv
