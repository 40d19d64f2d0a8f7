// redis_command, redis_execute, redis_lremove and redis_linsert: commands that scripts write, and
// the sorted lists.
#include <algorithm>

#include "engine/error/raise.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/builtins.h"
#include "redis/codes.h"
#include "redis/command.h"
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
    if (rds_scan_binds(text).has_placeholders()) {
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

}  // namespace morv
