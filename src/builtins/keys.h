// The keys of the three containers, shared by their keys() methods and Object.keys.
#pragma once

#include "engine/value/word.h"

namespace morv {

// The Integers 0 to count - 1.
value_word js_array_keys_of(value_word array);

// Per pair in order: an index as a new Integer, a name as its atom.
value_word js_keyed_array_keys_of(value_word keyed_array);

// Per entry in order: a new String of the key's name.
value_word js_hash_keys_of(value_word hash);

}  // namespace morv
