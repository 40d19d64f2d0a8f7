#include "engine/value/areas.h"

#include "engine/error/raise.h"
#include "platform/allocation.h"

namespace morv {
namespace {

constexpr std::array<std::uint16_t, large_area_number> slots_per_block = {
    0, 256, 256, 256, 128, 128, 64, 64, 32, 32, 16, 16, 8, 8, 8};

// For a size divided by 32, the area with the smallest slots that are larger than the size.
constexpr auto area_by_size = [] {
  std::array<std::uint8_t, slot_capacities.back() / 32> areas{};
  std::uint8_t area = 1;
  for (std::size_t step = 0; step < areas.size(); ++step) {
    if (step * 32 >= slot_capacities[area]) ++area;
    areas[step] = area;
  }
  return areas;
}();

// Word 0 stays unused, because a node says "none" with the address 0.
constinit std::uint32_t load_words_used = 1;

// The number of a free entry of the large area plus one, or 0.
constinit std::size_t first_free_large_entry = 0;

area_address area_alloc_load(std::size_t bytes) {
  const std::size_t words = bytes / 4 + 1;
  if (words > std::size(load_area) - load_words_used) raise_eval_error(error::load_area_full);
  return std::exchange(load_words_used, load_words_used + words);
}

void heap_resize(heap_block& block, std::size_t bytes) {
  std::byte* before = block.release();
  auto* after = static_cast<std::byte*>(memory_resize(before, bytes));
  block.reset(after != nullptr ? after : before);
  if (after == nullptr) raise_eval_error(error::out_of_memory);
}

[[gnu::noinline]] void start_slot_block(unsigned area) {
  std::vector<heap_block>& blocks = slot_areas[area].blocks;
  if (blocks.size() == limit::slot_blocks) {
    raise_eval_error(error::slot_area_full, static_cast<int>(area));
  }
  const std::size_t bytes = std::size_t{slots_per_block[area]} * slot_capacities[area];
  heap_block block;
  heap_resize(block, bytes);
  memory_poison(block.get(), bytes);
  blocks.push_back(std::move(block));
  slot_areas[area].slots_in_last_block = 0;
}

auto slots_of(unsigned area) {
  return [area](std::uint32_t cell) { return area_slot_ptr(area, cell); };
}

area_address area_alloc_slot(unsigned area) {
  slot_area& slots = slot_areas[area];
  std::uint32_t cell = 0;
  if (!slots.freed.empty()) {
    cell = slots.freed.take(slots_of(area));
  } else {
    if (slots.blocks.empty() || slots.slots_in_last_block == slots_per_block[area]) {
      start_slot_block(area);
    }
    cell = static_cast<std::uint32_t>(slots.blocks.size() - 1) << 8 | slots.slots_in_last_block++;
  }
  memory_unpoison(area_slot_ptr(area, cell), slot_capacities[area]);
  return area << 20 | cell;
}

[[gnu::noinline]] area_address area_alloc_large(std::size_t bytes) {
  if (first_free_large_entry == 0) {
    if (large_area.size() == limit::large_entries) raise_eval_error(error::large_area_full);
    large_area.push_back({nullptr, 0});
    first_free_large_entry = large_area.size();
  }
  const std::size_t number = first_free_large_entry - 1;
  large_entry& entry = large_area[number];
  heap_resize(entry.bytes, bytes);
  first_free_large_entry = std::exchange(entry.size, bytes);
  return large_area_number << 20 | static_cast<std::uint32_t>(number);
}

}  // namespace

area_address area_alloc(std::size_t bytes) {
  if (!run_phase) return area_alloc_load(bytes);
  if (bytes >= slot_capacities.back()) return area_alloc_large(bytes);
  return area_alloc_slot(area_by_size[bytes / 32]);
}

void area_free(area_address address) noexcept {
  const unsigned area = address >> 20;
  const std::uint32_t cell = address & 0xFFFFF;
  if (area == large_area_number) {
    large_area[cell] = {nullptr, std::exchange(first_free_large_entry, cell + 1)};
  } else if (area != 0) {
    slot_areas[area].freed.give(cell, slot_capacities[area], slots_of(area));
  }
}

area_address area_resize(area_address address, std::size_t used, std::size_t bytes) {
  if (address >> 20 == large_area_number) {
    large_entry& entry = large_area[address & 0xFFFFF];
    heap_resize(entry.bytes, bytes);
    entry.size = bytes;
    return address;
  }
  const area_address moved = area_alloc(bytes);
  std::memcpy(area_ptr(moved), area_ptr(address), used);
  area_free(address);
  return moved;
}

std::uint32_t load_floor() {
  return (load_words_used + limit::words_per_load_block - 1) / limit::words_per_load_block;
}

void load_area_claim(std::uint32_t words) {
  load_words_used = load_floor() * limit::words_per_load_block + words;
}

std::uint32_t load_area_used() { return load_words_used; }

void load_area_rewind(std::uint32_t used) { load_words_used = used; }

}  // namespace morv
