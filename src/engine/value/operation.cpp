#include "engine/value/operation.h"

#include <algorithm>

#include "engine/value/counting.h"

namespace morv {
namespace {

struct operation_range {
  operation_index first, last;
};

// The operations before which the debugger can stop: each range runs from its first to its last
// operation, both included.
// clang-format off
constexpr operation_range step_point_list[] = {
    {op_post_increment, op_pre_decrement},
    {op_assign,         op_xor_assign},
    {op_conditional,    op_conditional},
    {op_var,            op_const},
    {op_if,             op_throw},
    {op_break,          op_return},
    {op_call,           op_call},
    {op_open_db,        op_open_db},
    {op_send_to_front,  op_redis_linsert},
};
// clang-format on

constexpr auto step_point_flags = [] {
  std::array<bool, op_last + 1> flags{};
  for (const auto [first, last] : step_point_list) {
    std::fill(&flags[first], &flags[last] + 1, true);
  }
  return flags;
}();

}  // namespace

value_word val_new_operation(operation_index op, word_span operands, source_position position,
                             std::uint8_t origin) {
  val_require_record();
  const area_address storage = operands.size() > 2 ? val_store_words(operands) : 0;
  const value_word word = val_new_record(tag_operation);
  operation_node& node = as_node(word);
  node.op = op;
  node.module_byte = origin | (step_point_flags[op] ? 0 : no_step_bit);
  node.count = static_cast<std::uint8_t>(operands.size());
  node.position = position;
  if (operands.size() <= 2) {
    std::ranges::transform(operands, node.words, val_retain);
  } else {
    node.words[0] = storage;
  }
  if (operands.size() >= operation_node::long_block) {
    node.count = operation_node::long_block;
    node.position = static_cast<std::uint32_t>(operands.size());
  }
  return word;
}

area_address val_store_words(word_span words) {
  const area_address storage = area_alloc(words.size_bytes());
  std::ranges::transform(words, area_ptr<value_word>(storage), val_retain);
  return storage;
}

area_address val_store_call_arguments(word_span expressions) {
  const area_address storage = area_alloc(sizeof(value_word) + expressions.size_bytes());
  value_word* list = area_ptr<value_word>(storage);
  list[0] = static_cast<value_word>(expressions.size());
  std::ranges::transform(expressions, list + 1, val_retain);
  return storage;
}

}  // namespace morv
