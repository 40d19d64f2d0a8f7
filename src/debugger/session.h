// What the debugger link knows of the run: the calls in progress, the step state and the lists of
// breakpoints, conditions and trace points that the debugger set for each module.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/parse/parse.h"
#include "engine/value/word.h"

namespace morv {

struct operation_node;

// One active script call. Record 0 is the main level.
struct call_record {
  unsigned module = 0;
  int line = 0;
  int column = 0;
  std::string function;  // The name it was called through; empty for none.
  // The caller's scope when this call made the next one. The innermost call's is the live scope.
  std::uint32_t local_top = 0;
  std::uint32_t frame_base = 1;
};

struct trace_point {
  int line;
  std::string name;
};

struct condition {
  int line;  // 0 for one that did not parse: it never matches.
  statement_list statements;
};

struct module_lists {
  std::vector<int> breakpoints;
  std::vector<trace_point> traces;
  std::vector<condition> conditions;
};

struct dbg_session {
  bool step_mode = false;
  bool step_into = false;
  bool step_out = false;
  bool continuing = false;
  bool evaluating = false;
  value_word step_out_target = no_value;
  value_word current_function = no_value;
  std::vector<call_record> calls{1};
  std::array<module_lists, 256> lists{};
};

inline dbg_session session{};

// Marks the session as evaluating for the debugger, for as long as it lives.
class evaluating {
 public:
  evaluating() : was_{std::exchange(session.evaluating, true)} {}
  evaluating(const evaluating&) = delete;
  ~evaluating() { session.evaluating = was_; }

 private:
  bool was_;
};

// lists.cpp
// The module's number, or none. Both '/' and '\' separate the parts of a name.
std::optional<unsigned> dbg_find_module(std::string_view name);
std::vector<int> dbg_parse_breakpoint_lines(std::string_view text);
std::vector<trace_point> dbg_parse_trace_points(std::string_view text);
std::vector<condition> dbg_parse_cond_breakpoints(std::string_view text, unsigned module);
// The lists of a module as a delivery or a command gives them.
void dbg_set_module_lists(unsigned module, std::string_view text);
// The trace name of a function, when the debugger traces it: a copy, since the debugger may replace
// the list before the call that asked returns.
std::optional<std::string> dbg_find_trace_point(value_word function);

// stops.cpp
// Runs before every node while the link is open.
void dbg_before_node(const operation_node& node);

// messages.cpp
void dbg_print(std::string_view text) noexcept;
void dbg_send_console(char letter, std::string_view text);
// Sends the end message and closes the link.
void dbg_end();
// The debugger's own watch on the run ends with the link.
void dbg_link_closed();

// delivery.cpp
bool dbg_fetch_module(std::string_view name, unsigned module, statement_list& statements);

// calls.cpp
void dbg_install_call_hooks(bool on);

}  // namespace morv
