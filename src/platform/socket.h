// TCP connections for the debugger link, which only morv-debug holds. Waits are in milliseconds.
#pragma once

#include <cstddef>
#include <string_view>

namespace morv {

inline constexpr int no_socket = -9;

// Connects to the host (a numeric address) at the port; the connection must be made within the
// wait. Gives no_socket when it was refused, timed out or could not be tried.
int socket_connect(std::string_view host, std::string_view port, int wait);

enum class socket_state { ready, not_ready, failed };

// Whether bytes can be read (or sent) within the wait. A peer that hung up is ready to be read.
socket_state socket_wait(int socket, bool for_sending, int wait);

// The number of bytes moved, or -1; 0 from socket_receive means that the peer has hung up.
long socket_send(int socket, std::string_view bytes);
long socket_receive(int socket, char* into, std::size_t count);

void socket_close(int socket);

void sleep_milliseconds(int milliseconds);

}  // namespace morv
