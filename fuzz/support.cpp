#include "support.h"

#include "engine/eval/eval.h"
#include "engine/value/areas.h"
#include "engine/value/operation.h"

namespace morv::fuzz {
namespace {

constexpr unsigned node_budget = 200'000;
unsigned nodes_run = 0;

// A loop that never ends is no finding: past the budget every node raises, so the error leaves
// through every catch clause too. openDb is refused, so that no input names a library to load or a
// server to reach.
void count_node(const operation_node& node) {
  if (++nodes_run > node_budget || node.op == op_open_db) {
    raise_eval_error(error::operation_not_allowed);
  }
}

}  // namespace

void start_engine() {
  static const bool started = [] {
    engine_start();
    run_phase = true;
    script_running = true;
    eval_watch_nodes(count_node);
    return true;
  }();
  (void)started;
}

void count_nodes_from_zero() { nodes_run = 0; }

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace morv::fuzz
