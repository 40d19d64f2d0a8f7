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

// A command of a head and items, sent in parts when its items need more than 32 separate
// texts or the batch limits say so.
class batch_command {
 public:
  batch_command(const connection_ref& connection, command_text head)
      : connection_{connection}, head_{std::move(head)}, batch_{head_} {}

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
    send_write(connection_, batch_);
    batch_ = head_;
    items_ = 0;
  }

 private:
  connection_ref connection_;
  command_text head_;
  command_text batch_;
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

  batch_command batch{connection, command_of(val_text(head))};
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

  std::vector<std::string> members =
      rds_read_list(connection, val_text(key), error::bad_linsert_list_reply).texts;
  std::ranges::sort(members);  // Sorted first, so that finding a member is no walk of the list.
  std::erase_if(
      added, [&](const std::string& value) { return std::ranges::binary_search(members, value); });
  if (added.empty()) return fast_value::of_word(atom_undefined);
  std::ranges::stable_sort(added);

  // Those behind the last member, in front of the first, and between.
  const auto tail =
      members.empty() ? added.begin() : std::ranges::upper_bound(added, members.back());
  const auto head_end =
      members.empty() ? added.begin() : std::ranges::lower_bound(added, members.front());
  if (tail != added.end()) {
    batch_command push{connection, list_command("RPUSH ", val_text(key))};
    for (auto value = tail; value != added.end(); ++value) push.add(data_item(*value));
    push.send();
  }
  if (head_end != added.begin()) {
    batch_command push{connection, list_command("LPUSH ", val_text(key))};
    for (auto value = head_end; value != added.begin();) push.add(data_item(*--value));
    push.send();
  }
  // Each goes in front of the first member greater than it, in ascending order: LINSERT finds
  // the first entry of its pivot's text, which in a sorted list stands behind every entry less
  // than it, whatever texts repeat. No value equals a member, and the values between are inserted
  // from the least, so each lands behind the members and the values that are not greater.
  for (auto value = head_end; value != tail; ++value) {
    command_text command = list_command("LINSERT ", val_text(key));
    command.add_words(" BEFORE ");
    command.add_data(*std::ranges::upper_bound(members, *value));
    command.add_words(" ");
    command.add_data(*value);
    send_write(connection, command);
  }
  return fast_value::of_word(atom_undefined);
}

}  // namespace morv
