// The one way into the debugger. `morv` leaves every entry empty; `morv-debug` fills them.
// Whoever calls an entry checks first that it is set.
#pragma once

#include <string_view>

#include "engine/parse/parse.h"

namespace morv {

struct operation_node;
struct script_call;
class completion;

struct debug_hooks {
  // A diagnostic of the parser: a text whose last statement is a function definition. Must not
  // raise. The lines of raised errors go through error_line_shown, which error/ owns.
  void (*print)(std::string_view text);
  // The text of console.log ('L') or console.error ('E').
  void (*console)(char letter, std::string_view text);
  // Runs before every node. Set through eval_watch_nodes.
  void (*before_node)(const operation_node& node);
  // Stands in for eval_run_call, which it calls in its turn.
  completion (*around_call)(const script_call& call);
  // The parameters of the innermost call are on the local stack.
  void (*parameters_bound)(const script_call& call);

  // The host's side. Called once during start-up, after the configuration is read: opens the link
  // to the client's debugger, or leaves it closed. True when it is open.
  bool (*connect)(std::string_view client_address, std::string_view port);
  // While the link is open the host offers it each module before reading the file. True when the
  // debugger delivered content that gave at least one statement, which are then in `statements`.
  bool (*fetch_module)(std::string_view name, unsigned module, statement_list& statements);
  // Closes an open link: at the end of a CGI run after the end message, after a fatal error
  // without it.
  void (*close)(bool end_message);
};

inline constinit debug_hooks debugger{};

}  // namespace morv
