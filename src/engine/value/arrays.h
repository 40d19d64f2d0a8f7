// Array values. A span of elements lasts until the Array grows or script code runs.
#pragma once

#include "engine/value/counting.h"

namespace morv {

inline std::span<value_word> val_elements(value_word array) {
  const val_array_record& record = as_array(array);
  return {area_ptr<value_word>(record.elements), record.count};
}

// An empty Array with room for at least this many elements.
value_word val_new_array(std::size_t capacity = 0);

// Makes room for this many elements in all. An Array that would be too long raises 1400.
void val_array_reserve(value_word array, std::size_t capacity);

// Retains the element. If there is no room for it, a temporary is dropped.
inline void val_array_push(value_word array, value_word element) {
  held kept{element};
  val_array_record& record = as_array(array);
  if (record.count == record.capacity) val_array_reserve(array, record.count + 1);
  area_ptr<value_word>(record.elements)[record.count++] = kept.take();
}

}  // namespace morv
