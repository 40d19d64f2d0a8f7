// The freed cells of a pool, chained through their own bytes: the last freed is the next used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/poison.h"

namespace morv {

class free_list {
 public:
  bool empty() const { return first_ == 0; }

  // How many cells wait here. `cell_at` gives the bytes of the cell with a number.
  template <class CellAt>
  std::size_t size(CellAt cell_at) const {
    std::size_t count = 0;
    for (const std::uint32_t resting : resting_) count += resting != 0 ? 1 : 0;
    for (std::uint32_t at = first_; at != 0; at = link_in(cell_at(at - 1))) ++count;
    return count;
  }

  // Calls `visit` with the number of every cell that waits here.
  template <class CellAt, class Visit>
  void for_each(CellAt cell_at, Visit visit) const {
    for (const std::uint32_t resting : resting_) {
      if (resting != 0) visit(resting - 1);
    }
    for (std::uint32_t at = first_; at != 0; at = link_in(cell_at(at - 1))) visit(at - 1);
  }

  template <class CellAt>
  std::uint32_t take(CellAt cell_at) {
    const std::uint32_t cell = first_ - 1;
    first_ = link_in(cell_at(cell));
    return cell;
  }

  // The cell stays poisoned until its new owner unpoisons what it needs.
  template <class CellAt>
  void give(std::uint32_t cell, std::size_t bytes, CellAt cell_at) {
    memory_poison(cell_at(cell), bytes);
    std::uint32_t link = cell + 1;
    if constexpr (memory_poisoning) {
      // A cell that is reused at once would hide a use after free, so each rests for a while.
      std::swap(link, resting_[turn_++ % rest_length]);
      if (link == 0) return;
    }
    void* place = cell_at(link - 1);
    memory_unpoison(place, sizeof first_);
    std::memcpy(place, &first_, sizeof first_);
    memory_poison(place, bytes);
    first_ = link;
  }

 private:
  static constexpr std::size_t rest_length = memory_poisoning ? 256 : 1;

  static std::uint32_t link_in(const void* cell) {
    std::uint32_t link;
    memory_unpoison(cell, sizeof link);
    std::memcpy(&link, cell, sizeof link);
    memory_poison(cell, 8);
    return link;
  }

  // A link is a cell's number plus one, and 0 ends the chain.
  std::uint32_t first_ = 0;
  std::uint32_t turn_ = 0;
  std::array<std::uint32_t, rest_length> resting_{};
};

}  // namespace morv
