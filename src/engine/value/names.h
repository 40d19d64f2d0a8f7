// The name table. Identifiers, member names and Hash keys are interned once and are then compared
// as atoms. Atoms are handed out in order and last as long as the process, and so do their texts.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/value/word.h"

namespace morv {

// Interned first and in this order: module images rely on their numbers.
inline constexpr auto predefined_atoms =
    std::to_array<std::string_view>({"undefined",  "true",         "false",
                                     "null",       "NaN",          "this",
                                     "Math",       "column",       "value",
                                     "console",    "Object",       "Function",
                                     "Connection", "name",         "message",
                                     "Number",     "Integer",      "Float",
                                     "Date",       "Error",        "RegExp",
                                     "String",     "Array",        "Hash",
                                     "Exception",  "typeof",       "instanceof",
                                     "index",      "indices",      "input",
                                     "groups",     "length",       "no_authorization",
                                     "count",      "sum",          "max",
                                     "min",        "average",      "key",
                                     "group",      "total",        "total_count",
                                     "$set",       "$inc",         "$min",
                                     "$max",       "$mul",         "$rename",
                                     "$unset",     "_c__o__l__m_", "_v__a__l_",
                                     "_k__e__y_",  "new"});
inline constexpr value_word predefined_count = predefined_atoms.size();
static_assert(predefined_count == 53);

// The atom of a predefined name, found while compiling: atom("length").
consteval value_word atom(std::string_view name) {
  value_word number = 0;
  while (predefined_atoms.at(number) != name) ++number;
  return number;
}

// Where the variables of one name are, so that finding one needs no search.
struct name_binding {
  value_word global = no_value;  // A counted reference; no_value until the global exists.
  std::uint32_t local = 0;       // The newest slot of this name on the local stack, or 0.
};

// Indexed by atom. It moves when a name is added.
inline constinit std::vector<name_binding> global_table;

// Starts the table anew, with the predefined names alone.
void name_table_init();

value_word name_intern(std::string_view name);

// The name's atom, or no_value when it has none yet.
value_word name_find(std::string_view name);

// The view is followed by a NUL.
std::string_view name_text(value_word name);

// The global of this name, which is created as undefined when there is none.
inline value_word& global_declare(value_word name) {
  value_word& global = global_table[name].global;
  if (global == no_value) [[unlikely]]
    global = atom_undefined;
  return global;
}

inline bool global_exists(value_word name) { return global_table[name].global != no_value; }

}  // namespace morv
