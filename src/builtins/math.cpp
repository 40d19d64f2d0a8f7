// Math: numbers in, numbers out. Nothing here raises for a value of the wrong kind: it gives NaN.
#include <cmath>

#include "builtins/codes.h"
#include "builtins/random.h"
#include "engine/eval/arithmetic.h"
#include "engine/eval/methods.h"
#include "engine/text/number.h"

namespace morv {
namespace {

value_word js_math_abs(word_span arguments) {
  const value_word x = arguments[0];
  if (val_is<tag_integer>(x)) {
    const std::int32_t value = val_integer(x);
    // The lowest Integer has no positive counterpart and stays as it is.
    return val_new_integer(
        value < 0 ? static_cast<std::int32_t>(0U - static_cast<std::uint32_t>(value)) : value);
  }
  if (val_is<tag_float>(x)) return val_new_float(std::fabs(val_float(x)));
  return atom_nan;
}

// An Integer stays as it is; a Float is rounded and truncated into an Integer.
template <double (*Round)(double)>
value_word js_math_round_with(word_span arguments) {
  const value_word x = arguments[0];
  if (x == atom_null) return val_new_integer(0);
  if (val_is<tag_integer>(x)) return x;
  if (val_is<tag_float>(x)) return val_new_integer(truncate_to_integer(Round(val_float(x))));
  return atom_nan;
}

double round_toward_zero(double x) { return std::trunc(x); }
double round_up(double x) { return std::ceil(x); }
double round_down(double x) { return std::floor(x); }
// Halves go away from zero. The difference x - floor(x) is exact for every double.
double round_half_away(double x) {
  if (x < 0) return -round_half_away(-x);
  const double down = std::floor(x);
  return x - down >= 0.5 ? down + 1 : down;
}

value_word js_math_random(word_span) { return val_new_float(random_unit()); }

value_word js_math_pow(word_span arguments) {
  const value_word base = arguments[0];
  const value_word exponent = arguments[1];
  if (!val_is_number(base) || !val_is_number(exponent)) return atom_nan;
  const double b = val_number(base);
  const double e = val_number(exponent);
  if (e == 0) return val_new_integer(1);
  if (b == 0) return val_new_integer(0);
  if (b < 0 && e < 1.0) return atom_nan;
  const double result = eval_pow_fn(b, e);
  // A negative exponent makes a fraction, so only a power of one or more stays an Integer.
  if (val_is<tag_integer>(base) && val_is<tag_integer>(exponent) && e >= 1.0) {
    return val_new_integer(truncate_to_integer(result));
  }
  return val_new_float(result);
}

// Of equal values the first wins. The result is the winning argument itself.
template <bool (*Better)(double candidate, double best)>
value_word js_math_pick_extreme(word_span arguments) {
  for (const value_word argument : arguments) {
    if (!val_is_number(argument)) return atom_nan;
  }
  value_word best = arguments[0];
  for (const value_word argument : arguments.subspan(1)) {
    if (Better(val_number(argument), val_number(best))) best = argument;
  }
  return best;
}

bool is_smaller(double candidate, double best) { return candidate < best; }
bool is_larger(double candidate, double best) { return candidate > best; }

// Math checks the least count alone, so an exact count refuses more arguments with the same error.
constexpr method_row math_rows[] = {
    {"abs", exactly(1), without_receiver<js_math_abs>},
    {"ceil", exactly(1), without_receiver<js_math_round_with<round_up>>},
    {"floor", exactly(1), without_receiver<js_math_round_with<round_down>>},
    {"trunc", exactly(1), without_receiver<js_math_round_with<round_toward_zero>>},
    {"round", exactly(1), without_receiver<js_math_round_with<round_half_away>>},
    {"random", exactly(0), without_receiver<js_math_random>},
    {"pow", exactly(2), without_receiver<js_math_pow>},
    {"min", at_least(1), without_receiver<js_math_pick_extreme<is_smaller>>},
    {"max", at_least(1), without_receiver<js_math_pick_extreme<is_larger>>},
};

}  // namespace

constexpr method_table math_method_table{math_rows, 8, error::no_such_math_method,
                                         error::math_argument_count, error::math_argument_count};

}  // namespace morv
