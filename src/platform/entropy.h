// Unpredictable bits from the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace morv {

// Differs from process to process and costs no system call: the seed of hash tables.
std::uint64_t entropy_process_seed();

// Fills the bytes from the kernel's generator, which is fresh at every call and shares nothing
// with the seed above. Costs a system call.
void entropy_fill(std::span<std::byte> bytes);

}  // namespace morv
