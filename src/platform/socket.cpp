/*
 * Makes TCP connections to numeric addresses and moves bytes over them. socket_connect switches
 * the socket to non-blocking, so that connect returns at once and poll can bound the wait, then
 * hands it back in blocking mode. Sending and receiving may therefore block, and socket_wait tells
 * beforehand whether they would.
 */
#include "platform/socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace morv {
namespace {

bool set_blocking(int socket, bool blocking) {
  const int flags = fcntl(socket, F_GETFL);
  return flags >= 0 &&
         fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// A connection that is refused also ends the wait, so the socket's error decides.
bool connected_within(int socket, int wait) {
  pollfd poll_entry{socket, POLLOUT, 0};
  if (poll(&poll_entry, 1, wait) != 1 || (poll_entry.revents & POLLOUT) == 0) return false;
  // Writable alone does not mean connected: a failed attempt wakes poll too and leaves its reason
  // in SO_ERROR.
  int error = 0;
  socklen_t length = sizeof error;
  return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

int socket_connect(std::string_view host, std::string_view port, int wait) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  // Numeric only, so no name lookup can outlast the wait.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(std::string{host}.c_str(), std::string{port}.c_str(), &hints, &found) != 0) {
    return no_socket;
  }
  int link = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  bool open = link >= 0 && set_blocking(link, false);
  if (open) {
    // EINPROGRESS is the usual answer of a non-blocking connect; the outcome comes later, through
    // connected_within.
    open = connect(link, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS;
  }
  open = open && connected_within(link, wait) && set_blocking(link, true);
  freeaddrinfo(found);
  if (!open) {
    // The socket may exist although a later step failed, so it is closed here.
    if (link >= 0) close(link);
    return no_socket;
  }
  // A step must reach the debugger at once, not when more bytes have gathered.
  const int on = 1;
  setsockopt(link, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return link;
}

socket_state socket_wait(int socket, bool for_sending, int wait) {
  pollfd poll_entry{socket, static_cast<short>(for_sending ? POLLOUT : POLLIN), 0};
  const int ready = poll(&poll_entry, 1, wait);
  // A wait cut short by a signal counts as not ready, so the caller can simply ask again.
  if (ready < 0) return errno == EINTR ? socket_state::not_ready : socket_state::failed;
  if (ready == 0) return socket_state::not_ready;
  // poll reports a descriptor that is not open as an event, so this test must come before the one
  // for ready.
  if ((poll_entry.revents & POLLNVAL) != 0) return socket_state::failed;
  // A hang-up or an error reads as the end, or fails the send.
  if (!for_sending || (poll_entry.revents & POLLOUT) != 0) return socket_state::ready;
  return socket_state::failed;
}

long socket_send(int socket, std::string_view bytes) {
  // Without MSG_NOSIGNAL, sending to a peer that has gone could end the process by SIGPIPE; this
  // way it gives -1.
  return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

long socket_receive(int socket, char* into, std::size_t count) {
  return recv(socket, into, count, 0);
}

void socket_close(int socket) { close(socket); }

void sleep_milliseconds(int milliseconds) {
  // 2500 becomes 2 seconds and 500000000 nanoseconds; nanosleep refuses a nanosecond part of a
  // whole second or more.
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace morv
