// What the built-in methods share in reading their arguments.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "builtins/codes.h"
#include "engine/error/raise.h"
#include "engine/value/records.h"

namespace morv {

// The value of an Integer argument; anything else raises the error.
inline std::int32_t integer_argument(value_word argument, error::plain refusal) {
  if (!val_is<tag_integer>(argument)) raise_eval_error(refusal);
  return val_integer(argument);
}

// A position in a sequence of `count`: from the end when negative, and never outside 0..count.
inline std::size_t clamp_position(std::int64_t position, std::size_t count) {
  const auto length = static_cast<std::int64_t>(count);
  if (position < 0) return static_cast<std::size_t>(std::max<std::int64_t>(length + position, 0));
  return static_cast<std::size_t>(std::min(position, length));
}

}  // namespace morv
