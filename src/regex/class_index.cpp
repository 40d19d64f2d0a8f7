#include "regex/class_index.h"

#include <algorithm>
#include <unordered_map>

#include "regex/pattern.h"

namespace morv {
namespace {

// Made on first use, so that a run without a wide class never builds it.
std::unordered_map<area_address, class_index>& indexes() {
  static std::unordered_map<area_address, class_index> by_nodes;
  return by_nodes;
}
constinit bool any_index = false;

bool is_class(const regex_node& node) {
  return node.kind == node_class || node.kind == node_not_class;
}

// The members that the matcher reads: up to the first 0 unit, within the node's text.
std::vector<unit_run> runs_of(const regex_node& node, const char16_t* pool) {
  std::vector<char16_t> members;
  for (std::size_t at = 0; at < node.text_length && pool[node.pool_offset + at] != 0; ++at) {
    members.push_back(pool[node.pool_offset + at]);
  }
  std::ranges::sort(members);
  std::vector<unit_run> runs;
  for (const char16_t member : members) {
    if (!runs.empty() && member <= runs.back().last + 1) {
      runs.back().last = std::max(runs.back().last, member);
    } else {
      runs.push_back({member, member});
    }
  }
  return runs;
}

}  // namespace

void regex_index_classes(const val_regexp_slot& slot) {
  if (slot.is_alternation()) return;
  class_index made;
  const std::span<regex_node> nodes = slot.node_list();
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    if (!is_class(nodes[at]) || nodes[at].text_length < wide_class_members) continue;
    made.runs.resize(nodes.size());
    made.runs[at] = runs_of(nodes[at], regex_pool(slot));
  }
  if (made.runs.empty()) {
    if (any_index) indexes().erase(slot.nodes);
    return;
  }
  indexes().insert_or_assign(slot.nodes, std::move(made));
  any_index = true;
}

const class_index* regex_class_index(const val_regexp_slot& slot) {
  if (!any_index) return nullptr;
  const auto found = indexes().find(slot.nodes);
  return found == indexes().end() ? nullptr : &found->second;
}

bool regex_runs_hold(std::span<const unit_run> runs, char16_t unit) {
  const auto after = std::ranges::upper_bound(runs, unit, {}, &unit_run::first);
  return after != runs.begin() && std::prev(after)->last >= unit;
}

}  // namespace morv
