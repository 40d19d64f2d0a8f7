#include "debugger/link.h"

#include <charconv>

#include "debugger/session.h"
#include "host/config.h"
#include "platform/socket.h"

namespace morv {
namespace {

constinit int link_socket = no_socket;

// A receive gives up after this many poll cycles, a send after this many attempts.
constexpr int receive_cycles = 2400;
constexpr int send_attempts = 50;
constexpr int idle_pause = 50;
constexpr std::size_t most_digits = 23;

[[noreturn]] void fail() {
  dbg_close();
  throw link_failure{};
}

void receive_exact(char* into, std::size_t count, int wait) {
  std::size_t received = 0;
  for (int cycle = 0; received < count; ++cycle) {
    if (cycle == receive_cycles) fail();
    const socket_state state = socket_wait(link_socket, false, wait);
    if (state == socket_state::failed) fail();
    if (state == socket_state::not_ready) {
      sleep_milliseconds(idle_pause);
      continue;
    }
    const long got = socket_receive(link_socket, into + received, count - received);
    if (got <= 0) fail();
    received += static_cast<std::size_t>(got);
  }
}

void send_all(std::string_view bytes, bool retry) {
  for (int attempt = 0;; ++attempt) {
    if (attempt == (retry ? send_attempts : 1)) fail();
    const socket_state state = socket_wait(link_socket, true, dbg_wait::exchange);
    if (state == socket_state::failed) fail();
    if (state == socket_state::ready) break;
    sleep_milliseconds(idle_pause);
  }
  if (socket_send(link_socket, bytes) != static_cast<long>(bytes.size())) fail();
}

// A number that announces more than 23 digits, or that no frame could carry, is a failure.
std::size_t receive_number(int wait) {
  char letter = 0;
  receive_exact(&letter, 1, wait);
  const int digits = letter - 'A';
  if (digits > static_cast<int>(most_digits)) fail();
  if (digits <= 0) return 0;
  char text[most_digits];
  receive_exact(text, static_cast<std::size_t>(digits), wait);
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text, text + digits, number);
  if (error == std::errc::result_out_of_range) return SIZE_MAX;
  return end == text ? 0 : number;
}

// The bytes of a number frame.
std::string dbg_number_frame(std::size_t number) {
  char digits[24];
  const char* end = std::to_chars(digits, std::end(digits), number).ptr;
  std::string frame(1, static_cast<char>('A' + (end - digits)));
  return frame.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

bool dbg_link_open() { return link_socket != no_socket; }

bool dbg_link_connect(std::string_view host, std::string_view port) {
  link_socket = socket_connect(host, port, dbg_wait::connect);
  if (link_socket == no_socket) config.debug_port.clear();
  return dbg_link_open();
}

void dbg_close() {
  if (!dbg_link_open()) return;
  socket_close(link_socket);
  link_socket = no_socket;
  config.debug_port.clear();
  dbg_link_closed();
}

void dbg_send_frame(std::string_view payload) {
  if (!dbg_link_open()) throw link_failure{};
  send_all(dbg_number_frame(payload.size()).append(payload), true);
  if (!payload.empty() && receive_number(dbg_wait::exchange) != payload.size()) fail();
}

void dbg_send_quietly(std::string_view payload) {
  try {
    dbg_send_frame(payload);
  } catch (const link_failure&) {
  }
}

std::string dbg_recv_frame(int wait, std::size_t longest) {
  if (!dbg_link_open()) throw link_failure{};
  const std::size_t length = receive_number(wait);
  if (length > longest) fail();
  std::string payload(length, '\0');
  receive_exact(payload.data(), length, wait);
  if (length > 0) send_all(dbg_number_frame(length), false);
  return payload;
}

}  // namespace morv
