// The Redis client library, bound at run time from the path a script names and never linked.
// Two generations of it are in use, whose replies and connection contexts differ in layout; the
// rest of the bridge sees them through the small views below.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace morv {

// The kinds of reply that the library reports. The older generation knows 1 to 6.
enum reply_type : int {
  reply_string = 1,
  reply_array = 2,
  reply_integer = 3,
  reply_nil = 4,
  reply_status = 5,
  reply_error = 6,
  reply_double = 7,
  reply_bool = 8,
  reply_map = 9,
  reply_set = 10,
  reply_big_number = 13,
  reply_verbatim = 14,
};

// What the library hands out; only the views below look inside.
struct redis_reply;
struct redis_context;

int reply_kind(const redis_reply& reply);
long long reply_number(const redis_reply& reply);
double reply_real(const redis_reply& reply);
// Of a string, status, error, double, big number or verbatim reply; its bytes may hold NULs.
std::string_view reply_text(const redis_reply& reply);
// Of an array, map or set reply.
std::span<redis_reply* const> reply_elements(const redis_reply& reply);

// A reply is freed however its reader is left.
struct reply_deleter {
  void operator()(redis_reply* reply) const noexcept;
};
using reply_ptr = std::unique_ptr<redis_reply, reply_deleter>;

// Binds the library from one path, with the blanks around it ignored. The first binding that
// finds all four functions stays for the process; a failure leaves the binding as it was. A
// library with the newer generation's push callback must also have its two functions that make
// and free readers, which every connection's replies are read through. The two functions that send
// commands ahead of their replies are looked up too, but a library may lack them.
void rds_bind_library(std::string_view path);

bool rds_library_bound();

// A context that connected, or null after raising nothing: the caller reports the failure.
struct connect_result {
  redis_context* context;
  bool refused;           // The library made a context but could not connect.
  char error_text[4096];  // Why, when refused.
};
void rds_connect(const char* host, int port, connect_result& result);

void rds_free_context(redis_context* context) noexcept;

// Sends one command: `format` holds only the library's %b and %% directives, and `pieces` gives
// the text and the length for each %b. Null when no reply came.
inline constexpr std::size_t max_command_pieces = 32;
struct text_piece {
  const char* bytes;
  std::size_t length;
};
reply_ptr rds_call_library(redis_context* context, const char* format,
                           std::span<const text_piece> pieces);

// Whether the library can send commands ahead of their replies.
bool rds_can_send_ahead();
// Queues one command, given as rds_call_library takes it, to be sent with the next read. False
// when the library refuses it.
bool rds_send_ahead(redis_context* context, const char* format, std::span<const text_piece> pieces);
// The reply to the oldest command that awaits one; null when none came.
reply_ptr rds_read_reply(redis_context* context);

}  // namespace morv
