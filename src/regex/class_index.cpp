#include "regex/class_index.h"

#include <algorithm>
#include <unordered_map>

#include "regex/pattern.h"

namespace morv {
namespace {

// The runs of one slot's wide classes, by the index of their node.
struct slot_runs {
  std::vector<std::uint16_t> nodes;
  std::vector<std::vector<unit_run>> runs;
};

// One entry for each living slot that has a wide class: made when the slot takes its place, gone
// when it is freed. Made on first use, so that a run without a wide class never builds it.
std::unordered_map<const val_regexp_slot*, slot_runs>& registry() {
  static std::unordered_map<const val_regexp_slot*, slot_runs> made;
  return made;
}
constinit std::size_t slots_with_runs = 0;

// The last node asked about, since a loop over the units of a subject asks about one node often.
struct runs_memo {
  const regex_node* node = nullptr;
  const std::vector<unit_run>* runs = nullptr;
};
constinit runs_memo last_asked;

bool is_wide_class(const regex_node& node) {
  return (node.kind == node_class || node.kind == node_not_class) &&
         node.text_length >= wide_class_members;
}

// Ranges are spelt out in ascending order, so the members fall into a few ascending runs as
// written; only those runs are sorted and joined.
std::vector<unit_run> runs_of(const regex_node& node, const char16_t* pool) {
  std::vector<unit_run> written;
  for (const char16_t member : regex_class_members(node, pool)) {
    if (!written.empty() && member == written.back().last + 1) {
      written.back().last = member;
    } else {
      written.push_back({member, member});
    }
  }
  std::ranges::sort(written, {}, &unit_run::first);
  std::vector<unit_run> runs;
  for (const unit_run& run : written) {
    if (!runs.empty() && run.first <= runs.back().last + 1) {
      runs.back().last = std::max(runs.back().last, run.last);
    } else {
      runs.push_back(run);
    }
  }
  return runs;
}

}  // namespace

void regex_index_classes(const val_regexp_slot& slot) {
  regex_drop_classes(slot);
  if (slot.is_alternation()) return;
  const std::span<const regex_node> nodes = slot.node_list();
  if (!std::ranges::any_of(nodes, is_wide_class)) return;
  slot_runs made;
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    if (!is_wide_class(nodes[at])) continue;
    made.nodes.push_back(static_cast<std::uint16_t>(at));
    made.runs.push_back(runs_of(nodes[at], regex_pool(slot)));
  }
  registry().emplace(&slot, std::move(made));
  ++slots_with_runs;
}

void regex_drop_classes(const val_regexp_slot& slot) noexcept {
  last_asked = {};
  if (slots_with_runs == 0) return;
  slots_with_runs -= registry().erase(&slot);
}

const std::vector<unit_run>* regex_class_runs(const val_regexp_slot& slot, const regex_node& node) {
  if (last_asked.node == &node) return last_asked.runs;
  const std::vector<unit_run>* runs = nullptr;
  if (slots_with_runs != 0) {
    const auto found = registry().find(&slot);
    if (found != registry().end()) {
      const slot_runs& classes = found->second;
      const auto index = static_cast<std::uint16_t>(&node - slot.node_list().data());
      const auto at = std::ranges::find(classes.nodes, index);
      if (at != classes.nodes.end()) {
        const std::vector<unit_run>& kept = classes.runs[at - classes.nodes.begin()];
        if (!kept.empty()) runs = &kept;
      }
    }
  }
  last_asked = {&node, runs};
  return runs;
}

bool regex_runs_hold(std::span<const unit_run> runs, char16_t unit) {
  const auto after = std::ranges::upper_bound(runs, unit, {}, &unit_run::first);
  return after != runs.begin() && std::prev(after)->last >= unit;
}

}  // namespace morv
