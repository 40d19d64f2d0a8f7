// The records of a request body.
//
//   T count                               reserved, no effect
//   M count length (length path)...       modules to load, below the module directory
//   P token                               the TOP text, the call to run
//   E token                               read like P, and not used
//   Q token token                         the session token
//   l token                               a journal file name
//   S count length (name text)...         String globals
//   I count length (name integer)...      Integer globals
//   D count length (name length text)...  Float globals
//   A count length object...              Arrays, keyed arrays and Hashes
//   L                                     modules come from their files (morv-debug)
//   newline                               skipped
#pragma once

#include <string>
#include <string_view>

namespace morv {

struct request_state {
  std::string top_text;
  bool has_top = false;
};
inline request_state request{};

// Walks the body. The first variable record loads every module named so far.
void cgi_parse_request(std::string_view bytes);

// "name=value;..." bound as String globals. An item ends at its ';': text after the last one is
// no item.
void cgi_bind_argument_list(std::string_view list);

}  // namespace morv
