// Statements and blocks, and the texts that are parsed whole: modules and run-time texts.
#include <algorithm>

#include "engine/debug_hooks.h"
#include "engine/error/stack_check.h"
#include "engine/parse/keywords.h"
#include "engine/text/source_scan.h"
#include "engine/text/utf8.h"

namespace morv {
namespace {

// Reads to the end of the text, which a NUL marks: the real end, or the one that text_cut makes at
// a closing brace. parse_statement takes one semicolon after its statement and further ones are
// stepped over here, so `a;;b` adds two statements and no empty one.
template <class Add>
void read_statements(parser& p, Add add) {
  // Cleared for nested blocks too, so afterwards the flag tells only what was set since the latest
  // run began.
  p.function_seen = false;
  while (p.skip_blanks() != '\0') {
    if (*p.at == ';') {
      ++p.at;
    } else {
      add(parse_statement(p));
    }
  }
}

value_word read_statement(parser& p) {
  if (p.skip_blanks() == '{') return parse_block(p);
  char* text = p.at;
  if (is_word_start(*text)) {
    // Taken before parse_word moves p.at, since a handler needs the place where its keyword
    // starts.
    const construct_start start{text, p.position()};
    if (const keyword_row* keyword = parse_classify_keyword(parse_word(p))) {
      return keyword->handler(p, *keyword, start);
    }
    // The word was no keyword, so it is given back and the expression is read from its first
    // character.
    p.at = text;
  }
  word_list values{p};
  // An empty list is no error: the statement then counts as undefined. `text` still marks the
  // start of the statement for the excerpt, while p.at has moved on.
  if (parse_expr_list(p, values, 18) > 1) raise_parse_error(error::several_values, excerpt(text));
  return values.size() == 1 ? values.words()[0] : atom_undefined;
}

}  // namespace

value_word parse_statement(parser& p) {
  // Blocks nest by coming back here through parse_block and read_statements, so the depth is
  // checked at each statement.
  check_stack();
  const value_word statement = read_statement(p);
  if (*p.at == ';') ++p.at;
  return statement;
}

// A block carries the place of its brace, so that an error that follows it names that place and
// not line 0: a template literal standing alone as a statement, or a callback with an empty body.
value_word parse_block(parser& p) {
  // Position and closing brace are both looked up while p.at is still on the opening brace.
  const source_position position = p.position();
  char* end = parse_find_closing(p);
  ++p.at;
  if (end == nullptr) raise_parse_error(error::unclosed_block, excerpt(p.at));
  const text_cut inside{p, end};
  const declared_names::range names{p.block_names};
  word_list statements{p};
  read_statements(p, [&statements](value_word statement) { statements.push(statement); });
  return p.node(op_block, statements.words(), position);
}

void parse_statement_list(char* text, const parse_origin& origin, statement_list& statements) {
  parser p{text, origin};
  read_statements(p,
                  [&statements](value_word statement) { statements.push_back(held{statement}); });
  // Looked at after the whole text is read. Only parse_bound_text asks for this report, and
  // without a print hook it is dropped.
  if (origin.report_functions && p.function_seen && debugger.print != nullptr) {
    debugger.print("評価する式が不正 '" + std::string{excerpt(text, 100)} + "'");
  }
}

void parse_refuse_nul(std::string_view text, const parse_origin& origin) {
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return;
  const auto lines = static_cast<std::uint32_t>(std::ranges::count(text.substr(0, nul), '\n'));
  const parse_location_scope location{{origin.module, origin.line + lines}};
  raise_parse_error(error::bad_token,
                    "\\0" + std::string{text_line_excerpt(text.substr(nul + 1), 40)});
}

void parse_strip_comments(char* text, const parse_origin& origin) {
  const parse_location_scope location{{origin.module, origin.line}};
  text_strip_comments(text);
}

void parse_module(char* source, unsigned module, statement_list& statements) {
  const parse_origin origin{.module = module, .step_points = true};
  // Comments go first, in the same buffer that is then parsed.
  parse_strip_comments(source, origin);
  parse_statement_list(source, origin, statements);
}

statement_list parse_run_time_text(std::string text) {
  return parse_bound_text(std::move(text), {});
}

// The offsets in `placeholders` count from the start of this text, so its characters must not
// shift before the parse. What was read is noted in the caller's entries.
statement_list parse_bound_text(std::string text, std::span<parse_placeholder> placeholders) {
  const auto line = static_cast<std::uint32_t>(position_line(current_position));
  const parse_origin origin{.module = current_module(),
                            .line = line,
                            .report_functions = true,
                            .placeholders = placeholders};
  // Done while the length is still known; parse_statement_list gets a bare pointer.
  parse_refuse_nul(text, origin);
  statement_list statements;
  parse_statement_list(text.data(), origin, statements);
  return statements;
}

}  // namespace morv
