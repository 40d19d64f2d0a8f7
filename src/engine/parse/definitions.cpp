// var, let, const and function.
#include <algorithm>

#include "engine/parse/keywords.h"
#include "engine/value/names.h"

namespace morv {
namespace {

// parse_expr_list gives fewer values than its room, so the room is one more than a node's operands
// may number.
constexpr std::size_t declaration_room = limit::node_operands + 1;
// Lets at most 255 parameters through, which is also the most that the 8-bit parameter_count can
// hold.
constexpr std::size_t parameter_room = 256;

// Accepts `a` and `a = 1`, but not `a.b = 1`, whose left side is no atom. An empty list passes
// too, so a caller that needs a name must check the count itself.
bool are_declarations(word_span values) {
  return std::ranges::all_of(values, [](value_word value) {
    return val_is<tag_atom>(val_is<tag_operation>(value) && is_assignment(as_node(value).op)
                                ? as_node(value).left()
                                : value);
  });
}

// Inside a block only that block's own names count, so an inner block may reuse an outer name.
// Elsewhere the vars of the function and the globals count.
bool is_taken(const parser& p, value_word name) {
  if (p.block_names.in_range()) return p.block_names.innermost_has(name);
  return p.local_names.innermost_has(name) || global_exists(name);
}

// Gives no_value for a function without a name. A name is declared before parse_function opens the
// new range, so it belongs to the surrounding function or to the globals.
value_word read_function_name(parser& p, const construct_start& start) {
  if (!is_word_start(p.skip_blanks())) return no_value;
  const value_word name = parse_identifier(p);
  if (name < predefined_count)
    raise_parse_error(error::reserved_function_name, excerpt(start.text));
  parse_declare_variable(p, name);
  return name;
}

bool read_parameters(parser& p, word_list& parameters) {
  char* end = p.skip_blanks() == '(' ? parse_find_closing(p) : nullptr;
  if (end == nullptr) return false;
  ++p.at;
  const text_cut inside{p, end};
  parse_expr_list(p, parameters, parameter_room);
  // The cut still stands here, so a NUL means that the list was read right up to the ')'.
  return *p.at == '\0' && are_declarations(parameters.words());
}

}  // namespace

// A var belongs to the whole function, whatever block it stands in. A repeated one keeps its first
// position, so each local is stored once.
void parse_declare_variable(parser& p, value_word name) {
  if (!p.local_names.in_range()) {
    global_declare(name);
  } else if (!p.local_names.innermost_has(name)) {
    p.local_names.add(name);
  }
}

value_word parse_var_statement(parser& p, const keyword_row&, const construct_start& start) {
  word_list values{p};
  if (parse_expr_list(p, values, declaration_room) == 0 || !are_declarations(values.words())) {
    raise_parse_error(error::bad_var, excerpt(start.text));
  }
  for (const value_word value : values.words()) parse_declare_variable(p, declared_name(value));
  return p.node(op_var, values.words(), start.position);
}

value_word parse_let_const(parser& p, const keyword_row& keyword, const construct_start& start) {
  word_list values{p};
  if (parse_expr_list(p, values, declaration_room) == 0 || !are_declarations(values.words())) {
    raise_parse_error(error::bad_let, keyword.word, excerpt(start.text));
  }
  for (const value_word value : values.words()) {
    const value_word name = declared_name(value);
    if (is_taken(p, name))
      raise_parse_error(error::repeated_let, keyword.word, excerpt(start.text));
    // Added before the next name is checked, so `let a, a` in a block is refused at the second
    // one.
    if (p.block_names.in_range()) p.block_names.add(name);
  }
  return p.node(keyword.op, values.words(), start.position);
}

value_word parse_function(parser& p, const keyword_row&, const construct_start& start) {
  const std::uint32_t first_line = parser::line();
  const value_word name = read_function_name(p, start);
  word_list names{p};
  if (!read_parameters(p, names) || p.skip_blanks() != '{') {
    raise_parse_error(error::bad_function, excerpt(start.text));
  }
  // Taken now, because the locals are pushed to the same list below.
  const std::size_t parameter_count = names.size();

  const declared_names::range scope{p.local_names};
  const value_word body = parse_block(p);
  const word_span locals = p.local_names.innermost();
  if (locals.size() > limit::function_locals) {
    raise_parse_error(error::bad_function, excerpt(start.text));
  }
  // The stored words are the parameters and then the locals. With two parameters and three locals
  // there are five, and the two counts tell them apart.
  for (const value_word local : locals) names.push(local);

  val_require_record();
  const area_address storage = names.size() > 0 ? val_store_words(names.words()) : 0;
  const value_word function = val_new_record(tag_function);
  as_function(function) = {.header = tag_function,
                           .module = static_cast<std::uint8_t>(p.origin & ~no_step_bit),
                           .parameter_count = static_cast<std::uint8_t>(parameter_count),
                           .local_count = static_cast<std::uint8_t>(locals.size()),
                           .body = val_retain(body),
                           .names = storage,
                           .first_line = static_cast<std::uint16_t>(first_line),
                           .last_line = static_cast<std::uint16_t>(parser::line())};
  // Set only after the body, whose own lists clear the flag, so that the lists around this
  // function end here.
  p.function_seen = true;
  return name != no_value ? p.node(op_assign, {name, function}, start.position) : function;
}

}  // namespace morv
