// Source text to code trees. A text is writable and ends in a NUL: the parser cuts bracketed parts
// off while it reads them. Comments must have been stripped. Refusals are parse errors.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/value/counting.h"

namespace morv {

// A bind placeholder of a text that the redis bridge parses: '%' and its digits at an offset of the
// text, as the bridge's own scan found it. When the parser takes it as a token, it sets `read` and
// gives the node it made.
struct parse_placeholder {
  std::uint32_t offset;
  std::uint32_t length;
  std::int32_t number;
  bool read = false;
  value_word node = 0;
};

struct parse_origin {
  unsigned module;
  std::uint32_t line = 1;
  bool step_points = false;       // Whether the debugger may stop in this code.
  bool report_functions = false;  // Whether a trailing function definition earns a diagnostic.
  // Empty but for the bridge's texts: anywhere else a '%' is an operator.
  std::span<parse_placeholder> placeholders = {};
};

// Code is freed when the last holder of its words lets go.
using statement_list = std::vector<held>;

// Appends one word for each statement of the text.
void parse_statement_list(char* text, const parse_origin& origin, statement_list& statements);

// Strips the comments of a text that is parsed from `origin` next, so that a comment left open is
// reported at the place where the parse would report any other fault of the text.
void parse_strip_comments(char* text, const parse_origin& origin);

// The parser reads a text up to its first NUL, so a text that holds one, read from `origin`, is
// refused with 1015 at the NUL's line rather than read in part.
void parse_refuse_nul(std::string_view text, const parse_origin& origin);

// Strips the comments of a module's source and appends its statements.
void parse_module(char* source, unsigned module, statement_list& statements);

// A run's TOP text, its comments stripped: exactly one call, or undefined when it holds no token.
// Its code belongs to `module` and has no step points.
held parse_top_statement(char* text, unsigned module);

// For text that a running script supplies. Its errors name the line of the node being evaluated.
statement_list parse_run_time_text(std::string text);

// As parse_run_time_text, for an expression part of a key pattern with binds. Each placeholder that
// stands where a token starts is read as an operand of its own, an op_bind_placeholder node whose
// operand is its number. Where it is a whole element of an Array literal, or a whole argument of a
// call or `new`, the literal or the call node is wrapped in an op_bind_placeholder node of one
// operand, so that the bridge can give an Array's elements there. A placeholder inside a literal
// is not read; the caller sees it by its `read` flag.
statement_list parse_bound_text(std::string text, std::span<parse_placeholder> placeholders);

// One `name: value` as an object literal writes it. The value is not evaluated.
struct parsed_member {
  value_word key;
  held value;
};
parsed_member parse_object_member(char* text, const parse_origin& origin);

}  // namespace morv
