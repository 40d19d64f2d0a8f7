// Connections to Redis servers: the Connection values that openDb makes, and the table of the open
// ones, which the host empties at the end of a run.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/error/error_kind.h"
#include "engine/value/records.h"

namespace morv {

struct redis_context;

// The storage of a Connection value. It is never freed, so a value that outlives closeDb still
// finds it, with the context cleared.
struct val_connection_slot {
  record_header header;
  std::uint8_t zero[7];
  std::uint8_t context[8];  // The client library's context, or zero once closed.
  char separator;           // Joins the parts of a full key.
  char reference_mark;      // Marks the $n references of list parts.
  std::uint8_t zero_after[6];
};
static_assert(sizeof(val_connection_slot) == 24 && offsetof(val_connection_slot, context) == 8 &&
              sizeof(val_connection_slot::context) == sizeof(void*) &&
              offsetof(val_connection_slot, separator) == 16);

inline constexpr std::size_t max_connections = 16;

// The COMMAND texts, sent on every new connection. They must outlive the run.
void rds_set_connect_commands(std::span<const std::string> commands);

void rds_close_all_connections() noexcept;

// A Connection argument of a built-in, and the error that refuses it: given anything else, or
// once closed. The context is looked up again before every command, since script code run in
// between may have closed it.
struct connection_ref {
  area_address slot;
  error::plain refused;
};

connection_ref rds_check_connection(value_word argument, error::plain refused);

// Raises the refusal when the connection has been closed.
redis_context* rds_context(const connection_ref& connection);

char rds_key_separator(const connection_ref& connection);
char rds_reference_mark(const connection_ref& connection);

}  // namespace morv
