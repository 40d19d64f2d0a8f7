#include "regex/class_index.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "regex/pattern.h"

namespace morv {
namespace {

struct class_registry {
  std::unordered_map<const regex_node*, std::vector<unit_run>> by_node;
  // The nodes that were given runs, by the node array they were in, so that the array's next
  // pattern can take them back.
  std::unordered_map<area_address, std::vector<const regex_node*>> by_nodes;
};

// Made on first use, so that a run without a wide class never builds it.
class_registry& registry() {
  static class_registry made;
  return made;
}
constinit bool any_runs = false;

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
  if (slot.is_alternation()) return;
  const std::span<const regex_node> nodes = slot.node_list();
  const bool wide = std::ranges::any_of(nodes, is_wide_class);
  if (!wide && !any_runs) return;
  class_registry& classes = registry();
  last_asked = {};
  // Runs given to nodes of this array's earlier pattern go, as far as they lie within this slot's
  // nodes: storage that moved may have put another pattern's nodes where the others were.
  if (const auto earlier = classes.by_nodes.find(slot.nodes); earlier != classes.by_nodes.end()) {
    const std::less<const regex_node*> before;
    for (const regex_node* node : earlier->second) {
      if (!before(node, nodes.data()) && before(node, nodes.data() + nodes.size())) {
        classes.by_node.erase(node);
      }
    }
    classes.by_nodes.erase(earlier);
  }
  if (!wide) return;
  std::vector<const regex_node*> given;
  for (const regex_node& node : nodes) {
    if (!is_wide_class(node)) continue;
    classes.by_node.insert_or_assign(&node, runs_of(node, regex_pool(slot)));
    given.push_back(&node);
  }
  classes.by_nodes.emplace(slot.nodes, std::move(given));
  any_runs = true;
}

const std::vector<unit_run>* regex_class_runs(const regex_node& node) {
  if (last_asked.node == &node) return last_asked.runs;
  const std::vector<unit_run>* runs = nullptr;
  if (any_runs) {
    const auto found = registry().by_node.find(&node);
    if (found != registry().by_node.end() && !found->second.empty()) runs = &found->second;
  }
  last_asked = {&node, runs};
  return runs;
}

bool regex_runs_hold(std::span<const unit_run> runs, char16_t unit) {
  const auto after = std::ranges::upper_bound(runs, unit, {}, &unit_run::first);
  return after != runs.begin() && std::prev(after)->last >= unit;
}

}  // namespace morv
