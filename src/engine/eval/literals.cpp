// Literals. Each evaluation of a container literal gives containers of its own, and a template
// parses and runs its ${...} parts anew.
#include "engine/eval/eval.h"
#include "engine/eval/text_growth.h"
#include "engine/parse/parse.h"
#include "engine/text/ascii.h"
#include "engine/text/utf8.h"
#include "engine/value/container_copy.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The value of a ${...} part, held while its code is let go.
[[gnu::always_inline]] inline held eval_template_part(std::string_view source) {
  if (source.size() > limit::template_part_bytes) raise_eval_error(error::template_part_too_long);
  const statement_list statements = parse_run_time_text(std::string{source});
  return held{eval_statements(statements)};
}

// Walks a template: `text` takes each stretch of literal text but the last, which is the result,
// and `part` the source of each ${...} part.
template <class Text, class Part>
[[gnu::always_inline]] inline std::string_view walk_template(value_word literal, Text text,
                                                             Part part) {
  check_stack();
  // The literal is part of the running code, so its text stays where it is.
  std::string_view rest = val_text(literal);
  for (std::size_t mark = 0; (mark = rest.find("${")) != std::string_view::npos;) {
    const bool escaped = text_is_escaped(rest, mark);
    text(rest.substr(0, escaped ? mark + 2 : mark));
    rest.remove_prefix(mark + 2);
    if (escaped) continue;
    const std::size_t end = rest.find('}');
    if (end == std::string_view::npos || text_is_escaped(rest, end)) {
      raise_eval_error(error::unclosed_template_part);
    }
    part(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return rest;
}

}  // namespace

// A first part that gives a String that somebody else holds becomes the head; the growth gathers
// the whole either way.
fast_value eval_template_growing(value_word literal, text_growth& growth) {
  growth.start(atom_undefined);
  bool is_first = true;
  const std::string_view last = walk_template(
      literal,
      [&](std::string_view text) {
        growth.tail() += text;
        is_first = is_first && text.empty();
      },
      [&](std::string_view source) {
        const held value = eval_template_part(source);
        // Beside `value`, somebody else holds it.
        if (std::exchange(is_first, false) && val_is<tag_string>(value) &&
            val_reference_count(value) > 1) {
          return growth.start_with(value);
        }
        if (val_is_container(value)) growth.take_in_head();
        val_append_text(growth.tail(), value, quote_mode::plain);
        growth.check_length();
      });
  growth.tail() += last;
  growth.check_length();
  return {};
}

namespace {

[[gnu::noinline]] value_word eval_template_string(value_word literal) {
  std::string out;
  const std::string_view last = walk_template(
      literal, [&out](std::string_view text) { out += text; },
      [&out](std::string_view source) {
        val_append_text(out, eval_template_part(source), quote_mode::plain);
      });
  return val_new_string(out, last);
}

[[gnu::noinline]] value_word eval_container_literal(value_word literal) {
  check_stack();
  return val_copy_container(literal, [](value_word item) { return eval_value(item); });
}

[[noreturn, gnu::noinline]] void refuse_word(value_word word) {
  raise_eval_error(error::not_an_expression, text_line_excerpt(val_to_text(word), 120));
}

}  // namespace

value_word eval_literal(value_word word) {
  if (val_is<tag_string>(word)) return val_is_template(word) ? eval_template_string(word) : word;
  if (val_is_container(word)) return eval_container_literal(word);
  if (val_is<tag_sql_object, tag_db_connection, tag_index_key>(word)) refuse_word(word);
  return word;
}

}  // namespace morv
