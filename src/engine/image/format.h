// The layout of a compiled module image. All numbers are 32-bit little-endian.
//
//   raw length, stored length, body
//
// The body is the section data itself when the two lengths are equal, else its packed form (see
// area_image_unpack). The section data is a row of sections, each a tag, a count and its data, up
// to the end tag or the raw length. Words inside the image name its first record block and its
// first load block as block 0; the fixup sections list the words that the loader relocates.
#pragma once

#include <cstdint>
#include <string_view>

namespace morv {

enum image_section : std::uint32_t {
  // count: full blocks << 16 | records of the last block; then 16 bytes per record.
  image_record_blocks = 0x1000100,
  // count: full blocks << 16 | words of the last block; then the words, then one used-word count
  // per block.
  image_load_blocks = 0x1000200,
  // count: names n; then n entries of 12 bytes, n sorted index entries of 8 bytes, a pool size and
  // the pool of NUL-terminated names. The first names are the predefined ones, in their order.
  image_name_table = 0x1000300,
  // count: atoms; the module's global variables.
  image_global_names = 0x1000400,
  // count: positions. In record blocks a position is block << 16 | word (0-1023); in load blocks
  // it is a load address relative to the image.
  image_atom_fixups_records = 0x1000500,
  image_record_fixups_records = 0x1000600,
  image_load_fixups_records = 0x1000700,
  image_atom_fixups_load = 0x1000800,
  image_record_fixups_load = 0x1000900,
  image_load_fixups_load = 0x1000A00,
  // count: statements; the words of the module's top-level statements.
  image_statements = 0x1000B00,
  image_end = 0xFFFFFFFF,
};

// One entry of the image's name table.
struct image_name_entry {
  std::uint8_t zero;
  std::uint8_t length;
  std::uint16_t zero_too;
  std::uint32_t key;     // image_name_key of the text
  std::uint32_t offset;  // of the text in the pool
};
static_assert(sizeof(image_name_entry) == 12);

// The weak hash that the image format names its texts by: the length in the top byte, and below
// it the sum over the 1-based positions i of (i mod 17) times the byte.
constexpr std::uint32_t image_name_key(std::string_view text) {
  std::uint32_t sum = 0;
  for (std::uint32_t i = 1; i <= text.size(); ++i) {
    sum += (i % 17) * static_cast<unsigned char>(text[i - 1]);
  }
  return static_cast<std::uint32_t>(text.size()) << 24 | (sum & 0xFFFFFF);
}

// The bytes at the start of a packed body.
struct image_packing {
  std::uint8_t zeros_escape;  // followed by n: n zero bytes; n = 0 gives the escape itself
  std::uint8_t two_zeros;     // doubled: the byte itself
  std::uint8_t three_zeros;
  std::uint8_t four_zeros;
  std::uint8_t stored_runs;  // how many keys carry their run length in the header
  std::uint8_t keys;         // then the key bytes, their value bytes and the stored run lengths
};
static_assert(sizeof(image_packing) == 6);

}  // namespace morv
