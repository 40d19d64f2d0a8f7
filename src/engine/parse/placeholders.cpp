// The bind placeholders of the texts that the redis bridge parses. The bridge found them with its
// own scan of the key pattern; the parser reads one only where that scan put it and a token starts,
// so that a value always enters the code as an operand and never as text.
#include <algorithm>

#include "engine/parse/parser.h"

namespace morv {
namespace {

bool is_whole_placeholder(value_word word) {
  return val_is_node(word, op_bind_placeholder) && as_node(word).count == 1 &&
         val_is<tag_integer>(as_node(word).left());
}

}  // namespace

bool parse_placeholder_token(parser& p, token_list& list) {
  const auto offset = static_cast<std::uint32_t>(p.at - p.text_start);
  const auto found = std::ranges::find(p.placeholders, offset, &parse_placeholder::offset);
  if (found == p.placeholders.end()) return false;
  const source_position position = p.position();
  p.at += found->length;
  found->read = true;
  found->node = p.node(op_bind_placeholder, {val_new_integer(found->number)}, position);
  list.push_operand(found->node);
  return true;
}

value_word parse_wrap_placeholders(const parser& p, value_word code, word_span elements) {
  if (std::ranges::none_of(elements, is_whole_placeholder)) return code;
  const source_position position = val_is<tag_operation>(code) ? as_node(code).position : 0;
  return p.node(op_bind_placeholder, {code}, position);
}

}  // namespace morv
