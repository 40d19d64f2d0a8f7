/*
 * Opens and closes Redis connections for scripts and keeps the open ones in a table of fixed size.
 * js_open_db splits the connection text, binds the client library on first use, connects, lists
 * the new slot and sends the connect commands. A null context in a slot means closed: js_close_db
 * and rds_close_all_connections clear it, and rds_context raises on it. The table's count must
 * match its filled entries, so entry and count change together.
 */
#include "redis/connections.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/eval/eval.h"
#include "engine/value/strings.h"
#include "redis/builtins.h"
#include "redis/client.h"
#include "redis/codes.h"
#include "redis/command.h"

namespace morv {
namespace {

constexpr std::size_t host_bytes = 127;
constexpr std::size_t library_text_bytes = 511;

struct connection_table {
  std::array<area_address, max_connections> entries{};  // 0 for an empty entry.
  int count = 0;
};

constinit connection_table connections{};
// A view of the caller's strings, not a copy.
constinit std::span<const std::string> connect_commands{};

val_connection_slot& slot_at(area_address slot) { return *area_ptr<val_connection_slot>(slot); }

// The context is kept as plain bytes in the slot, so it is copied out and in with memcpy rather
// than read through a cast pointer.
redis_context* slot_context(area_address slot) {
  redis_context* context;
  std::memcpy(&context, slot_at(slot).context, sizeof slot_at(slot).context);
  return context;
}

void set_slot_context(area_address slot, redis_context* context) {
  std::memcpy(slot_at(slot).context, &context, sizeof slot_at(slot).context);
}

// Empties the entry of this slot, if it has one.
void unlist(area_address slot) {
  for (area_address& entry : connections.entries) {
    if (entry != slot) continue;
    entry = 0;
    --connections.count;
    return;
  }
}

struct server_address {
  char host[host_bytes + 1];
  int port;
};

// scheme "://" host "/" port
server_address split_connection_text(std::string_view text) {
  const std::size_t scheme_end = text.find("://");
  if (scheme_end == std::string_view::npos) {
    raise_eval_error(error::connection_text_without_scheme);
  }
  text.remove_prefix(scheme_end + 3);
  const std::size_t host_end = text.find('/');
  if (host_end == std::string_view::npos) raise_eval_error(error::connection_text_without_port);
  // The client library reads the host up to a NUL, and so would connect to another one.
  if (text.substr(0, host_end).find('\0') != std::string_view::npos) {
    raise_eval_error(error::connection_text_without_port);
  }
  server_address address{};
  // copy() returns how many bytes it wrote, at most 127, so the NUL lands inside the array: at
  // index 9 for "localhost". A longer host is cut.
  address.host[text.substr(0, host_end).copy(address.host, host_bytes)] = '\0';
  const std::string port{text.substr(host_end + 1)};
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good port.
  errno = 0;
  const long port_number = std::strtol(port.c_str(), &end, 10);
  // The end must be that of the whole string: "6379x" stops at the 'x', and a NUL inside the text
  // stops it early too. Both are refused.
  if (end != port.c_str() + port.size() || errno == ERANGE || port_number < INT32_MIN ||
      port_number > INT32_MAX) {
    raise_eval_error(error::bad_connection_port);
  }
  address.port = static_cast<int>(port_number);
  return address;
}

void bind_library(std::string_view text) {
  text = text.substr(0, library_text_bytes);
  // A path is opened up to a NUL, which would load another file than the one named.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    raise_eval_error(error::library_not_loaded, text.substr(0, nul));
  }
  // Text with a ';' names two libraries, bound in order: "a;b" binds "a", then "b". The split is
  // at the first ';', so a later one stays in the second name.
  const std::size_t cut = text.find(';');
  rds_bind_library(text.substr(0, cut));
  if (cut != std::string_view::npos) rds_bind_library(text.substr(cut + 1));
}

// Only the first word of a COMMAND text may show in a message: the rest may be a password.
std::string_view first_word(std::string_view text) {
  // For a text that is empty or all blanks the search gives npos; min turns that into the size,
  // and the result is an empty word.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text.substr(0, text.find(' '));
}

void send_connect_commands(const connection_ref& connection) {
  for (const std::string& text : connect_commands) {
    command_text command;
    command.add_command_text(text);
    // The replies are not read: a refused AUTH shows in the script's first command.
    rds_send(connection, command, first_word(text));
  }
}

}  // namespace

void rds_set_connect_commands(std::span<const std::string> commands) {
  connect_commands = commands;
}

void rds_close_all_connections() noexcept {
  for (area_address& entry : connections.entries) {
    if (connections.count <= 0) break;
    if (entry == 0) continue;
    rds_free_context(slot_context(entry));
    // Connection values may outlive this call, and the null context is what makes rds_context
    // refuse them afterwards.
    set_slot_context(entry, nullptr);
    entry = 0;
    --connections.count;
  }
}

connection_ref rds_check_connection(value_word argument, error::plain refused) {
  if (!val_is<tag_db_connection>(argument)) raise_eval_error(refused);
  const connection_ref connection{val_payload(argument), refused};
  // Called for its check alone: it raises the refusal if the connection is already closed.
  rds_context(connection);
  return connection;
}

redis_context* rds_context(const connection_ref& connection) {
  redis_context* context = slot_context(connection.slot);
  if (context == nullptr) raise_eval_error(connection.refused);
  return context;
}

char rds_key_separator(const connection_ref& connection) {
  return slot_at(connection.slot).separator;
}

char rds_reference_mark(const connection_ref& connection) {
  return slot_at(connection.slot).reference_mark;
}

fast_value js_open_db(const operation_node& node) {
  if (connections.count >= static_cast<int>(max_connections)) {
    raise_eval_error(error::too_many_connections);
  }
  const held library{eval_value(node.operand(1))};
  if (!val_is<tag_string>(library)) raise_eval_error(error::bad_library_argument);
  const held text{eval_value(node.operand(2))};
  if (!val_is<tag_string>(text)) raise_eval_error(error::bad_connection_argument);
  const server_address address = split_connection_text(val_text(text));
  // Comes after the connection text is split, so a malformed text raises before a library is
  // loaded. Once one is bound, the library operand must still be a String but is otherwise
  // ignored.
  if (!rds_library_bound()) bind_library(val_text(library));

  // Made before connecting, so that nothing can fail between connecting and listing.
  const area_address slot = area_alloc(sizeof(val_connection_slot));
  slot_at(slot) = {.header = tag_db_connection,
                   .zero = {},
                   .context = {},
                   .separator = ':',
                   .reference_mark = '$',
                   .zero_after = {}};
  static connect_result result;
  rds_connect(address.host, address.port, result);
  if (result.context == nullptr) {
    // No Connection value refers to the slot yet, so on both failure paths it can be given back.
    area_free(slot);
    raise_eval_error(error::connect_failed);
  }
  if (result.refused) {
    // A refusal comes with a context of its own, which has to be freed as well.
    rds_free_context(result.context);
    area_free(slot);
    raise_eval_error(error::connect_refused, result.error_text);
  }
  set_slot_context(slot, result.context);
  *std::find(connections.entries.begin(), connections.entries.end(), 0U) = slot;
  ++connections.count;

  const value_word connection = val_word(tag_db_connection, slot);
  // Sent after listing: should a send raise, the connection is in the table and
  // rds_close_all_connections still closes it.
  send_connect_commands({slot, error::close_without_connection});
  return fast_value::of_word(connection);
}

fast_value js_close_db(const operation_node& node) {
  const held connection{eval_value(node.operand(0))};
  if (!val_is<tag_db_connection>(connection)) raise_eval_error(error::close_without_connection);
  const area_address slot = val_payload(connection);
  redis_context* context = slot_context(slot);
  if (context == nullptr) raise_eval_error(error::close_without_connection);
  // Cleared before the context is freed, so the slot does not hold a dangling pointer. A second
  // close of the same value then finds null and raises.
  set_slot_context(slot, nullptr);
  rds_free_context(context);
  unlist(slot);
  return fast_value::of_word(atom_undefined);
}

}  // namespace morv
