// The one way into the debugger. `morv` leaves every entry empty; `morv-debug` fills them.
#pragma once

#include <string_view>

namespace morv {

struct operation_node;
struct script_call;
class completion;

struct debug_hooks {
  // A diagnostic, such as the line of an error that is being raised. Must not raise.
  void (*print)(std::string_view text);
  // The text of console.log ('L') or console.error ('E').
  void (*console)(char letter, std::string_view text);
  // Runs before every node. Set through eval_watch_nodes.
  void (*before_node)(const operation_node& node);
  // Stands in for eval_run_call, which it calls in its turn.
  completion (*around_call)(const script_call& call);
  // The parameters of the innermost call are on the local stack.
  void (*parameters_bound)(const script_call& call);
};

inline constinit debug_hooks debugger{};

}  // namespace morv
