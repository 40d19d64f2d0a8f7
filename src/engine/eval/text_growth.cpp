#include "engine/eval/text_growth.h"

#include "engine/value/arrays.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"

namespace morv {

void text_growth::check_length(std::size_t more) const {
  const std::size_t head_bytes = head_ != atom_undefined ? as_string(head_).length : 0;
  if (head_bytes + tail_.size() + more > limit::string_bytes) {
    raise_eval_error(error::out_of_memory);
  }
}

void text_growth::take_in_head() {
  if (head_ == atom_undefined) return;
  tail_.insert(0, val_text(head_));
  head_ = {};
}

namespace {

// A variable's value, a number or a String literal, found without creating or running anything;
// else no_value.
value_word peek_value(value_word expression) {
  if (!val_is_identifier(expression)) {
    return val_is<tag_integer, tag_string>(expression) && !val_is_template(expression) ? expression
                                                                                       : no_value;
  }
  if (const var_slot* local = eval_find_local(expression)) return local->value;
  return global_table[expression].global;
}

// Where an assignment to `target` will write, when that can be found without running script code,
// creating anything or raising; else null. The assignment finds the same place.
const value_word* peek_place(value_word target) {
  if (val_is_identifier(target)) return writable_variable(target);
  if (!val_is_node(target, op_member) && !val_is_node(target, op_index)) return nullptr;
  const operation_node& node = as_node(target);
  const value_word object = peek_value(node.left());
  const value_word key = node.op == op_member ? node.right() : peek_value(node.right());
  if (object == no_value || key == no_value) return nullptr;
  if (node.op == op_member) {
    return val_is<tag_hash>(object) && key != atom("length") ? val_pair_find(object, key) : nullptr;
  }
  if (val_is<tag_integer>(key)) {
    const std::int32_t index = val_integer(key);
    if (index < 0 || index > limit::highest_index) return nullptr;
    if (val_is<tag_array>(object)) {
      const std::span<value_word> elements = val_elements(object);
      return static_cast<std::size_t>(index) < elements.size() ? &elements[index] : nullptr;
    }
    return val_is<tag_keyed_array>(object) ? val_pair_find(object, index_key(index)) : nullptr;
  }
  if (!val_is<tag_hash, tag_keyed_array>(object) || !val_is<tag_string>(key)) return nullptr;
  const value_word name = val_string_find_name(key);
  return name != no_value ? val_pair_find(object, name) : nullptr;
}

}  // namespace

fast_value text_growth::into(value_word target) {
  const value_word* now = peek_place(target);
  // A count of 2 is the place and `head_`: nobody else can see the String grow. The template flag
  // belongs to literals of the code, which their code holds, so none of them ever grows here.
  const bool grows_unseen = head_ != atom_undefined && now != nullptr && *now == head_ &&
                            val_reference_count(head_) == 2 && !val_is_template(head_);
  if (grows_unseen) {
    val_string_append(head_, tail_);
    return fast_value::of_word(head_);
  }
  return fast_value::of_word(head_ != atom_undefined ? val_new_string(val_text(head_), tail_)
                                                     : val_new_string(tail_));
}

}  // namespace morv
