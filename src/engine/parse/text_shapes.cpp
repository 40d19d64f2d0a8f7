#include "engine/parse/text_shapes.h"

#include <utility>
#include <vector>

#include "engine/value/names.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// Nodes that a path may hold: none of them runs script code.
bool is_path_operation(operation_index op) {
  switch (op) {
    case op_member:
    case op_index:
    case op_add:
    case op_sub:
    case op_mul:
    case op_div:
    case op_mod: return true;
    default: return false;
  }
}

bool same_leaf(value_word a, value_word b) {
  if (a == b) return val_is_identifier(a) || val_is_immediate(a);
  if (val_is<tag_string>(a) && val_is<tag_string>(b)) {
    return !val_is_template(a) && !val_is_template(b) && val_text(a) == val_text(b);
  }
  if (val_is<tag_integer>(a) && val_is<tag_integer>(b)) return val_integer(a) == val_integer(b);
  if (val_is<tag_float>(a) && val_is<tag_float>(b)) return val_float(a) == val_float(b);
  return false;
}

// Whether two expressions name one place the same way: names, literals, members, elements and
// arithmetic on them. Walks with a list of its own, since code may nest deeper than any stack.
bool same_path(value_word first, value_word second) {
  std::vector<std::pair<value_word, value_word>> pending;
  for (;;) {
    const bool are_nodes = val_is<tag_operation>(first) && val_is<tag_operation>(second);
    if (!are_nodes) {
      if (!same_leaf(first, second)) return false;
    } else {
      const operation_node& a = as_node(first);
      const operation_node& b = as_node(second);
      if (a.op != b.op || a.count != b.count || !is_path_operation(a.op)) return false;
      const word_span left = a.operands();
      const word_span right = b.operands();
      for (std::size_t at = 0; at < left.size(); ++at) pending.emplace_back(left[at], right[at]);
    }
    if (pending.empty()) return true;
    std::tie(first, second) = pending.back();
    pending.pop_back();
  }
}

// Whether `value` is a shape that gathers onto the text of `target`.
bool grows_into(value_word target, value_word value) {
  switch (text_shape_of(value)) {
    case text_shape::plus: return same_path(target, as_node(value).operand(0));
    case text_shape::concat: return same_path(target, as_node(as_node(value).left()).left());
    case text_shape::template_literal: return true;
    case text_shape::none: return false;
  }
  return false;
}

}  // namespace

text_shape text_shape_of(value_word value) {
  if (val_is<tag_string>(value)) {
    // Only a template whose first part comes first can start from a String that a place holds.
    return val_is_template(value) && val_text(value).starts_with("${")
               ? text_shape::template_literal
               : text_shape::none;
  }
  if (!val_is<tag_operation>(value)) return text_shape::none;
  const operation_node& node = as_node(value);
  // A String literal first has its code for a holder as well, so it never grows.
  if (node.op == op_add) {
    return !val_is<tag_string>(node.operand(0)) ? text_shape::plus : text_shape::none;
  }
  if (node.op != op_call || !val_is_node(node.left(), op_member)) return text_shape::none;
  return name_text(as_node(node.left()).right()) == "concat" ? text_shape::concat
                                                             : text_shape::none;
}

void parse_mark_text_growth(operation_node& node) {
  if (node.op != op_assign) return;
  // The value, and through parentheses and conditionals each expression that may give it.
  std::vector<value_word> choices{node.right()};
  while (!choices.empty()) {
    const value_word value = choices.back();
    choices.pop_back();
    if (grows_into(node.left(), value)) {
      node.op = op_assign_text;
      return;
    }
    if (val_is_node(value, op_sequence) && as_node(value).count > 0) {
      choices.push_back(as_node(value).operands().back());
    } else if (val_is_node(value, op_conditional)) {
      const word_span operands = as_node(value).operands();
      choices.insert(choices.end(), operands.begin() + 1, operands.end());
    }
  }
}

}  // namespace morv
