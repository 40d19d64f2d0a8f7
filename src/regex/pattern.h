// Compiled patterns: the node kinds and codes of the slot format, the compiler, the matcher and the
// exec result. The slot layout itself is in engine/value/regexp_slot.h, because module images
// carry it byte for byte.
//
// A subject is UTF-16 units of the basic plane with a 0 unit after its last, which the tests at
// the end read as s[length]; the matcher reads nothing before s[0], though the buffers made here
// keep a 0 unit there too. Under flag i its letters a-z are already A-Z, as the pattern's are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/value/regexp_slot.h"

namespace morv {

namespace limit {
// Each group level is compiled, and matched, one call deeper.
inline constexpr int pattern_nesting = 100;
// The 16-bit fields of the slot address no more.
inline constexpr std::size_t pattern_nodes = 0xFFFF;
inline constexpr std::size_t pattern_pool_units = 0xFFFF;
// The 8-bit group field.
inline constexpr int pattern_groups = 255;
inline constexpr std::size_t group_name_bytes = 200;
}  // namespace limit

enum regex_flag : std::uint8_t {
  flag_multiline = 0x04,
  flag_ignore_case = 0x08,
  flag_global = 0x10,
  flag_sticky = 0x20,
  flag_dot_all = 0x40,
};

enum regex_node_kind : std::uint8_t {
  node_text = 10,  // two or more units
  node_unit = 11,
  node_line_start = 12,
  node_line_end = 13,
  node_class = 20,
  node_not_class = 21,
  node_word = 22,
  node_not_word = 23,
  node_digit = 24,
  node_not_digit = 25,
  node_space = 26,
  node_not_space = 27,
  node_boundary = 28,
  node_not_boundary = 29,
  node_any_but_break = 30,
  node_backreference = 31,
  node_any = 33,
  node_group = 60,
  node_plain_group = 61,
};

// The low bits of a quantifier; `lazy_quantifier` is added for the lazy form.
enum regex_quantifier_code : std::uint8_t {
  quantifier_none = 0,
  quantifier_exact = 1,     // {n}
  quantifier_optional = 2,  // ?
  quantifier_range = 4,     // {n,m}
  quantifier_repeat = 8,    // *, +, {n,}
  lazy_quantifier = 0x20,
};

enum regex_lookaround_code : std::uint8_t {
  lookahead = 70,            // (?=...), tested at the end of the node before it
  negative_lookahead = 71,   // (?!...)
  lookbehind = 80,           // (?<=...), tested at the start of the node after it
  negative_lookbehind = 81,  // (?<!...)
};

// Class bits: \w \W \d \D \s \S.
inline constexpr std::uint8_t class_word = 1, class_not_word = 2, class_digit = 4,
                              class_not_digit = 8, class_space = 16, class_not_space = 32;

inline constexpr std::uint16_t unbounded_count = 0xFFFF;

inline const char16_t* regex_pool(const val_regexp_slot& slot) {
  return reinterpret_cast<const char16_t*>(reinterpret_cast<const std::byte*>(&slot) + 14);
}

// The members of a class: its text, but for the 0 member that closes it when it has class bits.
// Any other 0 member is the NUL, a member like any other. A loaded image's node text lies within
// its pool.
inline std::u16string_view regex_class_members(const regex_node& node, const char16_t* pool) {
  const std::size_t count = node.text_length;
  const bool closed =
      node.class_or_group != 0 && count > 0 && pool[node.pool_offset + count - 1] == 0;
  return {pool + node.pool_offset, closed ? count - 1 : count};
}

// A capture lives in the group node. Its low halves are min_count and max_count as the format
// says; the high halves go to pool_offset and text_length, which a group node does not use, so
// that captures are right in subjects of any length.
inline int capture_start(const regex_node& group) {
  return group.min_count | group.pool_offset << 16;
}
inline int capture_end(const regex_node& group) {
  return group.max_count | group.text_length << 16;
}
inline void set_capture(regex_node& group, int start, int end) {
  group.min_count = static_cast<std::uint16_t>(start);
  group.pool_offset = static_cast<std::uint16_t>(start >> 16);
  group.max_count = static_cast<std::uint16_t>(end);
  group.text_length = static_cast<std::uint16_t>(end >> 16);
}

// The flag letters g i m s u y, in any order and number. Others raise 4795.
std::uint8_t regex_parse_flags(std::string_view letters);

// A fresh pattern value (count 0). Its sub-patterns belong to it. Syntax errors are parse errors.
value_word regex_compile(std::u16string_view units, std::uint8_t flags);

// The same for UTF-8 text; an empty text raises the parse error 4800.
value_word regex_compile_text(std::string_view text, std::uint8_t flags);

// The end of the first match that starts at or after `start`, or -1; its start goes to `out`.
// A `start` at the end of the subject finds nothing, though a search from an earlier start may
// find an empty match there.
int regex_match(const char16_t* subject, int length, int start, value_word pattern, int& out,
                std::uint8_t flags);

// The keyed array that exec gives for the match [start, end).
value_word regex_exec_result(int end, int start, const char16_t* subject, value_word pattern,
                             value_word input);

// The pattern as it was compiled, in pattern syntax.
void regex_source_text(std::string& out, value_word pattern);

// The letters of the flags, in the order i m g y s.
std::string regex_flag_letters(std::uint8_t flags);

// A subject prepared for matching, and the unchanged units that results are taken from.
struct regex_subject {
  std::u16string units;   // 0, the subject, 0
  std::u16string folded;  // the same with a-z as A-Z, when the pattern ignores case
  int length = 0;

  const char16_t* text() const { return units.data() + 1; }
  const char16_t* matched() const { return (folded.empty() ? units : folded).data() + 1; }
  std::u16string_view part(int start, int end) const {
    return {text() + start, static_cast<std::size_t>(end - start)};
  }
};

// An empty text raises the parse error 4800.
regex_subject regex_prepare_subject(std::string_view text, bool fold_case);

}  // namespace morv
