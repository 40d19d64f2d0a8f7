// Unpredictable bits from the system.
#pragma once

#include <cstdint>

namespace morv {

// Differs from process to process and costs no system call: the seed of hash tables.
std::uint64_t entropy_process_seed();

}  // namespace morv
