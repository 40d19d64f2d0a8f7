// Storage of variable size, named by 24-bit addresses so that it can travel in module images.
// Bits 20-23 of an address choose the area:
//   0     the load_area: everything allocated before the run, word by word, never freed
//   1-14  the slot_areas: slots of one size each, from 32 to 2048 bytes
//   15    the large_area: one heap block each
// Storage stays where it is until it is freed. It is aligned to four bytes and is not cleared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/limits.h"
#include "engine/value/free_list.h"

namespace morv {

using area_address = std::uint32_t;

// False while modules load, true from the start of the run.
inline constinit bool run_phase = false;

inline constexpr unsigned large_area_number = 15;
inline constexpr std::array<std::uint16_t, large_area_number> slot_capacities = {
    0, 32, 64, 96, 128, 192, 256, 384, 448, 512, 768, 1024, 1280, 1536, 2048};

// From malloc, so that a large one can grow in place.
struct heap_block_deleter {
  void operator()(std::byte* bytes) const { std::free(bytes); }
};
using heap_block = std::unique_ptr<std::byte, heap_block_deleter>;

struct slot_area {
  std::vector<heap_block> blocks;
  std::uint32_t slots_in_last_block;
  free_list freed;
};

struct large_entry {
  heap_block bytes;  // Null when the entry is free; `size` then links to the next free one.
  std::size_t size;
};

// The pages of the load area cost nothing until they are touched.
inline constinit std::uint32_t load_area[limit::load_blocks * limit::words_per_load_block]{};
inline constinit std::array<slot_area, large_area_number> slot_areas{};
inline constinit std::vector<large_entry> large_area;

inline std::byte* area_slot_ptr(unsigned area, std::uint32_t cell) {
  return slot_areas[area].blocks[cell >> 8].get() + (cell & 0xFF) * slot_capacities[area];
}

template <class Item = std::byte>
Item* area_ptr(area_address address) {
  const unsigned area = address >> 20;
  const std::uint32_t cell = address & 0xFFFFF;
  if (area == 0) return reinterpret_cast<Item*>(load_area + cell);
  if (area == large_area_number) return reinterpret_cast<Item*>(large_area[cell].bytes.get());
  return reinterpret_cast<Item*>(area_slot_ptr(area, cell));
}

// Never gives the address 0. Raises 1400, 1430 or 1435 when there is no room.
area_address area_alloc(std::size_t bytes);

void area_free(area_address address) noexcept;

// How many bytes its owner may use. Storage in the load area has none to spare and gives 0.
inline std::size_t area_capacity(area_address address) {
  const unsigned area = address >> 20;
  return area == large_area_number ? large_area[address & 0xFFFFF].size : slot_capacities[area];
}

// Moves the first `used` bytes to storage of the new size. A failure leaves the old one as it was.
area_address area_resize(area_address address, std::size_t used, std::size_t bytes);

// The first load block that is still wholly unused.
std::uint32_t load_floor();

// Hands the words from the load_floor on to a module image, which has checked that they fit.
void load_area_claim(std::uint32_t words);

// The words in use, and a return to an earlier number of them, for a process that must start many
// loads from one state. Whoever returns words clears them.
std::uint32_t load_area_used();
void load_area_rewind(std::uint32_t used);

}  // namespace morv
