// The one routine that copies containers: for literals, for deep copies and for shallow ones.
#pragma once

#include "engine/value/arrays.h"
#include "engine/value/pairs.h"

namespace morv {

// A new container of the same kind, with the same keys and class, that holds what `convert` makes
// of each value. `convert` may run script code, but not code that can reach the original.
template <class Convert>
value_word val_copy_container(value_word original, Convert convert) {
  if (val_is<tag_array>(original)) {
    held copy{val_new_array(as_array(original).count)};
    for (const value_word element : val_elements(original)) val_array_push(copy, convert(element));
    return copy.hand_back();
  }
  const std::span<const val_pair> pairs = val_pairs(original);
  const bool is_hash = val_is<tag_hash>(original);
  held copy{is_hash ? val_new_hash(pairs.size()) : val_new_keyed_array(pairs.size())};
  if (is_hash) as_hash(copy).class_name = as_hash(original).class_name;
  for (const val_pair& pair : pairs) val_pair_append(copy, pair.key, convert(pair.value));
  return copy.hand_back();
}

}  // namespace morv
