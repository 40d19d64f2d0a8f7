// The 16-byte records behind most values, and the area they live in. Module images carry records
// byte for byte, so these layouts are a file format. A record never moves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/error/raise.h"
#include "engine/limits.h"
#include "engine/value/areas.h"
#include "engine/value/word.h"

namespace morv {

// The first byte of every record and slot value: the reference count above the value_tag.
using record_header = std::uint8_t;
inline constexpr record_header one_reference = 0x10;
inline constexpr record_header permanent_count = 0xF0;

// Byte 1 of a String or a container notes what the running engine has learned about the value.
// It is zero in a module image.
using record_notes = std::uint8_t;

struct alignas(16) value_record {
  record_header header;
  std::uint8_t rest[15];
};

struct val_integer_record {
  record_header header;
  std::int32_t value;
};

struct val_float_record {
  record_header header;
  double value;
};

inline constexpr std::uint16_t string_template_flag = 0x8000;

struct val_string_record {
  record_header header;
  record_notes notes;
  std::uint16_t flags;
  area_address text;  // UTF-8 with a NUL behind it.
  value_word name;    // The text's atom when the notes say so. An image has length + 8 here.
  std::uint32_t length;
};

struct val_array_record {
  record_header header;
  record_notes notes;
  area_address elements;
  std::uint32_t count;
  std::uint32_t capacity;
};

struct val_pair {
  value_word key;  // An atom or an index_key.
  value_word value;
};

struct val_keyed_array_record {
  record_header header;
  record_notes notes;
  std::uint16_t holes;  // Removed pairs that `count` still includes. Zero in an image.
  area_address pairs;
  std::uint32_t count;
  std::uint32_t capacity;
};

struct val_hash_record {
  record_header header;
  record_notes notes;
  std::uint16_t holes;  // As in a keyed array.
  std::uint16_t count;
  std::uint16_t capacity;
  area_address pairs;
  value_word class_name;  // The constructor's name, or 0.
};

struct val_function_record {
  record_header header;
  std::uint8_t module;
  std::uint8_t parameter_count;
  std::uint8_t local_count;
  value_word body;
  area_address names;  // The parameters (an atom, or the node name = default), then the locals.
  std::uint16_t first_line;
  std::uint16_t last_line;
};

static_assert(sizeof(value_record) == 16);
static_assert(offsetof(val_integer_record, value) == 4 && offsetof(val_float_record, value) == 8);
static_assert(offsetof(val_string_record, flags) == 2 && offsetof(val_string_record, text) == 4 &&
              offsetof(val_string_record, length) == 12);
static_assert(offsetof(val_array_record, elements) == 4 && sizeof(val_array_record) == 16);
static_assert(offsetof(val_keyed_array_record, pairs) == 4 && sizeof(val_keyed_array_record) == 16);
static_assert(offsetof(val_hash_record, count) == 4 && offsetof(val_hash_record, pairs) == 8 &&
              offsetof(val_hash_record, class_name) == 12);
static_assert(offsetof(val_function_record, body) == 4 &&
              offsetof(val_function_record, first_line) == 12);

// All blocks lie side by side, so a word's payload is an index. Untouched pages cost nothing.
inline constinit value_record record_area[limit::record_blocks * limit::records_per_block]{};
inline constinit std::uint32_t records_touched = 0;
inline constinit free_list free_records;

template <class Record>
Record& val_record(value_word word) {
  static_assert(sizeof(Record) <= sizeof(value_record));
  return reinterpret_cast<Record&>(record_area[word & 0xFFFFF]);
}

inline std::int32_t val_integer(value_word word) {
  return val_record<val_integer_record>(word).value;
}
inline double val_float(value_word word) { return val_record<val_float_record>(word).value; }

// Of an Integer or a Float.
inline double val_number(value_word word) {
  return val_is<tag_integer>(word) ? val_integer(word) : val_float(word);
}

inline val_string_record& as_string(value_word word) { return val_record<val_string_record>(word); }
inline val_array_record& as_array(value_word word) { return val_record<val_array_record>(word); }
inline val_keyed_array_record& as_keyed_array(value_word word) {
  return val_record<val_keyed_array_record>(word);
}
inline val_hash_record& as_hash(value_word word) { return val_record<val_hash_record>(word); }
inline val_function_record& as_function(value_word word) {
  return val_record<val_function_record>(word);
}

inline constexpr auto record_cell = [](std::uint32_t index) { return &record_area[index]; };

// After this the next val_new_record cannot fail: ask before allocating the record's storage.
inline void val_require_record() {
  if (free_records.empty() && records_touched == std::size(record_area)) [[unlikely]] {
    raise_eval_error(error::record_area_full);
  }
}

// A zeroed record with the count 0.
inline value_word val_new_record(value_tag tag) {
  val_require_record();
  const std::uint32_t index =
      free_records.empty() ? records_touched++ : free_records.take(record_cell);
  memory_unpoison(&record_area[index], sizeof(value_record));
  record_area[index] = {};
  record_area[index].header = tag;
  return val_word(tag, index);
}

inline void val_free_record(value_word word) noexcept {
  free_records.give(word & 0xFFFFF, sizeof(value_record), record_cell);
}

inline value_word val_new_integer(std::int32_t value) {
  const value_word word = val_new_record(tag_integer);
  val_record<val_integer_record>(word).value = value;
  return word;
}

inline value_word val_new_float(double value) {
  const value_word word = val_new_record(tag_float);
  val_record<val_float_record>(word).value = value;
  return word;
}

// The first record block that is still wholly unused.
inline std::uint32_t record_floor() {
  return (records_touched + limit::records_per_block - 1) / limit::records_per_block;
}

// Hands the records from the record_floor on to a module image, which has checked that they fit.
inline void record_area_claim(std::uint32_t records) {
  records_touched = record_floor() * limit::records_per_block + records;
}

}  // namespace morv
