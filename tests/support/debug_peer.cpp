/*
 * Plays the debugger's end of the link over a loopback socket. The constructor listens, accept()
 * takes the connection, and payloads then move through read_exact() and send_raw(), which loop
 * until all bytes have passed or throw. A payload travels as its length and then its bytes, and
 * the receiver answers one that is not empty with the same length, so a test must make its calls
 * in the order in which the runtime talks.
 */
#include "support/debug_peer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace morv::test {
namespace {

constexpr int patience_ms = 20000;

bool readable(int socket, int wait_ms) {
  // A hang-up or an error counts as an event too, so the recv that follows is what tells data from
  // a closed link.
  pollfd entry{socket, POLLIN, 0};
  return poll(&entry, 1, wait_ms) == 1;
}

std::string wire_number(char first, std::size_t number) {
  // The first character tells how many digits follow: 12 becomes C12 counted from 'A', and 212
  // counted from '0'.
  const std::string digits = std::to_string(number);
  return static_cast<char>(first + digits.size()) + digits;
}

}  // namespace

std::string number_frame(std::size_t number) { return wire_number('A', number); }

debug_peer::debug_peer() : listener_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)} {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 in the zeroed address lets the system choose a free port, and getsockname reads it back
  // once the socket is bound.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 1) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error{"cannot listen"};
  }
  port_ = ntohs(address.sin_port);
}

debug_peer::~debug_peer() {
  hang_up();
  close(listener_);
}

bool debug_peer::accept(int wait_ms) {
  if (!readable(listener_, wait_ms)) return false;
  link_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  const int on = 1;
  setsockopt(link_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return link_ >= 0;
}

std::string debug_peer::read_exact(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t got = 0; got < count;) {
    if (link_ < 0 || !readable(link_, patience_ms)) throw std::runtime_error{"runtime silent"};
    const ssize_t part = recv(link_, bytes.data() + got, count - got, 0);
    if (part <= 0) throw std::runtime_error{"runtime hung up"};
    got += static_cast<std::size_t>(part);
  }
  return bytes;
}

std::size_t debug_peer::read_number() {
  // 'A' with no digits after it reads as zero, as does B0, the form that number_frame(0) gives.
  const int digits = read_exact(1)[0] - 'A';
  if (digits <= 0) return 0;
  return std::stoul(read_exact(static_cast<std::size_t>(digits)));
}

std::string debug_peer::receive_unanswered() { return read_exact(read_number()); }

std::string debug_peer::receive() {
  const std::string payload = receive_unanswered();
  // An empty payload gets no acknowledgement, and send() waits for none after sending one.
  if (!payload.empty()) send_raw(number_frame(payload.size()));
  return payload;
}

void debug_peer::send(std::string_view payload) {
  send_raw(number_frame(payload.size()) + std::string{payload});
  if (!payload.empty() && read_number() != payload.size()) {
    throw std::runtime_error{"wrong acknowledgement"};
  }
}

void debug_peer::send_raw(std::string_view bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t part = ::send(link_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (part <= 0) throw std::runtime_error{"cannot send"};
    sent += static_cast<std::size_t>(part);
  }
}

bool debug_peer::closed_by_runtime(int wait_ms) {
  char byte;
  // A runtime that closes with bytes of ours unread resets the connection.
  return readable(link_, wait_ms) && recv(link_, &byte, 1, 0) <= 0;
}

void debug_peer::hang_up() {
  if (link_ >= 0) close(link_);
  link_ = -1;
}

void debug_peer::deliver(std::string_view content, std::string_view lists) {
  send(content);
  if (!content.starts_with("&&&&")) send(lists);
}

std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    // A byte missing from the last group counts as zero bits and shows as '=': "a" gives YQ==.
    std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
    if (at + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (at + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[at + 2]);
    text += alphabet[group >> 18];
    text += alphabet[group >> 12 & 63];
    text += at + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
    text += at + 2 < bytes.size() ? alphabet[group & 63] : '=';
  }
  return text;
}

std::string request_body(const std::vector<std::string>& modules, std::string_view top) {
  std::string names;
  // For the module ab and the call f() the body is M111412abP13f(): 1 module, 4 bytes of names,
  // then 3 bytes of call.
  for (const std::string& module : modules) names += wire_number('0', module.size()) + module;
  return "M" + wire_number('0', modules.size()) + wire_number('0', names.size()) + names + "P" +
         wire_number('0', top.size()) + std::string{top};
}

}  // namespace morv::test
