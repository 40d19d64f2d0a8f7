// The TOP text of a run: one call, which the host makes once the modules have run.
#include "engine/parse/parser.h"

namespace morv {

held parse_top_statement(char* text, unsigned module) {
  parser p{text, {.module = module}};
  token_list list{p};
  parse_list_tokens(p, list, limit::top_tokens, error::bad_top_operator);
  if (p.function_seen) raise_parse_error(error::bad_top_operator, excerpt(text));
  if (list.size() == 0) return {};

  const auto reduced = parse_reduce(p, list);
  if (!reduced) raise_parse_error(error::bad_top_format, excerpt(text));
  // Only the first three places count: operands after them are dropped.
  std::vector<held> values;
  for (const token& place : reduced->first(std::min<std::size_t>(reduced->size(), 3))) {
    if (place.is_operand()) values.emplace_back(place.value);
  }
  for (const token& place : reduced->subspan(std::min<std::size_t>(reduced->size(), 3))) {
    if (place.is_operand()) val_drop_temp(place.value);
  }
  if (values.size() != 1 || !val_is_node(values.front(), op_call)) {
    raise_eval_error(error::bad_top_statement);
  }
  return std::move(values.front());
}

}  // namespace morv
