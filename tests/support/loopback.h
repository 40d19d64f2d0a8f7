// Ports and connections on the loopback interface, for the servers the tests start.
#pragma once

namespace morv::test {

// A port that nobody listened on a moment ago.
int free_port();

// A connected socket, or -1 when nothing listens on the port.
int connect_to(int port);

// Waits up to five seconds for a server to listen on the port; false when none does.
bool wait_for_listener(int port);

}  // namespace morv::test
