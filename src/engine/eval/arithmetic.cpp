#include "engine/eval/arithmetic.h"

#include <functional>

#include "engine/eval/handlers.h"
#include "engine/eval/text_growth.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// `digits` lends the room for a number's text.
std::string_view joined_text(fast_value value, number_text& digits) {
  if (value.is_integer()) return digits.write(value.integer());
  if (value.is_float()) return digits.write(value.real());
  return value.is<tag_string>() ? val_text(value.word()) : name_text(value.word());
}

bool has_text(fast_value value) { return value.is_number() || value.is<tag_string, tag_atom>(); }

bool can_join(fast_value left, fast_value right) {
  if (left.is<tag_string>() || right.is<tag_string>()) return has_text(left) && has_text(right);
  return left.is<tag_atom>() && right.is<tag_atom>();
}

// Finishes a + chain from the first pair that is not two numbers.
[[gnu::noinline]] fast_value eval_add_values(fast_value left, fast_value right, word_span rest) {
  held_fast sum{left};
  held_fast next{right};
  for (;; rest = rest.subspan(1)) {
    if (!can_join(*sum, *next)) raise_eval_error(error::add_operand);
    // A count of 1 is the guard `sum` alone, so nobody can see the String grow where it stands.
    // An operand that is the same String is never appended in place: its text would move while
    // it is copied. (The guard `next` would lift the count, but that is not what keeps it safe.)
    const bool is_ours_alone =
        sum->is<tag_string>() && *next != *sum && text_grows_unseen(sum->word(), 1);
    sum.reset(fast_value::of_word(eval_join(*sum, *next, is_ours_alone)));
    if (rest.empty()) return sum.hand_back();
    next.reset(eval_unboxed(rest.front()));
  }
}

[[gnu::noinline]] fast_value add_to_word(value_word left, word_span rest) {
  held kept{left};
  const fast_value right = eval_unboxed(rest.front());
  return eval_add_values(fast_value::of_word(kept.hand_back()), right, rest.subspan(1));
}

template <arithmetic_fn Operation>
fast_value eval_arith_chain_from(fast_value first, word_span rest) {
  arithmetic_value value = eval_to_number(first);
  for (const value_word operand : rest) {
    value = eval_arithmetic<Operation>(value, eval_to_number(eval_unboxed(operand)));
  }
  return value.result();
}

// Two Integers, the common case, skip the doubles.
template <arithmetic_fn Operation, integer_fn IntegerOperation>
fast_value eval_arith_chain(const operation_node& node) {
  const word_span operands = node.operands();
  const fast_value first = eval_unboxed(operands[0]);
  if (first.is_integer() && operands.size() == 2) {
    const fast_value second = eval_unboxed(operands[1]);
    if (second.is_integer()) {
      return eval_integer_result(IntegerOperation(first.integer(), second.integer()));
    }
    return eval_arithmetic<Operation>(eval_to_number(first), eval_to_number(second)).result();
  }
  return eval_arith_chain_from<Operation>(first, operands.subspan(1));
}

template <class Operation>
fast_value eval_int_binary(const operation_node& node, Operation operation) {
  const word_span operands = node.operands();
  std::int32_t bits = eval_require_integer(eval_unboxed(operands[0]), error::bitwise_first_operand);
  for (const value_word operand : operands.subspan(1)) {
    bits =
        operation(bits, eval_require_integer(eval_unboxed(operand), error::bitwise_later_operand));
  }
  return fast_value::of_integer(bits);
}

template <class Operation>
fast_value eval_int_shift(const operation_node& node, Operation operation) {
  const std::int32_t bits = eval_require_integer(eval_unboxed(node.left()), error::shift_operand);
  const std::int32_t count = eval_require_integer(eval_unboxed(node.right()), error::shift_count);
  if (count < 0) raise_eval_error(error::negative_shift_count);
  return fast_value::of_integer(operation(bits, count));
}

}  // namespace

[[gnu::noinline]] value_word eval_join(fast_value left, fast_value right, bool may_extend_left) {
  number_text left_digits;
  number_text right_digits;
  const std::string_view tail = joined_text(right, right_digits);
  if (!may_extend_left) return val_new_string(joined_text(left, left_digits), tail);
  val_string_append(left.word(), tail);
  return left.word();
}

arithmetic_value eval_text_to_number(value_word word) {
  const held kept{word};
  if (!val_is<tag_string>(word)) raise_eval_error(error::value_is_not_a_number);
  const std::string_view text = val_text(word);
  const std::optional<double> number = text_to_real(text);
  if (!number) raise_eval_error(error::text_is_not_a_number);
  return {*number, text.find('.') != std::string_view::npos};
}

fast_value eval_op_add(const operation_node& node) {
  const word_span operands = node.operands();
  fast_value sum = eval_unboxed(operands[0]);
  if (sum.is_word()) return add_to_word(sum.word(), operands.subspan(1));
  for (std::size_t index = 1; index < operands.size(); ++index) {
    const fast_value next = eval_unboxed(operands[index]);
    if (next.is_word()) return eval_add_values(sum, next, operands.subspan(index + 1));
    sum = eval_add_numbers(sum, next);
  }
  return sum;
}

fast_value eval_op_sub(const operation_node& node) {
  return eval_arith_chain<eval_sub_fn, eval_sub_int>(node);
}
fast_value eval_op_mul(const operation_node& node) {
  return eval_arith_chain<eval_mul_fn, eval_mul_int>(node);
}
fast_value eval_op_div(const operation_node& node) {
  return eval_arith_chain<eval_div_fn, eval_div_int>(node);
}
fast_value eval_op_mod(const operation_node& node) {
  return eval_arith_chain<eval_mod_fn, eval_mod_int>(node);
}
fast_value eval_op_pow(const operation_node& node) {
  return eval_arith_chain_from<eval_pow_fn>(eval_unboxed(node.left()), node.operands().subspan(1));
}

fast_value eval_op_bit_and(const operation_node& node) {
  return eval_int_binary(node, std::bit_and{});
}
fast_value eval_op_bit_or(const operation_node& node) {
  return eval_int_binary(node, std::bit_or{});
}
fast_value eval_op_bit_xor(const operation_node& node) {
  return eval_int_binary(node, std::bit_xor{});
}
fast_value eval_op_bit_not(const operation_node& node) {
  return fast_value::of_integer(
      ~eval_require_integer(eval_unboxed(node.left()), error::bit_not_operand));
}

fast_value eval_op_shl(const operation_node& node) {
  return eval_int_shift(node, [](std::int32_t bits, int count) { return bits << (count % 32); });
}
fast_value eval_op_shr(const operation_node& node) {
  return eval_int_shift(node, [](std::int32_t bits, int count) { return bits >> (count % 32); });
}
// A count of 32 shifts everything out; only a count of 0 leaves the value alone.
fast_value eval_op_ushr(const operation_node& node) {
  return eval_int_shift(node, [](std::int32_t bits, int count) {
    if (count == 0) return bits;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) >> 1 >> ((count - 1) % 32));
  });
}

// The rest of a + chain for the assignments that may grow a text.

namespace {

// Out of eval_add_gather, whose frame stays on the stack while every later operand is evaluated: a
// number's room there would let a recursion through the chain run out of stack sooner.
[[gnu::noinline]] void append_operand(text_growth& growth, fast_value operand) {
  if (!has_text(operand)) raise_eval_error(error::add_operand);
  number_text digits;
  growth.append(joined_text(operand, digits));
}

}  // namespace

void eval_add_gather(text_growth& growth, value_word head, word_span rest) {
  growth.start(head);
  for (const value_word operand : rest) append_operand(growth, *held_fast{eval_unboxed(operand)});
}

// The loop of eval_op_add once more: with one inline body for both, the compiler keeps fewer values
// in registers across eval_op_add's calls, which costs Float arithmetic 0.4 % of its instructions.
fast_value eval_add_from(fast_value first, word_span operands) {
  fast_value sum = first;
  if (sum.is_word()) return add_to_word(sum.word(), operands.subspan(1));
  for (std::size_t index = 1; index < operands.size(); ++index) {
    const fast_value next = eval_unboxed(operands[index]);
    if (next.is_word()) return eval_add_values(sum, next, operands.subspan(index + 1));
    sum = eval_add_numbers(sum, next);
  }
  return sum;
}

}  // namespace morv
