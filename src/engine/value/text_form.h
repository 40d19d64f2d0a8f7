// The text of any value. A function has none and raises 2520 or 2522; a container that holds
// itself, or a text too long for a String, raises 1400.
#pragma once

#include <string>

#include "engine/value/word.h"

namespace morv {

enum class quote_mode { plain, quoted };

// The top-level form: a String as it is, containers with their Strings quoted, Hash keys bare.
std::string val_to_text(value_word value);

// The nested form: Hash keys in single quotes, and Strings in double quotes when the mode says so
// or they stand in a Hash.
void val_append_text(std::string& out, value_word value, quote_mode mode);

}  // namespace morv
