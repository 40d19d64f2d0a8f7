// Elements and members: reading them, and the places that assignments write to.
#pragma once

#include "engine/eval/eval.h"

namespace morv {

enum class value_ptr_kind : std::uint8_t { none, variable, element, pair, last_index };

// A place is a held container and a key, never a pointer: script code may run between finding it
// and writing to it. It need not exist yet.
struct value_ptr {
  value_ptr_kind kind = value_ptr_kind::none;
  bool is_const = false;
  std::uint32_t key = 0;  // The variable's name, the element's index or the pair's key.
  held container;
  held value;  // What the place held when it was found; undefined when it does not exist.

  [[gnu::always_inline]] ~value_ptr() = default;
};

// What a missing element or numbered pair means while a place is being found.
enum class when_missing : bool { raise, undefined };

// Evaluates an expression as a target. One that is no place gives the kind none and its value.
value_ptr eval_resolve(value_word target, when_missing missing);

// Writes to a place of any kind but none, and creates it if it is missing.
void eval_store_ref(const value_ptr& place, fast_value value);

// The whole of `target = value` for a target that is no plain variable. The caller holds the value.
void eval_store_target(value_word target, fast_value value);

class text_growth;

// The whole of `target = ` a text that `growth` gathered, for a target that is no plain variable:
// finished where the target's place is found. Gives the value stored.
fast_value eval_store_growth(value_word target, text_growth& growth);

// Where the place's value is at this moment, or null.
value_word* eval_place_word(const value_ptr& place);

}  // namespace morv
