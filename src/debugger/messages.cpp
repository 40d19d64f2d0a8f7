// The messages that the runtime sends without waiting for a command, and the hook table.
#include <cstdio>

#include "debugger/debugger.h"
#include "debugger/link.h"
#include "debugger/session.h"
#include "engine/debug_hooks.h"
#include "engine/error/raise.h"
#include "engine/eval/eval.h"
#include "host/config.h"
#include "host/state.h"

namespace morv {
namespace {

constexpr std::size_t console_line_bytes = 12288 - 1;
constexpr std::size_t print_payload_bytes = 12267;

bool connect(std::string_view client_address, std::string_view port) {
  // Only the lists of the configuration name a debugger elsewhere: by default it runs beside us.
  if (!config.clients_given && !client_address.starts_with("127.")) return false;
  if (!dbg_link_connect(client_address, port)) return false;
  session = {};
  eval_watch_nodes(dbg_before_node);
  dbg_install_call_hooks(true);
  return true;
}

void close_link(bool end_message) {
  if (end_message) {
    dbg_end();
  } else {
    dbg_close();
  }
}

// An error that the debugger's own evaluation raised reaches it in the evaluation's reply.
void show_error_line(std::string_view line) noexcept {
  if (!session.evaluating) dbg_print(line);
}

}  // namespace

// Called while an error is raised, so it must not raise itself.
void dbg_print(std::string_view text) noexcept try {
  if (host.console_mode) {
    const std::string line = std::string{text.substr(0, console_line_bytes)} + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  } else if (dbg_link_open()) {
    dbg_send_quietly("D" + std::string{text.substr(0, print_payload_bytes)});
  }
} catch (...) {
  // A diagnostic that cannot be given is left out.
}

void dbg_send_console(char letter, std::string_view text) {
  if (dbg_link_open()) dbg_send_quietly(letter + std::string{text});
}

void dbg_end() {
  dbg_send_quietly("X");
  dbg_close();
}

void dbg_link_closed() {
  eval_watch_nodes(nullptr);
  dbg_install_call_hooks(false);
}

void dbg_install() {
  debugger.print = dbg_print;
  error_line_shown = show_error_line;
  debugger.console = dbg_send_console;
  debugger.connect = connect;
  debugger.fetch_module = dbg_fetch_module;
  debugger.close = close_link;
}

}  // namespace morv
