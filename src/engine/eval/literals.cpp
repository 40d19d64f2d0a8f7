// Literals. Each evaluation of a container literal gives containers of its own, and a template
// parses and runs its ${...} parts anew.
#include "engine/eval/eval.h"
#include "engine/parse/parse.h"
#include "engine/text/ascii.h"
#include "engine/text/utf8.h"
#include "engine/value/container_copy.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

void append_template_part(std::string& out, std::string_view source) {
  if (source.size() > limit::template_part_bytes) raise_eval_error(error::template_part_too_long);
  const statement_list statements = parse_run_time_text(std::string{source});
  val_append_text(out, held{eval_statements(statements)}, quote_mode::plain);
}

[[gnu::noinline]] value_word eval_template_string(value_word literal) {
  check_stack();
  std::string out;
  // The literal is part of the running code, so its text stays where it is.
  std::string_view rest = val_text(literal);
  for (std::size_t mark = 0; (mark = rest.find("${")) != std::string_view::npos;) {
    const bool escaped = text_is_escaped(rest, mark);
    out += rest.substr(0, escaped ? mark + 2 : mark);
    rest.remove_prefix(mark + 2);
    if (escaped) continue;
    const std::size_t end = rest.find('}');
    if (end == std::string_view::npos || text_is_escaped(rest, end)) {
      raise_eval_error(error::unclosed_template_part);
    }
    append_template_part(out, rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return val_new_string(out, rest);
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
