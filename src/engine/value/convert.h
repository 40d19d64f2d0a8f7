// New values made from other values. None of these keeps or drops its argument.
#pragma once

#include "engine/text/number.h"
#include "engine/value/word.h"

namespace morv {

// The value of a number literal: an Integer when it fits 32 bits, else a Float. A hexadecimal one
// may use all 32 bits, so that it can serve as a mask.
value_word val_new_literal_number(const scanned_number& number);

// Integer(x) and Float(x).
value_word val_to_integer(value_word value);
value_word val_to_float(value_word value);

// A deep copy. What never changes, and Errors and patterns, are shared; an atom raises 1420.
value_word val_clone(value_word value);

}  // namespace morv
