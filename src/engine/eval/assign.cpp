// =, the compound assignments, ++ and --.
#include <functional>

#include "engine/eval/access.h"
#include "engine/eval/arithmetic.h"
#include "engine/eval/handlers.h"
#include "engine/eval/text_growth.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// The two refusals a compound assignment or a step can give for its target. eval_step also raises
// is_no_place when the old value is no number, so stepping a String reports a bad target.
struct target_errors {
  error::plain is_const;
  error::plain is_no_place;
};

// The way for every target that writable_variable gives no slot for: elements, pairs, consts and
// expressions that are no place.
template <class Change>
[[gnu::noinline]] fast_value update_place(value_word target, when_missing missing,
                                          target_errors errors, Change change) {
  // The target is resolved once and then stored through `place`, so in `a[i++] -= 1` the index
  // steps once.
  value_ptr place = eval_resolve(target, missing);
  if (place.is_const) raise_eval_error(errors.is_const);
  // `change` runs before the kind is checked. For a target that is no place, an old value that
  // `change` cannot use is therefore reported first, and is_no_place only when the change itself
  // succeeds.
  const fast_value changed = change(val_unbox(place.value));
  if (place.kind == value_ptr_kind::none) raise_eval_error(errors.is_no_place);
  // `changed` is a number and needs nothing from the old value, so the hold on that value ends
  // before the store replaces it.
  place.value = {};
  eval_store_ref(place, changed);
  return changed;
}

// Replaces the target's value by the number that `change` makes of it without running script code.
template <class Change>
[[gnu::always_inline]] inline fast_value update(value_word target, when_missing missing,
                                                target_errors errors, Change change) {
  // The pointer is used again after `change`, which is sound only because `change` runs no script
  // code that could move or remove the variable. If `change` raises, the variable keeps its old
  // value.
  value_word* variable = writable_variable(target);
  if (variable == nullptr) return update_place(target, missing, errors, change);
  const fast_value changed = change(val_unbox(*variable));
  val_store(*variable, changed);
  return changed;
}

enum class gives { old_value, new_value };

// Unlike -= and the other arithmetic assignments, a step converts no text: a String "5" is
// refused. A missing element raises while the target is being resolved.
[[gnu::always_inline]] inline fast_value eval_step(const operation_node& node, std::int32_t step,
                                                   gives result, target_errors errors) {
  fast_value before;
  const fast_value after = update(node.left(), when_missing::raise, errors, [&](fast_value old) {
    if (!old.is_number()) raise_eval_error(errors.is_no_place);
    // `before` can outlive the store without a guard, since the check above lets only numbers
    // through and those have no record.
    before = old;
    return eval_add_numbers(old, fast_value::of_integer(step));
  });
  return result == gives::old_value ? before : after;
}

// The right side is evaluated first and reduced to a plain number, so its script code has finished
// before the target is looked up. A missing element reads as undefined, which then fails the
// conversion to a number.
template <arithmetic_fn Operation>
fast_value eval_arith_assign(const operation_node& node) {
  const arithmetic_value operand = eval_to_number(eval_unboxed(node.right()));
  return update(node.left(), when_missing::undefined,
                {error::arithmetic_assign_const, error::arithmetic_assign_target},
                [operand](fast_value old) {
                  return eval_arithmetic<Operation>(eval_to_number(old), operand).result();
                });
}

// Also evaluates the right side first. Both sides must be Integers already: a Float such as 2.0 is
// refused, not converted.
template <class Operation>
fast_value eval_int_assign(const operation_node& node, Operation operation) {
  const std::int32_t operand =
      eval_require_integer(eval_unboxed(node.right()), error::bitwise_assign_operand);
  return update(node.left(), when_missing::undefined,
                {error::bitwise_assign_const, error::bitwise_assign_target}, [=](fast_value old) {
                  const std::int32_t bits =
                      eval_require_integer(old, error::bitwise_assign_old_value);
                  return fast_value::of_integer(operation(bits, operand));
                });
}

// Joins onto the value that the place had when it was found, and stores the String.
value_word join_into(value_ptr& place, fast_value old, fast_value operand) {
  // Looked up afresh, because evaluating the operand may have run script code that replaced the
  // value or removed the place.
  const value_word* now = eval_place_word(place);
  // A count of 2 is the place itself and `place.value`, so nobody else can see the String grow.
  // An operand that is the target is never appended in place: its text would move while it is
  // copied (`s += s`). (The guard in add_into would lift the count, but that is not what keeps it
  // safe.)
  const bool grows_unseen = old.is<tag_string>() && operand != old && now != nullptr &&
                            *now == old.word() && text_grows_unseen(old.word(), 2);
  if (grows_unseen) {
    // The place already holds this very String, so appending to it is the whole assignment and
    // nothing is stored.
    eval_join(old, operand, true);
  } else {
    // The join reads `old` before the assignment lets go of it; `place.value` may be its last
    // holder if the operand's code overwrote the place.
    place.value = held{eval_join(old, operand, false)};
    eval_store_ref(place, fast_value::of_word(place.value));
  }
  // The container is let go while `place.value` still holds the String, so the result survives
  // even if this was the container's last holder.
  place.container = {};
  return place.value.hand_back();
}

// Finishes += once both values are known. If either is a String the result is a String: "a" and 1
// give "a1", 1 and "a" give "1a". Atoms are refused, although a plain + joins two of them.
fast_value add_into(value_ptr& place, fast_value old, fast_value operand) {
  const held_fast kept{operand};
  const auto is_addable = [](fast_value v) { return v.is_number() || v.is<tag_string>(); };
  if (!is_addable(old) || !is_addable(operand)) raise_eval_error(error::add_assign_operand);
  if (old.is_word() || operand.is_word())
    return fast_value::of_word(join_into(place, old, operand));
  place.value = {};
  const fast_value sum = eval_add_numbers(old, operand);
  eval_store_ref(place, sum);
  return sum;
}

// Unlike the other compound assignments, += finds its target before it evaluates the right side.
// In `a[0] += f()` the old value is the one from before f ran, and `place.value` keeps it alive
// meanwhile.
[[gnu::noinline]] fast_value add_to_place(const operation_node& node) {
  value_ptr place = eval_resolve(node.left(), when_missing::undefined);
  // Both refusals come before the right side is evaluated, so its script code does not run for a
  // target that cannot be written.
  if (place.is_const) raise_eval_error(error::add_assign_const);
  if (place.kind == value_ptr_kind::none) raise_eval_error(error::add_assign_target);
  const fast_value old = val_unbox(place.value);
  return add_into(place, old, eval_unboxed(node.right()));
}

// Builds the place by hand from the name. `old` is a number here, so `place.value` can stay empty:
// there is no record to keep alive.
[[gnu::noinline]] fast_value add_word_to_variable(value_word name, fast_value old,
                                                  fast_value operand) {
  value_ptr place{.kind = value_ptr_kind::variable, .key = name, .container = {}, .value = {}};
  return add_into(place, old, operand);
}

[[gnu::noinline]] fast_value assign_to_place(value_word target, fast_value value) {
  // eval_store_target relies on its caller to hold the value, and the value is needed afterwards
  // as the result of the assignment.
  held_fast kept{value};
  eval_store_target(target, value);
  return kept.hand_back();
}

// `value` is already evaluated when the slot is looked up, so no script code runs between finding
// the pointer and writing to it.
[[gnu::always_inline]] inline fast_value store_assigned(value_word target, fast_value value) {
  value_word* variable = writable_variable(target);
  if (variable == nullptr) return assign_to_place(target, value);
  val_store(*variable, value);
  return value;
}

// The whole that `growth` gathered, stored in the target's place.
fast_value store_growth(value_word target, text_growth& growth) {
  // Looked up only after gathering, since the operands may have run script code.
  value_word* variable = writable_variable(target);
  if (variable == nullptr) return eval_store_growth(target, growth);
  const fast_value whole = growth.into(variable);
  val_store(*variable, whole);
  return whole;
}

// x = x + t for a String x that somebody else holds.
[[gnu::noinline]] fast_value assign_growing_chain(value_word target, value_word head,
                                                  word_span rest) {
  text_growth growth;
  // Joins strictly from left to right: with "a" as the head, a rest of 1 and 2 gives "a12", not
  // "a3".
  eval_add_gather(growth, head, rest);
  return store_growth(target, growth);
}

// The value of an assignment that may grow a text, evaluated as eval_fast would evaluate it: the
// parentheses and conditionals that pass it on are walked here, without a frame of their own, and
// the expression that gives it may gather into `growth`.
fast_value growing_value(const operation_node& node, text_growth& growth) {
  // Gives the value, or leaves the text in `growth` and returns an empty value;
  // growth.is_gathering() tells the caller which.
  value_word value = node.right();
  while (val_is_node(value, op_sequence) || val_is_node(value, op_conditional)) {
    const operation_node& passing = as_node(value);
    // An empty sequence has no last operand, and its size less one would wrap. It is left to
    // eval_node below.
    if (passing.count == 0) break;
    eval_enter(passing);
    const word_span operands = passing.operands();
    if (passing.op == op_sequence) {
      for (const value_word operand : operands.first(operands.size() - 1)) {
        // Only the last operand of a sequence is its value. The others run for their effects.
        val_drop_temp(eval_fast(operand));
      }
      value = operands.back();
    } else if (eval_condition(operands[0])) {
      value = operands[1];
    } else if (operands.size() > 2) {
      value = operands[2];
    } else {
      // A failed condition without a third operand gives the empty value, and that is what gets
      // stored.
      return {};
    }
  }
  // A template also carries the String tag, so it must be caught before the next test sends it to
  // eval_fast.
  if (val_is<tag_string>(value) && val_is_template(value)) {
    return eval_template_growing(value, growth);
  }
  if (!val_is<tag_operation>(value)) return eval_fast(value);
  const operation_node& giving = as_node(value);
  if (giving.op == op_add) {
    eval_enter(giving);
    const word_span operands = giving.operands();
    const fast_value first = eval_unboxed(operands[0]);
    // The first operand has been evaluated, so both ways go on from its value. Starting the chain
    // again would run its effects twice.
    if (!eval_add_may_grow(first, operands[0])) return eval_add_from(first, operands);
    eval_add_gather(growth, first.word(), operands.subspan(1));
    return {};
  }
  if (giving.op == op_call && val_is_node(giving.left(), op_member)) {
    eval_enter(giving);
    return eval_method_call_growing(giving, growth);
  }
  return eval_node(giving);
}

[[gnu::noinline]] fast_value assign_text_through(const operation_node& node) {
  text_growth growth;
  const fast_value value = growing_value(node, growth);
  if (!growth.is_gathering()) return store_assigned(node.left(), value);
  return store_growth(node.left(), growth);
}

}  // namespace

// The right side runs before the target's place is found: with i at 0, `a[i] = i = 2` writes to
// a[2].
fast_value eval_op_assign(const operation_node& node) {
  return store_assigned(node.left(), eval_fast(node.right()));
}

// x = x + t comes first, since it may add numbers as often as texts.
fast_value eval_op_assign_text(const operation_node& node) {
  // Only a + directly on the right side is handled here; one inside parentheses or a conditional
  // is found by growing_value.
  if (!val_is_node(node.right(), op_add)) return assign_text_through(node);
  const operation_node& chain = as_node(node.right());
  eval_enter(chain);
  const word_span operands = chain.operands();
  const fast_value first = eval_unboxed(operands[0]);
  if (eval_add_may_grow(first, operands[0])) [[unlikely]]
    return assign_growing_chain(node.left(), first.word(), operands.subspan(1));
  return store_assigned(node.left(), eval_add_from(first, operands));
}

fast_value eval_op_add_assign(const operation_node& node) {
  const value_word* variable = writable_variable(node.left());
  if (variable == nullptr || !val_is_number(*variable)) return add_to_place(node);
  // Read before the right side runs: with x at 1, `x += (x = 5)` stores 6.
  const fast_value old = val_unbox(*variable);
  const fast_value operand = eval_unboxed(node.right());
  if (operand.is_word()) return add_word_to_variable(node.left(), old, operand);
  const fast_value sum = eval_add_numbers(old, operand);
  // The right side may have run script code, so the earlier pointer is not used again and the
  // variable is looked up anew.
  val_store(eval_lookup_variable(node.left()), sum);
  return sum;
}

// Text converts here: with x holding "5", `x -= 2` stores the Integer 3, while "5.0" counts as a
// Float and gives 3.0.
fast_value eval_op_sub_assign(const operation_node& node) {
  return eval_arith_assign<eval_sub_fn>(node);
}
fast_value eval_op_mul_assign(const operation_node& node) {
  return eval_arith_assign<eval_mul_fn>(node);
}
// Two Integers give an Integer: 7 /= 2 stores 3. A zero divisor raises before anything is stored.
fast_value eval_op_div_assign(const operation_node& node) {
  return eval_arith_assign<eval_div_fn>(node);
}
// The result takes the divisor's sign: with x at -7, `x %= 3` stores 2.
fast_value eval_op_mod_assign(const operation_node& node) {
  return eval_arith_assign<eval_mod_fn>(node);
}

// With x at 6, `x &= 3` stores 2, `x |= 3` stores 7 and `x ^= 3` stores 5.
fast_value eval_op_and_assign(const operation_node& node) {
  return eval_int_assign(node, std::bit_and{});
}
fast_value eval_op_or_assign(const operation_node& node) {
  return eval_int_assign(node, std::bit_or{});
}
fast_value eval_op_xor_assign(const operation_node& node) {
  return eval_int_assign(node, std::bit_xor{});
}

// Integers wrap: with x at 2147483647, `x++` gives 2147483647 and stores -2147483648.
fast_value eval_op_post_increment(const operation_node& node) {
  return eval_step(node, 1, gives::old_value,
                   {error::post_increment_const, error::post_increment_target});
}
fast_value eval_op_post_decrement(const operation_node& node) {
  return eval_step(node, -1, gives::old_value,
                   {error::post_decrement_const, error::post_decrement_target});
}
fast_value eval_op_pre_increment(const operation_node& node) {
  return eval_step(node, 1, gives::new_value,
                   {error::pre_increment_const, error::pre_increment_target});
}
fast_value eval_op_pre_decrement(const operation_node& node) {
  return eval_step(node, -1, gives::new_value,
                   {error::pre_decrement_const, error::pre_decrement_target});
}

}  // namespace morv
