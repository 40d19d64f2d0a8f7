#include "builtins/random.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/entropy.h"

namespace morv {
namespace {

// xoshiro256**: fast, with a period far beyond any run, and never all zero once seeded.
struct generator {
  std::array<std::uint64_t, 4> state{};
  bool is_seeded = false;

  std::uint64_t next() {
    const std::uint64_t result = std::rotl(state[1] * 5, 7) * 9;
    const std::uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = std::rotl(state[3], 45);
    return result;
  }
};

constinit generator random_state;

}  // namespace

double random_unit() {
  if (!random_state.is_seeded) [[unlikely]] {
    entropy_fill(std::as_writable_bytes(std::span{random_state.state}));
    if (random_state.state == std::array<std::uint64_t, 4>{}) random_state.state[0] = 1;
    random_state.is_seeded = true;
  }
  // The top 53 bits, scaled: every result is a multiple of 2^-53 below 1.
  return static_cast<double>(random_state.next() >> 11) * 0x1.0p-53;
}

}  // namespace morv
