// Every script value is one 32-bit word: a tag in bits 24-27 and a payload below it.
// Bits 28-31 are always zero in a value.
#pragma once

#include <cstdint>
#include <span>

namespace morv {

using value_word = std::uint32_t;
using word_span = std::span<const value_word>;

enum value_tag : std::uint8_t {
  tag_atom = 0,           // immediate: the number of a name
  tag_sql_object = 1,     // slot; nothing creates it
  tag_integer = 2,        // record
  tag_db_connection = 3,  // slot
  tag_date = 5,           // record
  tag_error = 6,          // slot
  tag_regexp = 7,         // slot
  tag_float = 8,          // record
  tag_string = 9,         // record
  tag_array = 10,         // record
  tag_keyed_array = 11,   // record
  tag_hash = 12,          // record
  tag_operation = 13,     // record
  tag_function = 14,      // record
  tag_index_key = 15,     // immediate: the key of a numbered pair in a keyed array
};

constexpr value_tag val_tag(value_word word) { return static_cast<value_tag>(word >> 24); }
constexpr std::uint32_t val_payload(value_word word) { return word & 0xFFFFFF; }
constexpr value_word val_word(value_tag tag, std::uint32_t payload) {
  return value_word{tag} << 24 | payload;
}

// A word with any of bits 28-31 set, which only outside bytes can hold, has none of the tags.
template <value_tag... Tags>
constexpr bool val_is(value_word word) {
  if constexpr (sizeof...(Tags) == 1) {
    return ((word >> 24 == Tags) && ...);
  } else {
    return word >> 28 == 0 && (((1U << Tags) | ...) >> (word >> 24) & 1) != 0;
  }
}

constexpr bool val_is_number(value_word word) { return val_is<tag_integer, tag_float>(word); }
constexpr bool val_is_immediate(value_word word) { return val_is<tag_atom, tag_index_key>(word); }
constexpr bool val_is_container(value_word word) {
  return val_is<tag_array, tag_keyed_array, tag_hash>(word);
}
constexpr bool val_is_slot_value(value_word word) {
  return val_is<tag_sql_object, tag_db_connection, tag_error, tag_regexp>(word);
}

constexpr value_word index_key(std::uint32_t index) { return val_word(tag_index_key, index); }

// Stands where a value could stand and none does. No name has this number.
inline constexpr value_word no_value = 0xFFFFFF;

// The first five atoms are the constants.
inline constexpr value_word atom_undefined = 0;
inline constexpr value_word atom_true = 1;
inline constexpr value_word atom_false = 2;
inline constexpr value_word atom_null = 3;
inline constexpr value_word atom_nan = 4;

constexpr value_word val_boolean(bool truth) { return truth ? atom_true : atom_false; }

// An atom that names a variable: any but the five constants.
constexpr bool val_is_identifier(value_word word) {
  return word > atom_nan && val_is<tag_atom>(word);
}

}  // namespace morv
