// Tokens: operators, words, and the operands that punctuation starts (groups, array and pattern
// literals, signed numbers); calls, indexes, and the built-in constructors with or without `new`.
#include "engine/error/stack_check.h"
#include "engine/needs.h"
#include "engine/parse/argument_counts.h"
#include "engine/parse/keywords.h"
#include "engine/parse/parser.h"
#include "engine/value/names.h"

namespace morv {
namespace {

// The level selects the reducer in parse_reduce that will build the operator's node.
struct operator_row {
  std::string_view text;
  operation_index op;
  precedence_level level;
};

// Grouped by first character, and longest first within a group.
// clang-format off
constexpr operator_row operators[] = {
    {"!==", op_strict_not_equal, level_equality},
    {"!=",  op_loose_not_equal,  level_equality},
    {"!",   op_not,              level_prefix},
    {"%=",  op_mod_assign,       level_assign},
    {"%",   op_mod,              level_multiplicative},
    {"&=",  op_and_assign,       level_assign},
    {"&&",  op_and,              level_and},
    {"&",   op_bit_and,          level_bit_and},
    {"**",  op_pow,              level_power},
    {"*=",  op_mul_assign,       level_assign},
    {"*",   op_mul,              level_multiplicative},
    {"+=",  op_add_assign,       level_assign},
    {"++",  op_pre_increment,    level_prefix},
    {"+",   op_add,              level_additive},
    {",",   op_comma,            level_none},
    {"-=",  op_sub_assign,       level_assign},
    {"--",  op_pre_decrement,    level_prefix},
    {"-",   op_sub,              level_additive},
    {".",   op_member,           level_member},
    {"/=",  op_div_assign,       level_assign},
    {"/",   op_div,              level_multiplicative},
    {":",   op_colon,            level_conditional},
    {"<=",  op_le,               level_relational},
    {"<<",  op_shl,              level_shift},
    {"<",   op_lt,               level_relational},
    {"===", op_strict_equal,     level_equality},
    {"==",  op_loose_equal,      level_equality},
    {"=",   op_assign,           level_assign},
    {">>>", op_ushr,             level_shift},
    {">=",  op_ge,               level_relational},
    {">>",  op_shr,              level_shift},
    {">",   op_gt,               level_relational},
    {"?",   op_conditional,      level_conditional},
    {"^=",  op_xor_assign,       level_assign},
    {"^",   op_bit_xor,          level_bit_xor},
    {"|=",  op_or_assign,        level_assign},
    {"||",  op_or,               level_or},
    {"|",   op_bit_or,           level_bit_or},
    {"~",   op_bit_not,          level_prefix},
};
// clang-format on

constexpr std::uint8_t no_operator = 0xFF;

// Maps a character to the first row of its group. The rows are written from last to first, so the
// lowest one stays: for `!` that is the row of `!==`. Row numbers must stay below no_operator.
constexpr auto first_operator_row = [] {
  std::array<std::uint8_t, 256> rows{};
  rows.fill(no_operator);
  for (std::uint8_t row = std::size(operators); row-- > 0;) rows[operators[row].text[0]] = row;
  return rows;
}();

constexpr std::size_t argument_room = 256;
// Groups and constructors without `new` put their values straight into one node, so their room
// follows the operand limit of a node. Call arguments are stored apart and have a room of their
// own.
constexpr std::size_t operand_room = limit::node_operands + 1;

[[noreturn]] void refuse_token(const construct_start& start) {
  raise_parse_error(error::bad_token, excerpt(start.text, 100));
}

// Tries the rows of the group in turn, so the longest operator wins: `>= 3` fails on `>>>` and
// matches `>=`. The loop has no bound of its own. It ends because each group closes with the bare
// character, and a new group must do so too.
void read_operator(parser& p, token_list& list, const construct_start& start) {
  const std::uint8_t first = first_operator_row[static_cast<unsigned char>(*p.at)];
  if (first == no_operator) refuse_token(start);
  const operator_row* row = &operators[first];
  while (!starts_with(p.at, row->text)) ++row;
  p.at += row->text.size();
  // The table knows `++` and `--` only as prefix operators. Right behind an operand they become
  // postfix; the length test keeps `!` and `~`, of the same level, out of this.
  if (list.last_kind() == token_operand && row->text.size() == 2 && row->level == level_prefix) {
    const bool up = row->op == op_pre_increment;
    list.push_operator(up ? op_post_increment : op_post_decrement, level_postfix, start.position);
  } else {
    list.push_operator(row->op, row->level, start.position);
  }
}

// A call is written as a binary operator whose right operand is the stored argument list. So
// `f(1).x` is a plain run of member level, which parse_level_member folds from the left.
void push_call(token_list& list, area_address arguments, source_position position) {
  list.push_operator(op_call, level_member, position);
  list.push_operand(arguments);
}

area_address read_call_arguments(parser& p) {
  word_list arguments{p};
  parse_bracketed_list(p, arguments, argument_room);
  return val_store_call_arguments(arguments.words());
}

// A group carries the place of its parenthesis, so that an error raised right after it, by the
// operation that evaluated it last, names that place and not line 0.
value_word read_group(parser& p, source_position position) {
  word_list values{p};
  parse_bracketed_list(p, values, operand_room);
  // A single value is wrapped as well, which keeps the group one operand that no operator outside
  // can reach into. With several values the last one is the result.
  return p.node(op_sequence, values.words(), position);
}

value_word read_index(parser& p, const construct_start& start) {
  word_list values{p};
  parse_bracketed_list(p, values, argument_room);
  // The index operator takes one operand, so `a[]` and `a[1, 2]` are refused.
  if (values.size() != 1) refuse_token(start);
  return values.words()[0];
}

// Takes the word as a bare name, past the keyword and constructor handling of read_word. The class
// in `x instanceof C` or `new C` is therefore never built as a value here.
value_word read_class_name(parser& p, const construct_start& start) {
  if (!is_word_start(p.skip_blanks())) refuse_token(start);
  return parse_identifier(p);
}

// The parentheses may be missing, which counts as no arguments. A dot behind the name is refused,
// so `new a.b()` does not parse. The count is checked only for names that have a constructor row.
void read_constructor_arguments(parser& p, value_word name, word_list& arguments, std::size_t room,
                                const construct_start& start) {
  if (p.skip_blanks() == '.') refuse_token(start);
  if (*p.at == '(') parse_bracketed_list(p, arguments, room);
  const constructor_row* row = constructor_for(name);
  if (row != nullptr && (arguments.size() < row->minimum || arguments.size() > row->maximum)) {
    raise_parse_error(error::constructor_argument_count, excerpt(start.text, 100));
  }
}

// Pushes four tokens: new, name, call, arguments. parse_level_member steps over `new` and, at the
// call, folds all four into one op_new node. The call is pushed even without parentheses, since
// `new` would otherwise be left over and fail the reduction. In `new C(1)(2)` the second call
// finds a finished operand before it and stays an ordinary call.
void read_new(parser& p, token_list& list, const construct_start& start) {
  const value_word name = read_class_name(p, start);
  word_list arguments{p};
  read_constructor_arguments(p, name, arguments, argument_room, start);
  list.push_operator(op_new, level_member, start.position);
  list.push_operand(name);
  push_call(list, val_store_call_arguments(arguments.words()), start.position);
}

// A few of the predefined names are operators or constructors.
[[gnu::noinline]] void read_predefined_name(parser& p, token_list& list, value_word name,
                                            const construct_start& start) {
  const constructor_row* constructor = constructor_for(name);
  if (name == atom("typeof")) {
    list.push_operator(op_typeof, level_prefix, start.position);
  } else if (name == atom("instanceof")) {
    list.push_operator(op_instanceof, level_relational, start.position);
    list.push_operand(read_class_name(p, start));
  } else if (name == atom("new")) {
    read_new(p, list, start);
  } else if (constructor != nullptr && constructor->plain == without_new::node) {
    word_list arguments{p};
    read_constructor_arguments(p, name, arguments, operand_room, start);
    list.push_operand(p.node(constructor->op, arguments.words(), start.position));
  } else {
    list.push_operand(name);
  }
}

// True means that a keyword handler read the construct; parse_token hands this on to its caller.
bool read_word(parser& p, token_list& list, const construct_start& start) {
  const std::string_view word = parse_word(p);
  // Must come before the keyword lookup: behind a dot any word is a property name, so `x.new` and
  // `x.typeof` are members.
  if (list.last_kind() == op_member) {
    list.push_operand(name_intern(word));
    return false;
  }
  if (const keyword_row* keyword = parse_classify_keyword(word)) {
    list.push_operand(keyword->handler(p, *keyword, start));
    return true;
  }
  const value_word name = name_intern(word);
  // Predefined names have the lowest numbers, so one comparison spares other names the lookups.
  if (name < predefined_count) {
    read_predefined_name(p, list, name, start);
  } else {
    list.push_operand(name);
  }
  return false;
}

value_word read_pattern_literal(parser& p) {
  value_word pattern = no_value;
  // The compiler gets the text behind the slash and returns where the literal ends; p.at moves on
  // by that distance.
  p.at += regex_compile_literal(p.at + 1, pattern) - p.at;
  return pattern;
}

// The operand that the character starts where one may start; no_value when it is an operator.
value_word read_leading_operand(parser& p, const construct_start& start) {
  // Called only where no operand stands before, which settles the characters with two meanings. In
  // `a / b` the slash never gets here and divides. In `a - -1` the first minus follows an operand
  // and subtracts, while the second follows an operator and belongs to the number.
  switch (*p.at) {
    case '(': return read_group(p, start.position);
    case '[': return parse_array_literal(p);
    case '/': return read_pattern_literal(p);
    case '.': return parse_number_literal(p);
    case '+':
    case '-': return is_digit(p.at[1]) ? parse_number_literal(p) : no_value;
    default: return no_value;
  }
}

void read_punctuation(parser& p, token_list& list, const construct_start& start) {
  // Asked first, because `%` is otherwise the modulo operator. When no placeholder is listed at
  // this offset nothing is consumed and the character is read as usual.
  if (*p.at == '%' && !p.placeholders.empty() && parse_placeholder_token(p, list)) return;
  if (list.last_kind() != token_operand) {
    const value_word operand = read_leading_operand(p, start);
    // With no_value nothing was consumed, and read_operator below takes the character.
    if (operand != no_value) return list.push_operand(operand);
  } else if (*p.at == '(') {
    return push_call(list, read_call_arguments(p), start.position);
  } else if (*p.at == '[') {
    const value_word index = read_index(p, start);
    list.push_operator(op_index, level_member, start.position);
    return list.push_operand(index);
  }
  read_operator(p, list, start);
}

}  // namespace

// The word is a view into the parser's text, not a copy, and is empty when no word character
// stands at p.at.
std::string_view parse_word(parser& p) {
  char* end = p.at;
  while (is_word_character(*end)) ++end;
  const std::string_view word{std::exchange(p.at, end), end};
  if (word.size() > limit::identifier_bytes) raise_parse_error(error::identifier_too_long);
  return word;
}

value_word parse_identifier(parser& p) { return name_intern(parse_word(p)); }

// Adds one token, or the few that belong together, as for `new`. At the end of the text or a
// semicolon it adds nothing and leaves p.at there, so a caller has to notice that itself.
bool parse_token(parser& p, token_list& list) {
  check_stack();
  const char first = p.skip_blanks();
  // Built after the blanks are skipped, so that text and position both name the token itself.
  const construct_start start{p.at, p.position()};
  if (is_word_start(first)) return read_word(p, list, start);
  if (is_digit(first)) {
    list.push_operand(parse_number_literal(p));
  } else if (is_quote(first)) {
    list.push_operand(parse_string_literal(p));
  } else if (first == '{') {
    list.push_operand(parse_object_literal(p));
  } else if (first != '\0' && first != ';') {
    read_punctuation(p, list, start);
  }
  return false;
}

}  // namespace morv
