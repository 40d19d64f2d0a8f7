// The check of everything that an image's statements reach, in its final place.
#pragma once

#include <cstdint>
#include <span>

#include "engine/value/word.h"

namespace morv {

// Where the image was placed: its records and its load-area words.
struct image_extent {
  std::uint32_t first_record;
  std::uint32_t records;
  std::uint32_t first_word;
  std::uint32_t words;
  std::uint32_t names;  // Every atom lies below this.
};

// Raises 1190 for the first fault. Mends what an image need not get right: the notes of the
// values, the holes of tables and the reference counts, which become permanent. Then marks the
// assignments that may grow a text, as the parser marks them.
void image_check_code(const image_extent& extent, std::span<const value_word> statements);

}  // namespace morv
