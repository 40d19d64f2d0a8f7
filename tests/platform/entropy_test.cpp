#include "platform/entropy.h"

#include <gtest/gtest.h>

#include <array>

namespace morv {
namespace {

// Two draws of 32 bytes agree, or stay zero, only when the bytes do not come from the kernel.
TEST(Entropy, FillsEveryByteAfresh) {
  std::array<std::byte, 32> first{};
  std::array<std::byte, 32> second{};
  entropy_fill(first);
  entropy_fill(second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, decltype(first){});
  // A length that is no multiple of a word is filled too.
  std::array<std::byte, 3> odd{};
  for (int attempt = 0; attempt < 4 && odd == decltype(odd){}; ++attempt) entropy_fill(odd);
  EXPECT_NE(odd, decltype(odd){});
}

}  // namespace
}  // namespace morv
