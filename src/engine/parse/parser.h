// The parser's state and the routines that its files share. Each routine reads from the cursor and
// leaves it behind what it has read. The words they give are temporaries.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/parse/brackets.h"
#include "engine/parse/declarations.h"
#include "engine/parse/parse.h"
#include "engine/text/ascii.h"
#include "engine/text/utf8.h"
#include "engine/value/operation.h"

namespace morv {

// An operand, or the operation_index of an operator.
using token_kind = std::uint8_t;
inline constexpr token_kind token_operand = 1;

// From the tightest binding to the loosest.
enum precedence_level : std::uint8_t {
  level_member,
  level_postfix,
  level_prefix,
  level_power,
  level_multiplicative,
  level_additive,
  level_shift,
  level_relational,
  level_equality,
  level_bit_and,
  level_bit_xor,
  level_bit_or,
  level_and,
  level_or,
  level_conditional,
  level_assign,
  level_none,  // Operands and commas.
};

struct token {
  value_word value;
  source_position position;
  token_kind kind;
  precedence_level level;
  std::uint16_t place;  // Its number in the list before any reduction.

  bool is_operand() const { return kind == token_operand; }
};

struct parser {
  parser(char* text, const parse_origin& source);

  char* at;
  const char* line_start;
  const char* cut = nullptr;   // Where a bracketed part ends, while one is being read.
  std::uint8_t origin;         // For val_new_operation.
  bool function_seen = false;  // A function ends every list that is being read.
  parse_location_scope location;
  const char* text_start;
  std::span<parse_placeholder> placeholders;  // See parse_bound_text.

  // Nested lists are stacked in these.
  std::vector<token> tokens;
  std::vector<value_word> words;

  bracket_index brackets;
  declared_names local_names;
  declared_names block_names;

  static std::uint32_t line() { return parse_location->line; }
  source_position position() const {
    return position_at(line(), static_cast<std::uint32_t>(at - line_start));
  }

  void count_line(const char* newline) {
    ++parse_location->line;
    line_start = newline;
  }

  // Gives the first character that is no blank.
  char skip_blanks() {
    char* next = at;
    for (; is_blank(*next); ++next) {
      if (*next == '\n') count_line(next);
    }
    at = next;
    return *next;
  }

  // Steps over blanks and the word when it comes next and is whole. Otherwise nothing moves.
  bool take_word(std::string_view word);

  value_word node(operation_index op, word_span operands, source_position where) const {
    return val_new_operation(op, operands, where, origin);
  }
  value_word node(operation_index op, std::initializer_list<value_word> operands,
                  source_position where) const {
    return node(op, word_span{operands}, where);
  }
};

// Never reads past the text's NUL.
inline bool starts_with(const char* text, std::string_view prefix) {
  for (const char c : prefix) {
    if (*text++ != c) return false;
  }
  return true;
}

inline std::string_view excerpt(const char* text, std::size_t characters = 120) {
  return text_line_excerpt(text, characters);
}

// The words pushed since it was made, until it ends.
class word_list {
 public:
  explicit word_list(parser& p) : words_{p.words}, base_{p.words.size()} {}
  word_list(const word_list&) = delete;
  ~word_list() { words_.resize(base_); }

  std::size_t size() const { return words_.size() - base_; }
  void push(value_word word) { words_.push_back(word); }
  // Lasts until the next push to any list.
  word_span words() const { return word_span{words_}.subspan(base_); }

 private:
  std::vector<value_word>& words_;
  std::size_t base_;
};

// The tokens of one expression list, stacked in the same way.
class token_list {
 public:
  explicit token_list(parser& p) : tokens_{p.tokens}, base_{p.tokens.size()} {}
  token_list(const token_list&) = delete;
  ~token_list() { tokens_.erase(tokens_.begin() + base_, tokens_.end()); }

  std::size_t size() const { return tokens_.size() - base_; }
  std::span<token> tokens() { return std::span{tokens_}.subspan(base_); }
  token_kind last_kind() const { return size() > 0 ? tokens_.back().kind : 0; }

  void push_operand(value_word value) { push(value, 0, token_operand, level_none); }
  void push_operator(operation_index op, precedence_level level, source_position position) {
    push(no_value, position, op, level);
    level_flags |= 1U << level;
  }

  std::uint32_t level_flags = 0;  // One bit for each level that has operators here.

 private:
  void push(value_word value, source_position position, token_kind kind, precedence_level level) {
    tokens_.push_back({value, position, kind, level, static_cast<std::uint16_t>(size())});
  }

  std::vector<token>& tokens_;
  std::size_t base_;
};

// Ends the text at a character for as long as it lives, and then moves the cursor behind that one.
class text_cut {
 public:
  text_cut(parser& p, char* where)
      : p_{p}, where_{where}, outer_{std::exchange(p.cut, where)}, kept_{*where} {
    *where = '\0';
  }
  text_cut(const text_cut&) = delete;
  ~text_cut() {
    *where_ = kept_;
    p_.cut = outer_;
    p_.at = where_ + 1;
  }

 private:
  parser& p_;
  char* where_;
  const char* outer_;
  char kept_;
};

// Where a keyword construct starts: for its node, and for the excerpts in its errors.
struct construct_start {
  const char* text;
  source_position position;
};

// tokens.cpp
// Appends one to four tokens, or none at a ';' or the end. True when it read a keyword construct.
bool parse_token(parser& p, token_list& list);
std::string_view parse_word(parser& p);
value_word parse_identifier(parser& p);

// literals.cpp; the cursor is on the literal's first character.
value_word parse_string_literal(parser& p);
value_word parse_number_literal(parser& p);
value_word parse_array_literal(parser& p);
value_word parse_object_literal(parser& p);

// placeholders.cpp: the bind placeholders of parse_bound_text.
// Reads the placeholder that starts at the cursor as an operand; false when none starts there.
bool parse_placeholder_token(parser& p, token_list& list);
// The literal or call node, wrapped when one of its elements or arguments is a whole placeholder.
value_word parse_wrap_placeholders(const parser& p, value_word code, word_span elements);

// reducers.cpp
// What remains of the tokens is operands and commas; none when the expression is malformed.
std::optional<std::span<token>> parse_reduce(const parser& p, token_list& list);

// expressions.cpp
enum class list_end { semicolon, also_inside_keyword };
// Reads the tokens of one list up to its ';' or the end of the text, or up to a function
// definition, which ends every list. More than `most` tokens raise `too_many`.
void parse_list_tokens(parser& p, token_list& list, std::size_t most, error::with_text too_many,
                       list_end end = list_end::semicolon);
// Appends fewer than `room` values and gives their number. Takes the ';' that ends the list.
std::size_t parse_expr_list(parser& p, word_list& values, std::size_t room,
                            list_end end = list_end::semicolon);
// The list as exactly one value, or no_value.
value_word parse_single_value(parser& p, std::size_t room);
// One element of an array or object literal, with its ','; no_value unless it is one value.
value_word parse_json_element(parser& p);
// With the cursor on an opening bracket: the one that closes it, or null.
char* parse_find_closing(parser& p);
// With the cursor on '(' or '[': the list inside.
void parse_bracketed_list(parser& p, word_list& values, std::size_t room);

// statements.cpp
value_word parse_statement(parser& p);
value_word parse_block(parser& p);

}  // namespace morv
