// The layout of a compiled pattern, as far as the value store must know it. It is a file format.
#pragma once

#include <cstddef>
#include <span>

#include "engine/value/records.h"

namespace morv {

struct regex_node {
  value_word sub_pattern;  // A group's body or an assertion's pattern, owned by the node; or 0.
  value_word group_name;
  std::uint8_t kind;
  std::uint8_t quantifier;
  std::uint8_t lookaround;
  std::uint8_t class_or_group;
  std::uint16_t min_count;
  std::uint16_t max_count;
  std::uint16_t pool_offset;
  std::uint16_t text_length;
};

// With this flag the slot is a regex_alternation: `nodes` lists the words of its alternatives.
inline constexpr std::uint8_t regex_alternation_flag = 0x80;

// The pool of UTF-16 units follows pool_length directly.
struct val_regexp_slot {
  record_header header;
  std::uint8_t flags;
  std::uint16_t node_count;
  area_address nodes;
  std::int32_t last_index;
  std::uint16_t pool_length;

  bool is_alternation() const { return (flags & regex_alternation_flag) != 0; }
  // The flags of the pattern itself.
  std::uint8_t pattern_flags() const {
    return static_cast<std::uint8_t>(flags & ~regex_alternation_flag);
  }
  word_span alternatives() const { return {area_ptr<value_word>(nodes), node_count}; }
  std::span<regex_node> node_list() const { return {area_ptr<regex_node>(nodes), node_count}; }
};

static_assert(sizeof(regex_node) == 20 && offsetof(regex_node, min_count) == 12);
static_assert(offsetof(val_regexp_slot, last_index) == 8 &&
              offsetof(val_regexp_slot, pool_length) == 12);

inline val_regexp_slot& as_regexp(value_word word) {
  return *area_ptr<val_regexp_slot>(val_payload(word));
}

}  // namespace morv
