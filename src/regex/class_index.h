// Wide classes answered in a few steps. A class holds its members spelt out unit by unit, as the
// slot format and module images carry them; one with many members also gets them as sorted runs,
// beside the slot, when the slot is made or loaded. The matcher finds them through the slot's node
// array and searches them instead of walking every member.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/value/regexp_slot.h"

namespace morv {

// Classes with fewer members are walked: that is as fast as a search.
inline constexpr std::uint16_t wide_class_members = 32;

struct unit_run {
  char16_t first;
  char16_t last;
};

// The runs of each wide class of one node array, by node index; a node without runs has none.
struct class_index {
  std::vector<std::vector<unit_run>> runs;
};

// Builds the runs of the slot's wide classes, or forgets earlier ones kept under its node array,
// which may be storage that an earlier pattern left. Alternations have no classes of their own.
void regex_index_classes(const val_regexp_slot& slot);

// The runs of the slot's node array, or null when it has no wide class.
const class_index* regex_class_index(const val_regexp_slot& slot);

// Whether the unit is a member, as the node's member list says.
bool regex_runs_hold(std::span<const unit_run> runs, char16_t unit);

}  // namespace morv
