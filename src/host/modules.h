// The modules of a run in load order, their loading, and the TOP call.
#pragma once

#include <string>
#include <vector>

#include "engine/parse/parse.h"

namespace morv {

// A text module is read as source whatever its name says: INCLUDE entries and console files.
enum class module_kind : std::uint8_t { text = 0, source = 1, image = 2 };

struct module_entry {
  std::string name;
  module_kind kind;
};

namespace limit {
// INCLUDE entries and M records together. MainScript follows them.
inline constexpr std::size_t modules = 127;
}  // namespace limit

inline constinit std::vector<module_entry> module_table;

// The top-level statements of every module in load order.
inline constinit statement_list module_statements;

// Checks a name from a request, and gives its kind by its extension. Refusals are parse errors.
module_kind host_check_module_name(std::string& name);

// Loads the modules that are not loaded yet, in table order.
void host_load_modules();

// The TOP text as one call, or undefined when it holds no token. A request's TOP text may
// only call: `restricted` refuses anything that could change state or reach further.
held host_parse_top(std::string text, bool restricted);

}  // namespace morv
