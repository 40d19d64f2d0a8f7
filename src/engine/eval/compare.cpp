// Truth, comparisons, typeof and instanceof.
#include "engine/eval/compare.h"

#include <functional>

#include "engine/eval/handlers.h"
#include "engine/text/number.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

std::optional<double> compared_number(fast_value value) {
  if (value.is_number()) return value.number();
  return text_to_real(val_text(value.word()).substr(0, limit::compared_number_bytes));
}

template <class Test>
[[gnu::noinline]] bool eval_compare_loose(fast_value left, fast_value right, Test test) {
  if (left.is<tag_string>() && right.is<tag_string>()) {
    return test(val_text(left.word()), val_text(right.word()));
  }
  const auto is_comparable = [](fast_value v) { return v.is_number() || v.is<tag_string>(); };
  // Other kinds have no order: all six operators ask whether they are the same value.
  if (!is_comparable(left) || !is_comparable(right)) return left == right;
  const std::optional<double> a = compared_number(left);
  const std::optional<double> b = compared_number(right);
  return a && b && test(*a, *b);
}

template <class Test>
[[gnu::always_inline]] inline bool compare_operands(const operation_node& node, Test test) {
  const held_fast left{eval_unboxed(node.left())};  // The right side may reassign it.
  const held_fast right{eval_unboxed(node.right())};
  if (left->is_integer() && right->is_integer()) return test(left->integer(), right->integer());
  if (left->is_number() && right->is_number()) return test(left->number(), right->number());
  return eval_compare_loose(*left, *right, test);
}

bool operands_are_strictly_equal(const operation_node& node) {
  const held_fast left{eval_unboxed(node.left())};
  const held_fast right{eval_unboxed(node.right())};
  return eval_strict_equal(*left, *right);
}

std::string_view type_name(value_word value) {
  switch (val_tag(value)) {
    case tag_atom:
      if (value == atom_undefined) return "undefined";
      if (value == atom_true || value == atom_false) return "boolean";
      return value == atom_nan ? "symbol" : "object";
    case tag_integer:
    case tag_float: return "number";
    case tag_string: return "string";
    case tag_function: return "function";
    case tag_hash:
      return as_hash(value).class_name != 0 ? name_text(as_hash(value).class_name) : "object";
    default: return "object";
  }
}

bool is_instance(value_word value, value_word class_name) {
  if (class_name == atom("Object")) return true;
  switch (val_tag(value)) {
    case tag_integer:
    case tag_float: return class_name == atom("Number");
    case tag_db_connection: return class_name == atom("Connection");
    case tag_date: return class_name == atom("Date");
    case tag_regexp: return class_name == atom("RegExp");
    case tag_string: return class_name == atom("String");
    case tag_array:
    case tag_keyed_array: return class_name == atom("Array");
    case tag_function: return class_name == atom("Function");
    case tag_hash:
      return class_name == atom("Hash") ||
             (class_name != 0 && class_name == as_hash(value).class_name);
    default: return false;
  }
}

}  // namespace

bool eval_truthy(value_word word) {
  switch (val_tag(word)) {
    case tag_atom:
    case tag_index_key: return word == atom_true;
    case tag_integer:
    case tag_float: return val_number(word) != 0;
    case tag_string: return as_string(word).length != 0;
    case tag_array: return as_array(word).count != 0;
    case tag_keyed_array:
    case tag_hash: return val_pair_count(word) != 0;
    default: return true;
  }
}

bool eval_strict_equal(fast_value left, fast_value right) {
  if (left.is_float() && right.is_float()) return left.real() == right.real();
  return left == right || (left.is<tag_string>() && right.is<tag_string>() &&
                           val_text(left.word()) == val_text(right.word()));
}

fast_value eval_op_loose_equal(const operation_node& node) {
  return fast_value::of_boolean(compare_operands(node, std::equal_to{}));
}
fast_value eval_op_loose_not_equal(const operation_node& node) {
  return fast_value::of_boolean(!compare_operands(node, std::equal_to{}));
}
fast_value eval_op_strict_equal(const operation_node& node) {
  return fast_value::of_boolean(operands_are_strictly_equal(node));
}
fast_value eval_op_strict_not_equal(const operation_node& node) {
  return fast_value::of_boolean(!operands_are_strictly_equal(node));
}
fast_value eval_op_ge(const operation_node& node) {
  return fast_value::of_boolean(compare_operands(node, std::greater_equal{}));
}
fast_value eval_op_gt(const operation_node& node) {
  return fast_value::of_boolean(compare_operands(node, std::greater{}));
}
fast_value eval_op_le(const operation_node& node) {
  return fast_value::of_boolean(compare_operands(node, std::less_equal{}));
}
fast_value eval_op_lt(const operation_node& node) {
  return fast_value::of_boolean(compare_operands(node, std::less{}));
}

fast_value eval_op_typeof(const operation_node& node) {
  return fast_value::of_word(val_new_string(type_name(held{eval_value(node.left())})));
}

fast_value eval_op_instanceof(const operation_node& node) {
  return fast_value::of_boolean(is_instance(held{eval_value(node.left())}, node.right()));
}

}  // namespace morv
