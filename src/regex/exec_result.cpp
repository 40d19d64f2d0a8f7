// Subjects for the matcher, and the keyed array that describes a match.
#include "engine/text/utf8.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

// Turns text into the UTF-16 units the matcher walks, and a finished match into a keyed array of
// texts and offsets. Group positions are read from the captures the match left in the pattern's
// nodes, so the result has to be built before that pattern is matched again. Offsets count units,
// not bytes.
value_word new_string_of(std::u16string_view units) {
  std::string text;
  text_utf16_to_utf8(text, units);
  if (text.empty() && !units.empty()) raise_eval_error(error::bad_match_text);
  return val_new_string(text);
}

value_word new_pair(int first, int second) {
  held pair{val_new_array(2)};
  val_array_push(pair, val_new_integer(first));
  val_array_push(pair, val_new_integer(second));
  return pair.hand_back();
}

}  // namespace

regex_subject regex_prepare_subject(std::string_view text, bool fold_case) {
  regex_subject prepared;
  prepared.units.push_back(0);
  MultiToWide(prepared.units, text);
  // Taken before the closing 0 goes in: three units of text make a size of 4 and a length of 3.
  prepared.length = static_cast<int>(prepared.units.size() - 1);
  if (prepared.length == 0) raise_parse_error(error::empty_subject);
  // A word boundary test at the end of the subject reads this unit.
  prepared.units.push_back(0);
  if (fold_case) {
    // Copied with both 0s in place, so an offset means the same place in either buffer.
    prepared.folded = prepared.units;
    for (char16_t& unit : prepared.folded) {
      if (unit >= u'a' && unit <= u'z') unit -= 0x20;
    }
  }
  return prepared;
}

value_word regex_exec_result(int end, int start, const char16_t* subject, value_word pattern,
                             value_word input) {
  const val_regexp_slot& slot = as_regexp(pattern);
  std::vector<const regex_node*> groups;
  // An alternation adds no groups, and groups nested in another node's body are not collected.
  if (!slot.is_alternation()) {
    for (const regex_node& node : slot.node_list()) {
      if (node.kind == node_group) groups.push_back(&node);
    }
  }
  const auto text_of = [subject](int from, int to) {
    // The clamp keeps a negative difference from wrapping to a huge size.
    return new_string_of({subject + from, static_cast<std::size_t>(std::max(0, to - from))});
  };
  held result{val_new_keyed_array(groups.size() + 4)};
  const held indices{val_new_keyed_array(groups.size() + 3)};
  val_pair_append(result, index_key(0), text_of(start, end));
  val_pair_append(result, atom("index"), val_new_integer(start));
  val_pair_append(result, atom("input"), input);
  val_pair_append(result, atom("indices"), indices);
  val_pair_append(indices, index_key(0), new_pair(start, end));
  // Stays undefined unless a group has a name; it is attached after the loop because the first
  // name replaces it.
  held names;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const regex_node& group = *groups[k];
    const held text{text_of(capture_start(group), capture_end(group))};
    val_pair_append(result, index_key(static_cast<std::uint32_t>(k + 1)), text);
    val_pair_append(indices, index_key(static_cast<std::uint32_t>(k + 1)),
                    new_pair(capture_start(group), capture_end(group)));
    if (group.group_name == 0) continue;
    if (names == atom_undefined) names = held{val_new_keyed_array()};
    val_pair_append(names, group.group_name, text);
  }
  val_pair_append(indices, atom("groups"), names);
  // Counts the whole match too: two groups give 3.
  val_pair_append(indices, atom("length"), val_new_integer(static_cast<int>(groups.size() + 1)));
  return result.hand_back();
}

}  // namespace morv
