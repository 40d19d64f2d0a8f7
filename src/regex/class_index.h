// Wide classes answered in a few steps. A class holds its members spelt out unit by unit, as the
// slot format and module images carry them; one with many members also gets them as sorted runs,
// kept beside its slot while the slot lives. The matcher searches the runs instead of walking
// every member.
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

// Builds the runs of the slot's wide classes when the slot takes its place: when it is compiled
// or an image places it. What an earlier slot in the same place left goes.
void regex_index_classes(const val_regexp_slot& slot);

// Lets the runs of a slot go with the slot.
void regex_drop_classes(const val_regexp_slot& slot) noexcept;

// The runs of a wide class of the slot, or null when it has none (its members are then walked).
const std::vector<unit_run>* regex_class_runs(const val_regexp_slot& slot, const regex_node& node);

// Whether the runs hold the unit.
bool regex_runs_hold(std::span<const unit_run> runs, char16_t unit);

}  // namespace morv
