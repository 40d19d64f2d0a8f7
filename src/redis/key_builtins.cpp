// redis_get, record_hash, record_map, redis_keys and redis_delete: the built-ins that walk the
// keys of a pattern.
#include <algorithm>

#include "engine/parse/parse.h"
#include "engine/text/ascii.h"
#include "engine/text/number.h"
#include "engine/text/source_scan.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "redis/builtins.h"
#include "redis/codes.h"
#include "redis/keys.h"
#include "redis/replies.h"

namespace morv {
namespace {

constexpr std::size_t spare_elements = 10;
// A DEL command is sent once its keys reach this many bytes.
constexpr std::size_t delete_batch_bytes = 61441;

// The value stored at a key, for redis_get and record_hash (a map refused) or record_map.
value_word stored_value(const redis_reply& reply, error::plain refused, bool map_allowed) {
  switch (reply_kind(reply)) {
    case reply_string:
    case reply_array:
    case reply_integer:
    case reply_nil:
    case reply_status:
    case reply_double: return rds_reply_to_element(reply, refused);
    case reply_map:
      if (map_allowed) return rds_reply_to_hash(reply);
      [[fallthrough]];
    default: raise_eval_error(refused);
  }
}

value_word operand_or(const operation_node& node, std::size_t index, value_word otherwise) {
  return node.count > index ? eval_value(node.operand(index)) : otherwise;
}

// The columns of redis_get: each a part, or 0 for the stored value.
std::vector<std::uint32_t> read_columns(value_word selectors, std::size_t part_count) {
  std::vector<std::uint32_t> columns;
  // Without selectors the rows hold just the stored value. An empty selector Array is different:
  // it gives no columns, so js_redis_get makes an empty row for each key and reads no stored
  // values.
  if (selectors == no_value) return {0};
  if (val_is<tag_array>(selectors)) {
    for (const value_word selector : val_elements(selectors)) {
      columns.push_back(rds_parse_column_index(selector, true, part_count).part);
    }
  } else {
    columns.push_back(rds_parse_column_index(selectors, true, part_count).part);
  }
  return columns;
}

// %# is the column Array, %$ the stored value, %n the text of part n.
std::string prepare_record_map_body(std::string body) {
  std::string out;
  std::size_t done = 0;
  for (const char* found = text_find_unquoted(body.c_str(), '%'); found != nullptr;
       found = text_find_unquoted(found + 1, '%')) {
    const auto at = static_cast<std::size_t>(found - body.c_str());
    out.append(body, done, at - done);
    const char next = at + 1 < body.size() ? body[at + 1] : '\0';
    // done is the first byte of body not yet copied or replaced. Two bytes cover '%' and its mark;
    // a number moves it on to the end of its digits, so "%12" is part 12 and not part 1 followed
    // by a 2.
    done = at + 2;
    if (next == '#') {
      out += "_c__o__l__m_";
    } else if (next == '$') {
      out += "_v__a__l_";
    } else if (is_digit(next)) {
      std::size_t end = at + 1;
      while (end < body.size() && is_digit(body[end])) ++end;
      out += "_c__o__l__m_[";
      out.append(body, at + 1, end - at - 1);
      out += ']';
      done = end;
    } else {
      raise_eval_error(error::bad_record_map_mark);
    }
    // The loop step searches from found + 1, which is then exactly done.
    found = body.c_str() + done - 1;
  }
  out.append(body, done);
  return out;
}

// The DEL commands of redis_delete, sent as they fill.
class delete_batch {
 public:
  explicit delete_batch(const connection_ref& connection) : connection_{connection} {}

  void add(std::string_view key) {
    command_text one;
    one.add_words(" ");
    one.add_data(key);
    // The limits are tested before the key goes in, so a command may pass the byte limit by its
    // last key. With keys of 99 bytes, 615 of them bring the count to 3 + 615 * 100 = 61503, and
    // the 616th sends them first. The piece count includes the new key and so is not exceeded by
    // joining it. The test on keys_ avoids sending a DEL without keys.
    if (keys_ > 0 && (bytes_ >= delete_batch_bytes ||
                      batch_.separate_count() + one.separate_count() > max_command_pieces)) {
      send();
    }
    batch_.append(one);
    bytes_ += 1 + key.size();
    ++keys_;
  }

  void send() {
    // Makes the closing call harmless when no key matched, since a DEL without keys is an error to
    // the server.
    if (keys_ == 0) return;
    const reply_ptr reply = rds_send(connection_, batch_);
    if (reply_kind(*reply) == reply_error) {
      raise_eval_error(error::error_reply, rds_error_reply_text());
    }
    // The batch starts over with the command word, and bytes_ with its 3 letters.
    batch_ = command_text{"DEL"};
    bytes_ = 3;
    keys_ = 0;
  }

 private:
  connection_ref connection_;
  command_text batch_{"DEL"};
  std::size_t bytes_ = 3;
  std::size_t keys_ = 0;
};

// The errors that for_each_plain_key raises, so that redis_keys and redis_delete can share it and
// still report their own. The tables below fill it by position: members of the same type could be
// swapped without the compiler noticing.
struct plain_pattern_errors {
  error::with_text percent_without_binds, binds_without_placeholder;
  error::plain binds_not_array, binds_empty, value_binds_numbered, value_bind_array, row_not_array;
};

constexpr plain_pattern_errors delete_errors{
    error::delete_percent_without_binds, error::delete_binds_without_placeholder,
    error::delete_binds_not_array,       error::delete_binds_empty,
    error::delete_value_binds_numbered,  error::delete_value_bind_array,
    error::delete_row_not_array,
};

constexpr plain_pattern_errors keys_errors{
    error::keys_percent_without_binds, error::keys_binds_without_placeholder,
    error::keys_binds_not_array,       error::keys_binds_empty,
    error::keys_value_binds_numbered,  error::keys_value_bind_array,
    error::keys_row_not_array,
};

// Every full key of a plain pattern, once per bind row or value.
void for_each_plain_key(const operation_node& node, const connection_ref& connection,
                        const plain_pattern_errors& errors,
                        const key_expansion::key_action_with_keys& action) {
  const held pattern{eval_value(node.operand(1))};
  const scanned_binds scanned = rds_scan_binds(pattern);
  // Without a third operand the pattern must have no placeholders, and with one it must have some.
  // The pattern is then walked once as it stands.
  if (node.count < 3) {
    if (scanned.has_placeholders()) raise_eval_error(errors.percent_without_binds, "%");
    key_expansion keys{connection};
    keys.parse_plain(scanned.text);
    keys.enumerate([&](std::span<const text_ref> current) { action(keys, current); });
    return;
  }
  if (!scanned.has_placeholders()) raise_eval_error(errors.binds_without_placeholder, "%");
  const held binds{eval_value(node.operand(2))};
  if (!val_is<tag_array>(binds)) raise_eval_error(errors.binds_not_array);
  const std::size_t count = val_elements(binds).size();
  if (count == 0) raise_eval_error(errors.binds_empty);
  // The first element decides how all are read: as rows, where %n picks from the row, or as single
  // values, where %1 is the one placeholder allowed. The loop checks the others against it, so
  // [[1], 2] raises at the 2, after the keys of the first row have been acted on.
  const bool rows = val_is<tag_array>(val_elements(binds)[0]);
  if (!rows && scanned.highest != 1) raise_eval_error(errors.value_binds_numbered);
  const error::plain refused = rows ? errors.row_not_array : errors.value_bind_array;
  // Made once and used for every bind; the key_expansion, in contrast, is new for each.
  const bound_pattern code{scanned, rows, refused};
  // Script code of the pattern may change the binds while the call runs.
  for (std::size_t index = 0; index < count && index < val_elements(binds).size(); ++index) {
    // Held on its own, since the Array may let go of the element while its keys are walked.
    const held bind{val_elements(binds)[index]};
    if (rows && !val_is<tag_array>(bind)) raise_eval_error(errors.row_not_array);
    if (!rows && val_is<tag_array>(bind)) raise_eval_error(errors.value_bind_array);
    key_expansion keys{connection};
    keys.parse_plain(code, bind);
    keys.enumerate([&](std::span<const text_ref> current) { action(keys, current); });
  }
}

// A stored value that record_hash takes as a key: a text, or an integer's low 32 bits or a
// double in writing. Empty for any other reply.
std::string stored_key(const redis_reply& stored) {
  std::string key;
  switch (reply_kind(stored)) {
    case reply_string: key = reply_text(stored); break;
    case reply_integer:
      // Reduced to 32 bits: 4294967297 is written as "1".
      key = number_text{static_cast<std::int32_t>(reply_number(stored))}.view();
      break;
    case reply_double: {
      char digits[32];
      // snprintf returns the length, which assign takes as the count. %g writes six significant
      // digits, so 0.5 gives "0.5" and 1234567.0 gives "1.23457e+06".
      key.assign(digits, std::snprintf(digits, sizeof digits, "%g", reply_real(stored)));
      break;
    }
    default: break;
  }
  return key;
}

}  // namespace

fast_value js_redis_get(const operation_node& node) {
  const connection_ref connection =
      rds_check_connection(held{eval_value(node.operand(0))}, error::redis_get_without_connection);
  const held pattern{eval_value(node.operand(1))};
  const held selectors{operand_or(node, 2, no_value)};
  key_expansion keys{connection};
  keys.parse_sorted(pattern);
  // Needs the parsed pattern, as the selectors are resolved against its number of parts.
  const std::vector<std::uint32_t> columns = read_columns(selectors, keys.part_count());
  held rows{val_new_array(spare_elements)};
  // Builds one row in the order of the selectors, repeats included: columns {2, 0} give the text
  // of part 2, then the stored value.
  const auto add_row = [&](std::span<const text_ref> current, value_word stored) {
    held row{val_new_array(columns.size())};
    for (const std::uint32_t part : columns) {
      val_array_push(row, part != 0 ? val_new_string(keys.text(current[part])) : stored);
    }
    val_array_push(rows, row);
  };
  // Stored values are fetched only if some column asks for them. Otherwise no_value is passed,
  // which add_row does not use because no column is 0.
  if (std::ranges::find(columns, 0U) != columns.end()) {
    keys.enumerate_stored([&](std::span<const text_ref> current, const redis_reply& stored) {
      add_row(current, held{stored_value(stored, error::bad_get_reply, false)});
    });
  } else {
    keys.enumerate([&](std::span<const text_ref> current) { add_row(current, no_value); });
  }
  return fast_value::of_word(rows.hand_back());
}

fast_value js_record_hash(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::record_hash_without_connection);
  const held pattern{eval_value(node.operand(1))};
  const held key_columns{eval_value(node.operand(2))};
  key_expansion keys{connection};
  keys.parse_sorted(pattern);

  // An Integer n takes part n as key and the stored value as value. An Array [k, v] picks both,
  // with 0 for the stored value: [1, 0] works like 1, [1, 2] pairs two parts, and [0, 2] maps
  // stored values to part 2.
  std::int64_t key_column = 0;
  std::uint32_t value_column = 0;
  bool has_value_column = false;
  if (val_is<tag_integer>(key_columns)) {
    // Taken as it is, without rds_parse_column_index. A negative or too large number is caught by
    // part_text, and so raises only once a key is found.
    key_column = val_integer(key_columns);
  } else if (val_is<tag_array>(key_columns) && val_elements(key_columns).size() == 2) {
    key_column = rds_parse_column_index(val_elements(key_columns)[0], true, keys.part_count()).part;
    value_column =
        rds_parse_column_index(val_elements(key_columns)[1], true, keys.part_count()).part;
    has_value_column = value_column != 0;
  } else {
    raise_eval_error(error::bad_key_columns);
  }

  held hash{val_new_hash(spare_elements)};
  const auto part_text = [&](std::span<const text_ref> current, std::int64_t part) {
    if (part < 0 || static_cast<std::size_t>(part) >= current.size()) {
      raise_eval_error(error::bad_record_hash_data);
    }
    return keys.text(current[part]);
  };
  const auto add_pair = [&](std::string_view key, value_word value) {
    // Covers an empty part as well as a stored value that stored_key cannot write as a key.
    if (key.empty()) raise_eval_error(error::bad_record_hash_data);
    val_pair_append(hash, name_intern(key), value);
  };
  if (!has_value_column) {
    keys.enumerate_stored([&](std::span<const text_ref> current, const redis_reply& stored) {
      const std::string_view key = part_text(current, key_column);
      add_pair(key, held{stored_value(stored, error::bad_record_hash_data, false)});
    });
  } else if (key_column != 0) {
    // Two part columns leave the stored values unread.
    keys.enumerate([&](std::span<const text_ref> current) {
      const std::string_view key = part_text(current, key_column);
      add_pair(key, held{val_new_string(part_text(current, value_column))});
    });
  } else {
    keys.enumerate_stored([&](std::span<const text_ref> current, const redis_reply& stored) {
      add_pair(stored_key(stored), held{val_new_string(part_text(current, value_column))});
    });
  }
  return fast_value::of_word(hash.hand_back());
}

fast_value js_record_map(const operation_node& node) {
  const connection_ref connection =
      rds_check_connection(held{eval_value(node.operand(0))}, error::record_map_without_connection);
  const held pattern{eval_value(node.operand(1))};
  held body{eval_value(node.operand(2))};
  key_expansion keys{connection};
  keys.parse_sorted(pattern);
  if (!val_is<tag_string>(body)) raise_eval_error(error::record_map_body_not_text);
  // Parsed once, before the walk, and run again for each key; a syntax error therefore shows even
  // if no key matches.
  const statement_list code =
      parse_run_time_text(prepare_record_map_body(std::string{val_text(body)}));

  // Declared before the pushes, so that the two variables are inside the scope it guards, also
  // when the body raises.
  const scope_guard hidden_variables;
  local_push(atom("_c__o__l__m_"), atom_undefined);
  // Right after a push local_top is the index of the new variable. It is saved now because later
  // pushes, such as those of the body, move it.
  const std::uint32_t columns_slot = scope.local_top;
  local_push(atom("_v__a__l_"), atom_undefined);
  const std::uint32_t value_slot = scope.local_top;
  keys.enumerate([&](std::span<const text_ref> current) {
    held columns{val_new_array(current.size() + spare_elements)};
    for (const text_ref& part : current) val_array_push(columns, val_new_string(keys.text(part)));
    // Read for every key, whether or not the body uses %$. A map is accepted here, unlike in
    // redis_get and record_hash.
    const reply_ptr reply = keys.get_full_key(current);
    const held stored{stored_value(*reply, error::bad_record_map_reply, true)};
    val_replace(local_stack[columns_slot].value, columns);
    val_replace(local_stack[value_slot].value, stored);
    val_drop_temp(eval_statements(code));
    // Lets go of this key's values before the next key is read.
    val_replace(local_stack[columns_slot].value, atom_undefined);
    val_replace(local_stack[value_slot].value, atom_undefined);
  });
  // The result is the body text that was passed in; what the body evaluates to is dropped.
  return fast_value::of_word(body.hand_back());
}

fast_value js_redis_keys(const operation_node& node) {
  const connection_ref connection =
      rds_check_connection(held{eval_value(node.operand(0))}, error::redis_keys_without_connection);
  held names{val_new_array(spare_elements)};
  // Names come in the order of the walk, bind by bind. A key reached by two binds is listed twice.
  for_each_plain_key(node, connection, keys_errors,
                     [&](const key_expansion& keys, std::span<const text_ref> current) {
                       std::string key;
                       keys.append_full_key(key, current);
                       val_array_push(names, val_new_string(key));
                     });
  return fast_value::of_word(names.hand_back());
}

fast_value js_redis_delete(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_delete_without_connection);
  delete_batch batch{connection};
  for_each_plain_key(node, connection, delete_errors,
                     [&](const key_expansion& keys, std::span<const text_ref> current) {
                       std::string key;
                       keys.append_full_key(key, current);
                       batch.add(key);
                     });
  // Sends what is left below the limits; without it a short run would delete nothing.
  batch.send();
  return fast_value::of_word(atom_undefined);
}

}  // namespace morv
