// The rules of + - * / % and **, shared by the operators and the compound assignments.
// Numbers come without records.
#pragma once

#include <cmath>

#include "engine/eval/fast_value.h"
#include "engine/text/number.h"
#include "platform/power.h"

namespace morv {

// Integers wrap at 32 bits.
inline fast_value eval_add_numbers(fast_value left, fast_value right) {
  if (left.is_integer() && right.is_integer()) {
    return fast_value::of_integer(
        static_cast<std::int32_t>(std::int64_t{left.integer()} + right.integer()));
  }
  return fast_value::of_float(left.number() + right.number());
}

// A + chain from its first operand's value on: `operands` are all of them.
fast_value eval_add_from(fast_value first, word_span operands);

// The texts of two numbers, Strings or atoms as one String. When the caller knows that `left` is a
// String nobody will look at again, and `right` is another value, it may be extended in place and
// be the result.
value_word eval_join(fast_value left, fast_value right, bool may_extend_left);

// The other operators work on doubles, and give a Float if any operand counted as one.
struct arithmetic_value {
  double number;
  bool is_float;

  fast_value result() const {
    return is_float ? fast_value::of_float(number)
                    : fast_value::of_integer(truncate_to_integer(number));
  }
};

// Drops a temporary.
arithmetic_value eval_text_to_number(value_word word);

[[gnu::always_inline]] inline arithmetic_value eval_to_number(fast_value value) {
  if (value.is_integer()) return {static_cast<double>(value.integer()), false};
  if (value.is_float()) return {value.real(), true};
  return eval_text_to_number(value.word());
}

using arithmetic_fn = double(double a, double b);

inline double eval_sub_fn(double a, double b) { return a - b; }
inline double eval_mul_fn(double a, double b) { return a * b; }
inline double eval_div_fn(double a, double b) {
  if (b == 0) raise_eval_error(error::division_by_zero);
  return a / b;
}
// The result has the sign of b.
inline double eval_mod_fn(double a, double b) { return a - std::floor(a / b) * b; }
// A system without its math library cannot raise to a power, which is as fatal as lacking memory.
inline double eval_pow_fn(double a, double b) {
  const power_function power = power_routine();
  if (power == nullptr) [[unlikely]]
    raise_eval_error(error::out_of_memory);
  return power(a, b);
}

// The same operations on two Integers. Their exact result is what the rule over doubles gives when
// it fits an Integer, and is out of range when that rule's is; a NaN is the lowest int64.
using integer_fn = std::int64_t(std::int64_t a, std::int64_t b);

inline std::int64_t eval_sub_int(std::int64_t a, std::int64_t b) { return a - b; }
inline std::int64_t eval_mul_int(std::int64_t a, std::int64_t b) { return a * b; }
inline std::int64_t eval_div_int(std::int64_t a, std::int64_t b) {
  if (b == 0) raise_eval_error(error::division_by_zero);
  return a / b;
}
inline std::int64_t eval_mod_int(std::int64_t a, std::int64_t b) {
  if (b == 0) return INT64_MIN;
  const std::int64_t rest = a % b;
  return rest != 0 && (rest < 0) != (b < 0) ? rest + b : rest;
}

inline fast_value eval_integer_result(std::int64_t number) {
  const bool fits = number >= INT32_MIN && number <= INT32_MAX;
  return fast_value::of_integer(fits ? static_cast<std::int32_t>(number) : INT32_MIN);
}

template <arithmetic_fn Operation>
arithmetic_value eval_arithmetic(arithmetic_value left, arithmetic_value right) {
  return {Operation(left.number, right.number), left.is_float || right.is_float};
}

// An Integer operand, or the error. Drops a temporary.
[[gnu::always_inline]] inline std::int32_t eval_require_integer(fast_value value,
                                                                error::plain otherwise) {
  if (value.is_integer()) return value.integer();
  val_drop_temp(value);
  raise_eval_error(otherwise);
}

}  // namespace morv
