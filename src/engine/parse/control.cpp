// if, the loops, try, and the statements that leave early.
#include <cstring>

#include "engine/parse/keywords.h"

namespace morv {
namespace {

// One value in parentheses, or no_value.
value_word read_condition(parser& p, std::size_t room) {
  char* end = p.skip_blanks() == '(' ? parse_find_closing(p) : nullptr;
  if (end == nullptr) return no_value;
  ++p.at;
  // The text ends at the ')' while this lives, so the '\0' tested below means that nothing follows
  // the value: if (a b) gives no_value.
  const text_cut inside{p, end};
  const value_word condition = parse_single_value(p, room);
  return p.skip_blanks() == '\0' ? condition : no_value;
}

// A ';' in a string literal counts too.
char* find_header_semicolon(char* header) {
  char* found = std::strchr(header, ';');
  while (found != nullptr && text_is_escaped({header, found}, found - header)) {
    found = std::strchr(found + 1, ';');
  }
  return found;
}

// What the header of a for statement gives its node, less the body.
struct for_header {
  operation_index op;
  // For op_for, the stored clauses and their packed counts; otherwise the variable's name and the
  // value walked.
  value_word first, second;
  loop_variable_kind kind = loop_let;
};

std::optional<for_header> read_counting_header(parser& p, char* semicolon) {
  constexpr std::size_t room = 256;
  // A list delivers at most room - 1 values, and for_counts packs both counts into one atom.
  static_assert(room - 1 <= for_most_inits && room - 1 <= for_most_steps);
  // Inits, condition and steps go into one list in this order, and only the counts tell them
  // apart: i = 0, j = 9; i < j; ++i, --j stores five words with counts 2 and 2, so the condition
  // is word 2, counted from 0.
  word_list clauses{p};
  {
    const text_cut init_text{p, semicolon};
    parse_expr_list(p, clauses, room);
    if (*p.at != '\0') return {};
  }
  const std::size_t inits = clauses.size();
  if (parse_expr_list(p, clauses, room - inits) != 1) return {};
  // The inits and the condition have used up room: one init leaves 253, and 254 leave none. The
  // min keeps the unsigned difference from wrapping below zero.
  const std::size_t steps = parse_expr_list(p, clauses, room - std::min(room, inits + 2));
  if (p.skip_blanks() != '\0') return {};
  return for_header{op_for, val_store_words(clauses.words()), for_counts(inits, steps)};
}

std::optional<for_header> read_walking_header(parser& p) {
  // A header without a keyword, as in for (x of list), is treated like let.
  loop_variable_kind kind = loop_let;
  if (p.take_word("var")) {
    kind = loop_var;
  } else if (!p.take_word("let") && p.take_word("const")) {
    kind = loop_const;
  }
  if (!is_word_start(p.skip_blanks())) return {};
  const value_word name = parse_identifier(p);
  // Only var goes through parse_declare_variable; let and const just travel in the node's kind.
  if (kind == loop_var) parse_declare_variable(p, name);

  const bool is_for_of = p.take_word("of");
  if (!is_for_of && !p.take_word("in")) return {};
  const value_word walked = parse_single_value(p, 4);
  if (walked == no_value || *p.at != '\0') return {};
  return for_header{is_for_of ? op_for_of : op_for_in, name, walked, kind};
}

std::optional<for_header> read_for_header(parser& p) {
  char* end = *p.at == '(' ? parse_find_closing(p) : nullptr;
  if (end == nullptr) return {};
  ++p.at;
  const text_cut inside{p, end};
  // An unescaped ';' makes this a counting loop; without one it must be a walk with of or in.
  char* semicolon = find_header_semicolon(p.at);
  return semicolon != nullptr ? read_counting_header(p, semicolon) : read_walking_header(p);
}

[[noreturn]] void refuse_clause(std::string_view clause, const char* text) {
  raise_parse_error(error::bad_try, " ... ", clause, excerpt(text));
}

// Stores two words, the name's atom and the block, and returns their address. Exactly one name is
// required: catch () and catch (a, b) are refused.
area_address read_catch_clause(parser& p) {
  const char* text = p.at;
  if (p.skip_blanks() != '(') refuse_clause("catch", text);
  word_list clause{p};
  parse_bracketed_list(p, clause, 18);
  if (clause.size() != 1 || !val_is<tag_atom>(clause.words()[0]) || p.skip_blanks() != '{') {
    refuse_clause("catch", text);
  }
  clause.push(parse_block(p));
  return val_store_words(clause.words());
}

}  // namespace

// The node has a third operand only when there is an else. A nested if reads its own else first,
// so in if (a) if (b) x; else y; the else goes to the inner one.
value_word parse_if_statement(parser& p, const keyword_row&, const construct_start& start) {
  const value_word condition = read_condition(p, 10);
  if (condition == no_value) raise_parse_error(error::bad_if, excerpt(start.text));
  const value_word then_branch = parse_statement(p);
  if (!p.take_word("else")) return p.node(op_if, {condition, then_branch}, start.position);
  return p.node(op_if, {condition, then_branch, parse_statement(p)}, start.position);
}

value_word parse_while_statement(parser& p, const keyword_row&, const construct_start& start) {
  const value_word condition = read_condition(p, 8);
  if (condition == no_value) raise_parse_error(error::bad_while, excerpt(start.text));
  return p.node(op_while, {condition, parse_statement(p)}, start.position);
}

// The body is the first operand and the condition the second, the reverse of op_while.
value_word parse_do_while_statement(parser& p, const keyword_row&, const construct_start& start) {
  const value_word body = parse_statement(p);
  p.skip_blanks();
  if (!p.take_word("while")) raise_parse_error(error::bad_do, "", excerpt(p.at));
  const char* text = p.at;
  const value_word condition = read_condition(p, 4);
  if (condition == no_value) raise_parse_error(error::bad_do, "... while", excerpt(text));
  if (*p.at == ';') ++p.at;
  return p.node(op_do_while, {body, condition}, start.position);
}

value_word parse_for_statement(parser& p, const keyword_row&, const construct_start& start) {
  // A let of the header belongs to this loop alone, so a later loop may declare it again.
  const declared_names::range names{p.block_names};
  p.skip_blanks();
  const char* text = p.at;
  const std::optional<for_header> header = read_for_header(p);
  if (!header) raise_parse_error(error::bad_for, excerpt(text));
  const value_word operands[] = {header->first, header->second, parse_statement(p), header->kind};
  // op_for takes only the first three operands, since its kind is never set; op_for_of and
  // op_for_in need the kind too.
  return p.node(header->op, word_span{operands, header->op == op_for ? 3U : 4U}, start.position);
}

// A catch, a finally or both must follow the block. Two operands mean no finally. With a finally
// but no catch the second operand is 0, so a stored clause must never have address 0.
value_word parse_try_statement(parser& p, const keyword_row&, const construct_start& start) {
  const char* text = p.at;
  if (p.skip_blanks() != '{') raise_parse_error(error::bad_try, "", "", excerpt(text));
  const value_word block = parse_block(p);
  const area_address clause = p.take_word("catch") ? read_catch_clause(p) : 0;
  if (!p.take_word("finally")) {
    if (clause == 0) refuse_clause("", text);
    return p.node(op_try, {block, clause}, start.position);
  }
  text = p.at;
  if (p.skip_blanks() != '{') refuse_clause("finally", text);
  return p.node(op_try, {block, clause, parse_block(p)}, start.position);
}

value_word parse_throw_statement(parser& p, const keyword_row&, const construct_start& start) {
  const value_word thrown = parse_single_value(p, 4);
  if (thrown == no_value) raise_parse_error(error::bad_throw, excerpt(start.text, 100));
  return p.node(op_throw, {thrown}, start.position);
}

// Serves both break and continue: the keyword's row gives the node's operation and picks the
// error. The ';' is required, so a label or a '}' in its place is refused, and it is left unread.
value_word parse_jump_statement(parser& p, const keyword_row& keyword,
                                const construct_start& start) {
  if (p.skip_blanks() != ';') {
    raise_parse_error(keyword.op == op_break ? error::bad_break : error::bad_continue,
                      excerpt(start.text, 100));
  }
  return p.node(keyword.op, word_span{}, start.position);
}

// A bare return makes a node without operands, return a; one with a single operand, and return a,
// b; is refused.
value_word parse_return_statement(parser& p, const keyword_row&, const construct_start& start) {
  word_list values{p};
  if (parse_expr_list(p, values, 8) > 1) {
    raise_parse_error(error::bad_return, excerpt(start.text, 100));
  }
  return p.node(op_return, values.words(), start.position);
}

}  // namespace morv
