// Expression lists: their tokens read and reduced to values, and the bracketed lists inside them.
#include "engine/parse/parser.h"

namespace morv {

namespace {

// Every expression passes through here, so the loop is written into its callers.
[[gnu::always_inline]] inline void read_list_tokens(parser& p, token_list& list, std::size_t most,
                                                    error::with_text too_many, list_end end) {
  const char* text = p.at;
  p.function_seen = false;
  bool ended = false;
  // skip_blanks runs before function_seen is tested, so a list that a function ended also leaves
  // the cursor on a character that is no blank. Callers look at *p.at to see why the list ended.
  while (!ended && p.skip_blanks() != '\0' && *p.at != ';' && !p.function_seen) {
    // A construct such as `var` takes its own ';', which then stands just behind the cursor. It
    // ends this list too only under also_inside_keyword.
    ended = parse_token(p, list) && end == list_end::also_inside_keyword && p.at[-1] == ';';
    if (list.size() > most) raise_parse_error(too_many, excerpt(text));
  }
}

}  // namespace

void parse_list_tokens(parser& p, token_list& list, std::size_t most, error::with_text too_many,
                       list_end end) {
  read_list_tokens(p, list, most, too_many, end);
}

std::size_t parse_expr_list(parser& p, word_list& values, std::size_t room, list_end end) {
  const char* text = p.at;
  token_list list{p};
  read_list_tokens(p, list, limit::expression_tokens, error::expression_too_long, end);
  if (*p.at == ';') ++p.at;

  const auto reduced = parse_reduce(p, list);
  if (!reduced) raise_parse_error(error::bad_expression, excerpt(text));
  std::size_t count = 0;
  for (const token& t : *reduced) {
    if (!t.is_operand()) continue;
    // A room of 256 lets 255 values through and raises at the 256th.
    if (++count >= room) raise_parse_error(error::too_many_values, excerpt(text));
    values.push(t.value);
  }
  return count;
}

// The room decides how a longer list fails: with a room of 3, two values give no_value, while
// three raise too_many_values. It must be at least 2 for a single value to pass.
value_word parse_single_value(parser& p, std::size_t room) {
  word_list values{p};
  return parse_expr_list(p, values, room) == 1 ? values.words()[0] : no_value;
}

value_word parse_json_element(parser& p) {
  const char* text = p.at;
  p.function_seen = false;
  token_list list{p};
  while (p.skip_blanks() != '\0' && *p.at != ',') {
    if (*p.at == ';') raise_parse_error(error::semicolon_in_element);
    parse_token(p, list);
    if (list.size() > limit::expression_tokens) {
      raise_parse_error(error::element_too_long, excerpt(text));
    }
  }
  // As the ',' is taken with the element before it, `[1,]` has one element, while `[,1]` is
  // refused for its empty first one.
  if (*p.at == ',') ++p.at;

  const auto reduced = parse_reduce(p, list);
  if (!reduced) raise_parse_error(error::bad_element, excerpt(text));
  return reduced->size() == 1 ? reduced->front().value : no_value;
}

char* parse_find_closing(parser& p) {
  char* closing = p.brackets.closing(p.at);
  // A bracket at or behind the cut lies outside the part being read. It counts as missing, so that
  // a nested text_cut cannot end the text beyond the outer one.
  return p.cut != nullptr && closing != nullptr && closing >= p.cut ? nullptr : closing;
}

void parse_bracketed_list(parser& p, word_list& values, std::size_t room) {
  const std::string_view opening{p.at, 1};
  char* end = parse_find_closing(p);
  const char* text = ++p.at;
  if (end == nullptr) {
    raise_parse_error(error::unclosed_bracket, opening == "(" ? ")" : "]", opening, excerpt(text));
  }
  const text_cut inside{p, end};
  parse_expr_list(p, values, room);
  // The list can end before the closing bracket: in `(a; b)` it stops behind the ';' and b is left
  // over.
  if (*p.at != '\0') {
    raise_parse_error(error::rest_in_brackets, excerpt(p.at, 20), opening, excerpt(text));
  }
}

}  // namespace morv
