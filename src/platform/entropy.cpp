#include "platform/entropy.h"

#include <sys/auxv.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace morv {

std::uint64_t entropy_process_seed() {
  // The C library takes its own secrets from these 16 bytes; the product gives neither half away.
  std::uint64_t halves[2];
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel hands the address over as a number.
  std::memcpy(halves, reinterpret_cast<const void*>(getauxval(AT_RANDOM)), sizeof halves);
  return halves[0] * (halves[1] | 1);
}

void entropy_fill(std::span<std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
    if (got > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      // A kernel without the call: the per-process secret is still unknown to everybody else.
      const std::uint64_t seed = entropy_process_seed() * 0x9E3779B97F4A7C15U;
      for (std::byte& byte : bytes)
        byte = static_cast<std::byte>(seed >> (&byte - bytes.data()) % 8 * 8);
      return;
    }
  }
}

}  // namespace morv
