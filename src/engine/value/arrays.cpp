#include "engine/value/arrays.h"

#include <algorithm>

namespace morv {
namespace {

std::size_t storage_bytes(std::size_t capacity) {
  if (capacity > limit::array_elements) raise_eval_error(error::out_of_memory);
  return capacity * sizeof(value_word);
}

// A slot is usually larger than what was asked for; the Array may use all of it.
void adopt_storage(val_array_record& record, area_address storage, std::size_t capacity) {
  record.elements = storage;
  record.capacity =
      static_cast<std::uint32_t>(std::max(capacity, area_capacity(storage) / sizeof(value_word)));
}

}  // namespace

value_word val_new_array(std::size_t capacity) {
  val_require_record();
  const area_address storage = area_alloc(storage_bytes(capacity));
  const value_word array = val_new_record(tag_array);
  adopt_storage(as_array(array), storage, capacity);
  return array;
}

void val_array_reserve(value_word array, std::size_t capacity) {
  val_array_record& record = as_array(array);
  if (capacity <= record.capacity) return;
  const std::size_t usual = std::size_t{record.capacity} + record.capacity / 2 + 4;
  capacity = std::max(capacity, std::min(usual, limit::array_elements));
  const std::size_t used = record.count * sizeof(value_word);
  adopt_storage(record, area_resize(record.elements, used, storage_bytes(capacity)), capacity);
}

}  // namespace morv
