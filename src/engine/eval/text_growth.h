// Building a text on a String that a place holds: `s = s + t`, s = `${s}t` and s = s.concat(t).
// The parts after the first gather apart from it, so nothing that runs meanwhile sees it change.
// When the whole is known, and the place that the assignment will write is its String's only other
// holder, the String grows where it stands; otherwise the whole becomes a new String, as always.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/eval/eval.h"

namespace morv {

class text_growth {
 public:
  // `head` is a String that somebody else holds too, or undefined for none. Its text comes first.
  explicit text_growth(value_word head) : head_{head} {}
  // Gives a growth that began with none its head, before anything is added.
  void start_with(value_word head) { head_ = held{head}; }

  // Where the later parts go. Whoever appends to it checks the length afterwards.
  std::string& tail() { return tail_; }
  // Raises what making a String of the whole would raise when it would be too long, or would be
  // with `more` bytes.
  void check_length(std::size_t more = 0) const;
  // Appends a part, if the whole can hold it.
  void append(std::string_view part) {
    check_length(part.size());
    tail_ += part;
  }
  // Before a part whose text form checks the length part-way (a container): the check must see
  // the whole, so the head's text moves into the tail, and the whole will be a new String.
  void take_in_head();

  // The whole, for `target = ` next: the head grown where it stands when the place that the target
  // names is its only other holder, else a new String. Once only.
  fast_value into(value_word target);

 private:
  held head_;
  std::string tail_;
};

// Whether a String that starts a text may grow: somebody else holds it. (A temporary already grows
// where it stands, since nobody else can see it.)
inline bool text_may_grow(fast_value first) {
  return first.is<tag_string>() && val_reference_count(first.word()) != 0;
}

// The assignment whose value is being evaluated, until an expression takes it. Its target may take
// a text that grows where it stands.
inline constinit const operation_node* eval_assigning = nullptr;

// Makes `node` the assignment for as long as its value is evaluated, and lets it go however that
// ends: the code that holds it may go afterwards (the text of an eval() or of a template part),
// and a later text would read it.
class assigning_scope {
 public:
  explicit assigning_scope(const operation_node& node) noexcept { eval_assigning = &node; }
  assigning_scope(const assigning_scope&) = delete;
  assigning_scope& operator=(const assigning_scope&) = delete;
  ~assigning_scope() { eval_assigning = nullptr; }
};

// Whether `is_value` holds for an expression that gives the value of `expression`: that itself, or
// through parentheses and the conditional operator one that they may choose.
template <class IsValue>
bool eval_may_give(value_word expression, const IsValue& is_value) {
  for (;;) {
    if (is_value(expression)) return true;
    if (val_is_node(expression, op_conditional)) {
      const word_span choices = as_node(expression).operands().subspan(1);
      return std::ranges::any_of(
          choices, [&is_value](value_word choice) { return eval_may_give(choice, is_value); });
    }
    if (!val_is_node(expression, op_sequence) || as_node(expression).count == 0) return false;
    expression = as_node(expression).operands().back();
  }
}

// That assignment, when `is_value` holds for the expression that gives its value; else null. An
// assignment within the value takes its place, so a text that runs script code before it asks may
// not grow. Once only.
template <class IsValue>
const operation_node* eval_take_assignment(IsValue is_value) {
  const operation_node* assignment = std::exchange(eval_assigning, nullptr);
  if (assignment == nullptr || assignment->op != op_assign) return nullptr;
  return eval_may_give(assignment->right(), is_value) ? assignment : nullptr;
}

inline const operation_node* eval_take_assignment(const operation_node& value) {
  return eval_take_assignment([&value](value_word right) {
    return val_is<tag_operation>(right) && &as_node(right) == &value;
  });
}

// A variable that may be assigned; null for a const and for every other kind of target.
[[gnu::always_inline]] inline value_word* writable_variable(value_word target) {
  if (!val_is_identifier(target)) return nullptr;
  var_slot* local = eval_find_local(target);
  if (local == nullptr) return &global_declare(target);
  return local->is_const ? nullptr : &local->value;
}

}  // namespace morv
