// The link to the debugger: one TCP connection from the runtime to the client's machine, carrying
// frames both ways. A frame is a number frame of its payload's length, then the payload; a number
// frame is the letter 'A' + D, then D decimal digits. The receiver of a payload answers with a
// number frame of its length; an empty payload gets no answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morv {

// A failed exchange. The link is closed by then; whoever waits for the debugger catches this.
struct link_failure {};

namespace dbg_wait {
inline constexpr int exchange = 10000;     // per poll cycle, while sending and for a module
inline constexpr int stopped = 7'200'000;  // per poll cycle, while stopped at a breakpoint
inline constexpr int connect = 200;
}  // namespace dbg_wait

// The longest payload the runtime takes: a module image of the largest kind, in base64.
inline constexpr std::size_t largest_frame = std::size_t{96} << 20;

bool dbg_link_open();

// Opens the link or leaves it closed.
bool dbg_link_connect(std::string_view host, std::string_view port);

// Closes an open link; the port is forgotten, so that nothing tries it again.
void dbg_close();

// Sends one frame and waits for its answer. Throws link_failure.
void dbg_send_frame(std::string_view payload);

// As dbg_send_frame, but a failure only closes the link: for messages that nobody waits for.
void dbg_send_quietly(std::string_view payload);

// Reads one frame and answers it. Throws link_failure, also for a payload longer than `longest`.
std::string dbg_recv_frame(int wait, std::size_t longest = largest_frame);

}  // namespace morv
