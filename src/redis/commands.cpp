// redis_command, redis_execute, redis_lremove and redis_linsert: commands that scripts write, and
// the sorted lists.
#include <algorithm>

#include "engine/error/raise.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/builtins.h"
#include "redis/codes.h"
#include "redis/command.h"
#include "redis/keys.h"
#include "redis/replies.h"

namespace morv {
namespace {

constexpr std::size_t spare_elements = 10;
// As much of an error reply as its message shows.
constexpr std::size_t max_error_reply_bytes = 2047;

value_word send_and_convert(const connection_ref& connection, const command_text& command) {
  const reply_ptr reply = rds_send(connection, command);
  return rds_reply_to_value(*reply);
}

command_text command_of(std::string_view text) {
  command_text command;
  command.add_command_text(text);
  return command;
}

// Each of an Array of command texts, which take no binds.
value_word send_command_list(const connection_ref& connection, value_word commands) {
  const std::size_t count = val_elements(commands).size();
  if (count == 0) raise_eval_error(error::empty_command_list);
  held results{val_new_array(count + spare_elements)};
  for (std::size_t index = 0; index < count; ++index) {
    const value_word text = val_elements(commands)[index];
    if (!val_is<tag_string>(text)) raise_eval_error(error::command_list_element);
    if (rds_scan_binds(text, open_quote::left_to_tokenizer).has_placeholders()) {
      raise_eval_error(error::percent_without_binds, "%");
    }
    val_array_push(results, send_and_convert(connection, command_of(val_text(text))));
  }
  return results.hand_back();
}

// One command per bind row, or per bind value.
value_word send_with_binds(const connection_ref& connection, const scanned_binds& scanned,
                           value_word binds) {
  if (!val_is<tag_array>(binds)) raise_eval_error(error::command_binds_not_array);
  const std::size_t count = val_elements(binds).size();
  if (count == 0) raise_eval_error(error::command_binds_empty);
  const bool rows = val_is<tag_array>(val_elements(binds)[0]);
  if (!rows && scanned.highest != 1) raise_eval_error(error::command_value_binds_numbered);
  held results{val_new_array(count + spare_elements)};
  for (std::size_t index = 0; index < count; ++index) {
    const value_word bind = val_elements(binds)[index];
    if (rows) {
      if (!val_is<tag_array>(bind)) raise_eval_error(error::command_row_not_array);
      val_array_push(results, rds_command_with_bind_row(connection, scanned, bind));
    } else {
      if (val_is<tag_array>(bind)) raise_eval_error(error::command_value_bind_array);
      val_array_push(results,
                     send_and_convert(connection, rds_fill_binds_with_value(scanned, bind)));
    }
  }
  return results.hand_back();
}

// A write whose reply is not wanted, but whose failure is.
void send_write(const connection_ref& connection, const command_text& command) {
  const reply_ptr reply = rds_send(connection, command);
  if (reply_kind(*reply) == reply_error) {
    raise_eval_error(error::error_reply, rds_error_reply_text());
  }
}

// A command of a head and items, handed on in parts when its items need more than 32 separate
// texts or the batch limits say so.
template <class Deliver>
class batch_command {
 public:
  batch_command(command_text head, Deliver deliver)
      : head_{std::move(head)}, batch_{head_}, deliver_{std::move(deliver)} {}

  void add(const command_text& item) {
    if (items_ > 0 && batch_.separate_count() + item.separate_count() > max_command_pieces) {
      send();
    }
    batch_.add_words(" ");
    batch_.append(item);
    ++items_;
  }

  std::size_t length() const { return batch_.format_length(); }

  void send() {
    if (items_ == 0) return;
    deliver_(batch_);
    batch_ = head_;
    items_ = 0;
  }

 private:
  command_text head_;
  command_text batch_;
  Deliver deliver_;
  std::size_t items_ = 0;
};

// redis_execute sends its first element alone, then up to this many per command.
constexpr std::size_t execute_batch_elements = 50;
constexpr std::size_t execute_batch_bytes = 2048;
constexpr std::size_t max_list_key_bytes = 3071;
constexpr std::size_t max_list_member_bytes = 65533;

bool is_text_of(value_word value, std::size_t most) {
  return val_is<tag_string>(value) && as_string(value).length > 0 &&
         as_string(value).length <= most;
}

command_text list_command(std::string_view words, std::string_view key) {
  command_text command{words};
  command.add_data(key);
  return command;
}

command_text data_item(std::string_view text) {
  command_text item;
  item.add_data(text);
  return item;
}

// What redis_linsert adds: the elements of an Array, or one text.
std::vector<std::string> texts_to_insert(value_word values) {
  std::vector<std::string> added;
  if (val_is<tag_array>(values)) {
    for (const value_word value : val_elements(values)) {
      if (!is_text_of(value, max_list_member_bytes)) raise_eval_error(error::bad_linsert_argument);
      added.emplace_back(val_text(value));
    }
  } else if (is_text_of(values, max_list_key_bytes)) {
    added.emplace_back(val_text(values));
  } else {
    raise_eval_error(error::bad_linsert_argument);
  }
  return added;
}

// The writes that put new values into a sorted list that holds `members`: those behind the last
// member, in front of the first, and between. Values equal to a member are left out.
std::vector<command_text> sorted_inserts(std::string_view key, std::vector<std::string>& members,
                                         std::vector<std::string> added) {
  std::ranges::sort(members);  // Sorted first, so that finding a member is no walk of the list.
  std::erase_if(
      added, [&](const std::string& value) { return std::ranges::binary_search(members, value); });
  std::vector<command_text> writes;
  if (added.empty()) return writes;
  std::ranges::stable_sort(added);

  const auto tail =
      members.empty() ? added.begin() : std::ranges::upper_bound(added, members.back());
  const auto head_end =
      members.empty() ? added.begin() : std::ranges::lower_bound(added, members.front());
  const auto keep = [&writes](const command_text& command) { writes.push_back(command); };
  if (tail != added.end()) {
    batch_command push{list_command("RPUSH ", key), keep};
    for (auto value = tail; value != added.end(); ++value) push.add(data_item(*value));
    push.send();
  }
  if (head_end != added.begin()) {
    batch_command push{list_command("LPUSH ", key), keep};
    for (auto value = head_end; value != added.begin();) push.add(data_item(*--value));
    push.send();
  }
  // Each goes in front of the first member greater than it, in ascending order: LINSERT finds
  // the first entry of its pivot's text, which in a sorted list stands behind every entry less
  // than it, whatever texts repeat. No value equals a member, and the values between are inserted
  // from the least, so each lands behind the members and the values that are not greater.
  for (auto value = head_end; value != tail; ++value) {
    command_text command = list_command("LINSERT ", key);
    command.add_words(" BEFORE ");
    command.add_data(*std::ranges::upper_bound(members, *value));
    command.add_words(" ");
    command.add_data(*value);
    writes.push_back(std::move(command));
  }
  return writes;
}

// A list watched from before it is read until the writes that depend on it are done: WATCH, then
// MULTI, the writes and EXEC. Left early, by an error, it lets go of the list (DISCARD or UNWATCH)
// so that the connection is as it was; that needs no script code, so the context stays open.
class list_transaction {
 public:
  list_transaction(const connection_ref& connection, std::string_view key)
      : connection_{connection}, context_{rds_context(connection)} {
    const reply_ptr reply = rds_send(connection_, list_command("WATCH ", key));
    if (reply_kind(*reply) == reply_error) {
      refusal_ = reply_text(*reply).substr(0, max_error_reply_bytes);
    } else {
      state_ = state::watching;
    }
  }
  list_transaction(const list_transaction&) = delete;
  ~list_transaction() {
    if (state_ == state::queuing) command_text{"DISCARD"}.send(context_);
    if (state_ == state::watching) command_text{"UNWATCH"}.send(context_);
  }

  // Raises a refused WATCH once the list is read: inside a transaction of the script's own, the
  // read is refused first, as it always has been.
  void check_watched() const {
    if (state_ != state::watching) raise_error_reply(refusal_);
  }

  // Nothing is written.
  void forget() {
    state_ = state::done;
    rds_send(connection_, command_text{"UNWATCH"});
  }

  // False when the list changed after WATCH and the server refused the writes. A write that the
  // sender refuses for its length is raised after the writes before it, as they went alone.
  bool write(std::span<const command_text> writes) {
    send_write(connection_, command_text{"MULTI"});
    state_ = state::queuing;
    const command_text* refused = nullptr;
    for (const command_text& command : writes) {
      if (!command.is_sendable()) {
        refused = &command;
        break;
      }
      send_write(connection_, command);
    }
    state_ = state::done;
    const reply_ptr done = rds_send(connection_, command_text{"EXEC"});
    if (reply_kind(*done) == reply_nil) return false;
    if (reply_kind(*done) == reply_error) raise_error_reply(reply_text(*done));
    for (const redis_reply* reply : reply_elements(*done)) {
      if (reply != nullptr && reply_kind(*reply) == reply_error) {
        raise_error_reply(reply_text(*reply));
      }
    }
    if (refused != nullptr) rds_send(connection_, *refused);
    return true;
  }

 private:
  enum class state { watching, queuing, done };

  [[noreturn]] static void raise_error_reply(std::string_view text) {
    raise_eval_error(error::error_reply, text.substr(0, max_error_reply_bytes));
  }

  connection_ref connection_;
  redis_context* context_;
  state state_ = state::done;
  std::string refusal_;
};

}  // namespace

fast_value js_redis_command(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_command_without_connection);
  const held command{eval_value(node.operand(1))};
  const bool has_binds = node.count == 3;
  if (val_is<tag_array>(command)) {
    if (has_binds) raise_eval_error(error::command_list_with_binds);
    return fast_value::of_word(send_command_list(connection, command));
  }
  const scanned_binds scanned = rds_scan_binds(command);
  if (!has_binds) {
    if (scanned.has_placeholders()) raise_eval_error(error::percent_without_binds, "%");
    return fast_value::of_word(send_and_convert(connection, command_of(scanned.text)));
  }
  if (!scanned.has_placeholders()) raise_eval_error(error::binds_without_placeholder, "%");
  const held binds{eval_value(node.operand(2))};
  return fast_value::of_word(send_with_binds(connection, scanned, binds));
}

fast_value js_redis_execute(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_execute_without_connection);
  const held head{eval_value(node.operand(1))};
  if (!val_is<tag_string>(head)) raise_eval_error(error::execute_head_not_text);
  const held template_text{eval_value(node.operand(2))};
  const scanned_binds scanned = rds_scan_binds(template_text);
  if (!scanned.has_placeholders()) raise_eval_error(error::execute_without_placeholder, "%");
  const held binds{eval_value(node.operand(3))};
  if (!val_is<tag_array>(binds)) raise_eval_error(error::execute_binds_not_array);
  const std::size_t count = val_elements(binds).size();
  if (count == 0) raise_eval_error(error::execute_binds_empty);
  const bool rows = val_is<tag_array>(val_elements(binds)[0]);
  if (!rows && scanned.highest != 1) raise_eval_error(error::execute_value_binds_numbered);

  batch_command batch{command_of(val_text(head)), [&connection](const command_text& command) {
                        send_write(connection, command);
                      }};
  for (std::size_t index = 0; index < count; ++index) {
    const value_word bind = val_elements(binds)[index];
    if (rows && !val_is<tag_array>(bind)) raise_eval_error(error::execute_row_not_array);
    if (!rows && val_is<tag_array>(bind)) raise_eval_error(error::execute_value_bind_array);
    batch.add(rows ? rds_fill_binds(scanned, bind, error::execute_row_too_short)
                   : rds_fill_binds_with_value(scanned, bind));
    if (index % execute_batch_elements == 0 || batch.length() >= execute_batch_bytes) {
      batch.send();
    }
  }
  batch.send();
  return fast_value::of_word(atom_undefined);
}

fast_value js_redis_lremove(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_lremove_without_connection);
  const held key{eval_value(node.operand(1))};
  if (!is_text_of(key, max_list_key_bytes)) raise_eval_error(error::bad_lremove_argument);
  const held values{eval_value(node.operand(2))};
  const auto remove = [&](value_word value) {
    if (!is_text_of(value, max_list_key_bytes)) raise_eval_error(error::bad_lremove_argument);
    command_text command = list_command("LREM ", val_text(key));
    command.add_words(" 1 ");
    command.add_data(val_text(value));
    send_write(connection, command);
  };
  if (val_is<tag_array>(values)) {
    for (std::size_t index = 0; index < val_elements(values).size(); ++index) {
      remove(val_elements(values)[index]);
    }
  } else {
    remove(values);
  }
  return fast_value::of_word(atom_undefined);
}

fast_value js_redis_linsert(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_linsert_without_connection);
  const held key{eval_value(node.operand(1))};
  const held values{eval_value(node.operand(2))};
  if (!is_text_of(key, max_list_key_bytes)) raise_eval_error(error::bad_linsert_argument);
  std::vector<std::string> added = texts_to_insert(values);

  // Other runs may change the list between the read and the writes, so the writes go as one
  // transaction that the server refuses when the list has changed since the read, and the call
  // begins again. Each refusal means that another client's write to the list went through, so
  // the calls that insert into one list at once all end.
  for (;;) {
    list_transaction transaction{connection, val_text(key)};
    std::vector<std::string> members =
        rds_read_list(connection, val_text(key), error::bad_linsert_list_reply).texts;
    transaction.check_watched();
    const std::vector<command_text> writes = sorted_inserts(val_text(key), members, added);
    if (writes.empty()) {
      transaction.forget();
      break;
    }
    if (transaction.write(writes)) break;
  }
  return fast_value::of_word(atom_undefined);
}

}  // namespace morv
