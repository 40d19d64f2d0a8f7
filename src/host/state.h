// What the host knows of the run, from start-up to exit.
#pragma once

#include <cstdint>
#include <string>

namespace morv {

// What sets the two programs apart, chosen by their mains.
struct host_program {
  // Reads CLIENT and honours the record L.
  bool debugger_link = false;
};

struct host_state {
  host_program program;
  std::string exe_dir;               // Ends with a separator.
  std::string client_text;           // The peer's address as the web server gave it.
  std::uint32_t client_address = 0;  // IPv4, first part in the high byte; 0 when none.
  bool console_mode = false;
  std::string journal_start_time;  // Empty in a console run.
  bool request_refused = false;    // Answers the token record with NG.
  bool fetch_from_debugger = true;
  bool debugger_open = false;
  bool stdout_closed = false;
  bool body_unread = false;  // A web server's request body that nothing has read yet.
};

inline host_state host{};

}  // namespace morv
