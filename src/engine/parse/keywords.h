// Keywords. Each reads its whole construct, at the start of a statement or inside an expression.
#pragma once

#include "engine/parse/parser.h"

namespace morv {

struct keyword_row;

// Starts with the cursor behind the keyword.
using keyword_handler = value_word(parser& p, const keyword_row& keyword,
                                   const construct_start& start);

struct keyword_row {
  std::string_view word;
  keyword_handler* handler;
  operation_index op = op_nop;
};

// Null when the word is no keyword.
const keyword_row* parse_classify_keyword(std::string_view word);

// definitions.cpp
keyword_handler parse_var_statement, parse_let_const, parse_function;
// Notes a var of the function being parsed, or a global.
void parse_declare_variable(parser& p, value_word name);

// control.cpp
keyword_handler parse_if_statement, parse_while_statement, parse_do_while_statement,
    parse_for_statement, parse_try_statement, parse_throw_statement, parse_jump_statement,
    parse_return_statement;

// switch.cpp
keyword_handler parse_switch_statement;

}  // namespace morv
