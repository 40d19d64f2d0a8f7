/*
 * Turns a Redis reply, with whatever is nested in it, into script values. A reply taken as a whole
 * enters through rds_reply_to_value, which answers a status with true and raises for error, big
 * number and verbatim replies. The other convertible kinds go on to rds_reply_to_element, which
 * calls the array and map converters; these call it again for their contents. Each container stays
 * in a `held` until it is complete, so a raise halfway lets the partly filled one go.
 */
#include "redis/replies.h"

#include <utility>

#include "engine/error/stack_check.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "redis/codes.h"

namespace morv {
namespace {

constexpr std::size_t spare_elements = 10;
constexpr std::size_t error_reply_bytes = 2047;

// An integer reply is an Integer when it fits 32 bits, else a Float.
value_word rds_new_number(long long integer) {
  // 2147483647 stays an Integer and 2147483648 becomes a Float. Beyond 2^53 a double cannot hold
  // every whole number, so such a reply may come out rounded.
  if (!std::in_range<std::int32_t>(integer)) return val_new_float(static_cast<double>(integer));
  return val_new_integer(static_cast<std::int32_t>(integer));
}

value_word new_array_of(const redis_reply& reply) {
  // A nested reply comes back here through rds_reply_to_element, so its depth sets how much stack
  // is used.
  check_stack();
  const std::span<redis_reply* const> elements = reply_elements(reply);
  held array{val_new_array(elements.size() + spare_elements)};
  for (const redis_reply* element : elements) {
    val_array_push(array, rds_reply_to_element(*element, error::bad_array_reply_element));
  }
  return array.hand_back();
}

}  // namespace

value_word rds_reply_to_element(const redis_reply& reply, error::plain refused) {
  switch (reply_kind(reply)) {
    case reply_string: return val_new_string(reply_text(reply));
    case reply_array: return new_array_of(reply);
    case reply_integer: return rds_new_number(reply_number(reply));
    case reply_nil: return atom_null;
    case reply_status: return atom_undefined;
    case reply_double: return val_new_float(reply_real(reply));
    case reply_map: return rds_reply_to_hash(reply);
    default: raise_eval_error(refused);
  }
}

value_word rds_reply_to_value(const redis_reply& reply) {
  switch (reply_kind(reply)) {
    case reply_status: return atom_true;
    case reply_error:
      // The text is cut by bytes, so a multibyte character at the limit can be split.
      raise_eval_error(error::error_reply, reply_text(reply).substr(0, error_reply_bytes));
    case reply_big_number: raise_eval_error(error::big_number_reply);
    case reply_verbatim: raise_eval_error(error::verbatim_reply);
    case reply_string:
    case reply_array:
    case reply_integer:
    case reply_nil:
    case reply_double:
    case reply_map: return rds_reply_to_element(reply, error::bad_array_reply_element);
    default: raise_eval_error(error::other_reply, "");
  }
}

value_word rds_reply_to_hash(const redis_reply& reply) {
  check_stack();
  const std::span<redis_reply* const> elements = reply_elements(reply);
  // Keys and values alternate: six elements make three pairs, and an odd count would leave the
  // last key without a value.
  if (elements.size() % 2 != 0) raise_eval_error(error::odd_map_reply);
  held hash{val_new_hash(elements.size() / 2 + spare_elements)};
  for (std::size_t index = 0; index < elements.size(); index += 2) {
    if (reply_kind(*elements[index]) != reply_string) raise_eval_error(error::bad_map_reply_key);
    const value_word key = name_intern(reply_text(*elements[index]));
    val_pair_append(hash, key,
                    rds_reply_to_element(*elements[index + 1], error::bad_map_reply_value));
  }
  return hash.hand_back();
}

}  // namespace morv
