// A compiled pattern rendered back into pattern text. It shows the pattern as compiled: letters
// folded under flag i are upper case, class members come in stored order with long runs
// shortened, and the lazy star and plus take the brace form.
#include <cstdio>

#include "engine/error/stack_check.h"
#include "engine/needs.h"
#include "engine/text/utf8.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

// Turns a compiled pattern into text by walking its nodes in order and appending to one string
// that all the functions share, so the order of calls is the order of the output. The walk is
// recursive: regex_source_text hands a plain pattern to append_nodes, and groups and lookarounds
// lead through append_sub_pattern back to regex_source_text. Codes without a text form raise an
// error, and what was appended before that stays in the string.
void append_number(std::string& out, int number) {
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so it fits
  // without being cut.
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", number);
  out.append(digits, static_cast<std::size_t>(length));
}

void append_quantifier(std::string& out, const regex_node& node) {
  // Only the low six bits choose the form; higher bits of the field do not change the text.
  switch (node.quantifier & 0x3F) {
    case 0: return;
    case quantifier_exact:
      out += '{';
      append_number(out, node.min_count);
      out += '}';
      return;
    case quantifier_optional: out += '?'; return;
    case quantifier_range:
    case quantifier_range | lazy_quantifier:
      out += '{';
      append_number(out, node.min_count);
      out += ',';
      append_number(out, node.max_count);
      out += '}';
      if ((node.quantifier & lazy_quantifier) != 0) out += '?';
      return;
    case quantifier_repeat:
      // A greedy repeat from 0 is '*' and from 1 is '+'. A larger minimum shares the brace form
      // below, so 3 gives {3,} and the lazy test there adds nothing.
      if (node.min_count <= 1) {
        out += node.min_count == 0 ? '*' : '+';
        return;
      }
      [[fallthrough]];
    case quantifier_repeat | lazy_quantifier:
      out += '{';
      append_number(out, node.min_count);
      out += ",}";
      if ((node.quantifier & lazy_quantifier) != 0) out += '?';
      return;
    case quantifier_optional | lazy_quantifier: out += "??"; return;
    default: raise_eval_error(error::bad_quantifier_code);
  }
}

// Growth of the string is the only sign of success, so units that yield no text raise the caller's
// error.
void append_units(std::string& out, std::u16string_view units, error::plain refusal) {
  const std::size_t before = out.size();
  text_utf16_to_utf8(out, units);
  if (out.size() == before) raise_eval_error(refusal);
}

// A run of five or more members that each exceed the one before by one is written first-last.
void append_class(std::string& out, const regex_node& node, const char16_t* pool) {
  constexpr std::string_view bit_texts[] = {"\\w", "\\W", "\\d", "\\D", "\\s", "\\S"};
  // Bit n selects entry n, so the table must keep the order of the bits: a value of 5 has bits 0
  // and 2 set and writes \w\d.
  for (std::size_t bit = 0; bit < std::size(bit_texts); ++bit) {
    if ((node.class_or_group & (1U << bit)) != 0) out += bit_texts[bit];
  }
  const std::u16string_view members = regex_class_members(node, pool);
  const std::size_t count = members.size();
  const std::size_t members_start = out.size();
  for (std::size_t i = 0; i < count;) {
    // The bound is tested before the member is read. The sum is computed as int, so 0xFFFF plus
    // one does not wrap round to match 0. For the members abcdeg the run grows to 5 and gives a-e,
    // then g is written alone.
    std::size_t run = 1;
    while (i + run < count && members[i + run] == members[i + run - 1] + 1) ++run;
    if (run >= 5) {
      text_utf8_append(out, members[i]);
      out += '-';
      text_utf8_append(out, members[i + run - 1]);
    } else {
      for (std::size_t j = i; j < i + run; ++j) text_utf8_append(out, members[j]);
    }
    i += run;
  }
  // The start was taken after the escapes, so this asks whether the members alone wrote anything.
  // A class of escapes only passes; one with neither is refused.
  if (out.size() == members_start && node.class_or_group == 0) {
    raise_eval_error(error::bad_class_text);
  }
}

// A pattern inside brackets, which the opening text starts and ')' closes.
void append_sub_pattern(std::string& out, std::string_view opening, value_word pattern) {
  out += opening;
  regex_source_text(out, pattern);
  out += ')';
}

// The node itself, without the lookaround that it may carry.
void append_node(std::string& out, const regex_node& node, const char16_t* pool) {
  constexpr std::string_view escapes[] = {"\\w", "\\W", "\\d", "\\D", "\\s", "\\S"};
  switch (node.kind) {
    // A text node is written without a quantifier, which in pattern text would bind to its last
    // character only; a single unit can carry one.
    case node_text:
      append_units(out, {pool + node.pool_offset, node.text_length}, error::bad_literal_text);
      break;
    case node_unit:
      append_units(out, {pool + node.pool_offset, 1}, error::bad_literal_text);
      append_quantifier(out, node);
      break;
    case node_line_start: out += '^'; break;
    case node_line_end: out += '$'; break;
    case node_class:
    case node_not_class:
      out += node.kind == node_class ? "[" : "[^";
      append_class(out, node, pool);
      out += ']';
      append_quantifier(out, node);
      break;
    case node_word:
    case node_not_word:
    case node_digit:
    case node_not_digit:
    case node_space:
    case node_not_space:
      // The index counts from node_word, so these six kinds must stay consecutive and in the order
      // of the table.
      out += escapes[node.kind - node_word];
      append_quantifier(out, node);
      break;
    case node_boundary: out += "\\b"; break;
    case node_not_boundary: out += "\\B"; break;
    case node_any_but_break:
      out += '.';
      append_quantifier(out, node);
      break;
    case node_backreference:
      out += '\\';
      // For this kind the field holds a group number, not the escape bits of a class.
      append_number(out, node.class_or_group);
      append_quantifier(out, node);
      break;
    case node_any:
      out += "[^]";
      append_quantifier(out, node);
      break;
    case node_group: append_sub_pattern(out, "(", node.sub_pattern); break;
    case node_plain_group:
      append_sub_pattern(out, "(?:", node.sub_pattern);
      append_quantifier(out, node);
      break;
    default: raise_eval_error(error::bad_rendered_node);
  }
}

void append_nodes(std::string& out, const val_regexp_slot& slot) {
  // Node offsets count from the pool of their own pattern; a nested pattern fetches its own when
  // the walk gets here again.
  const char16_t* pool = regex_pool(slot);
  for (const regex_node& node : slot.node_list()) {
    // A lookbehind goes before the text of its node and a lookahead after it: a node for a that
    // carries a lookahead of b gives a(?=b).
    if (node.lookaround == lookbehind || node.lookaround == negative_lookbehind) {
      append_sub_pattern(out, node.lookaround == lookbehind ? "(?<=" : "(?<!", node.sub_pattern);
    }
    append_node(out, node, pool);
    if (node.lookaround == lookahead || node.lookaround == negative_lookahead) {
      append_sub_pattern(out, node.lookaround == lookahead ? "(?=" : "(?!", node.sub_pattern);
    }
  }
}

}  // namespace

void regex_source_text(std::string& out, value_word pattern) {
  // Each nested pattern and each alternative passes through here, so this one check covers the
  // whole recursion.
  check_stack();
  const val_regexp_slot& slot = as_regexp(pattern);
  if (!slot.is_alternation()) return append_nodes(out, slot);
  bool first = true;
  for (const value_word alternative : slot.alternatives()) {
    // The exchange yields true for the first alternative only, which puts the bar between
    // alternatives and not in front.
    if (!std::exchange(first, false)) out += '|';
    regex_source_text(out, alternative);
  }
}

// Letters follow the table, not the order in which flags were written: ignore-case with global
// gives "ig". Bits outside the table add nothing, and zero gives an empty string.
std::string regex_flag_letters(std::uint8_t flags) {
  std::string letters;
  constexpr std::pair<std::uint8_t, char> order[] = {{flag_ignore_case, 'i'},
                                                     {flag_multiline, 'm'},
                                                     {flag_global, 'g'},
                                                     {flag_sticky, 'y'},
                                                     {flag_dot_all, 's'}};
  for (const auto& [flag, letter] : order) {
    if ((flags & flag) != 0) letters += letter;
  }
  return letters;
}

void regex_append_literal_text(std::string& out, value_word pattern) {
  out += '/';
  regex_source_text(out, pattern);
  out += '/';
  out += regex_flag_letters(as_regexp(pattern).flags);
}

}  // namespace morv
