// What the engine needs from the folders built on top of it, and what a folder of the engine needs
// from one above it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morv {

using value_word = std::uint32_t;
struct method_table;
struct val_regexp_slot;

// A global function or a constructor: it gets its arguments as expressions and evaluates those it
// needs.
using global_function = value_word(std::span<const value_word> expressions);

// From eval/, for the parser's table of constructors.
global_function js_number, js_string, js_integer, js_float, js_array, js_exception;

// From host/.
std::string_view host_module_name(unsigned module);
void host_print_console_line(std::string_view prefix, std::string_view text);

// From regex/. The literal starts after its opening '/'; the result is the text after its flags.
const char* regex_compile_literal(const char* text, value_word& pattern);
value_word js_regexp_new(std::span<const value_word> expressions);
void regex_append_literal_text(std::string& out, value_word pattern);
// For a pattern slot that an image placed, and one that is freed: what the matcher keeps beside it.
void regex_index_classes(const val_regexp_slot& slot);
void regex_drop_classes(const val_regexp_slot& slot) noexcept;
extern const method_table regexp_method_table;
extern const method_table regexp_property_table;

// From builtins/.
value_word js_date_construct(std::span<const value_word> expressions);
void text_format_date(std::string& out, value_word date);
value_word js_number_parse_int(std::span<const value_word> arguments);
value_word js_number_parse_float(std::span<const value_word> arguments);
extern const method_table math_method_table;
extern const method_table object_method_table;
extern const method_table number_method_table;
extern const method_table date_static_method_table;
extern const method_table string_static_method_table;
extern const method_table string_method_table;
extern const method_table array_method_table;
extern const method_table keyed_array_method_table;
extern const method_table hash_method_table;
extern const method_table date_method_table;

}  // namespace morv
