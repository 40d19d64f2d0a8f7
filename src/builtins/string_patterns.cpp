// The String methods that take a pattern: plain text is searched byte by byte in the UTF-8 text,
// a RegExp on the UTF-16 copy that the matcher works on. None of them reads or moves lastIndex.
#include "builtins/string_patterns.h"

#include <vector>

#include "engine/text/ascii.h"
#include "engine/text/utf8.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

namespace pattern_limit {
inline constexpr std::size_t replacement_groups = 128;
inline constexpr std::size_t template_references = 255;
inline constexpr std::size_t reference_name_bytes = 200;
inline constexpr std::int32_t default_split_limit = 16777215;
}  // namespace pattern_limit

value_word argument(word_span arguments, std::size_t index) {
  return index < arguments.size() ? arguments[index] : atom_undefined;
}

// A receiver prepared for one pattern, with the matches found in it.
struct pattern_search {
  value_word pattern;
  regex_subject subject;

  pattern_search(value_word self, value_word regexp)
      : pattern{regexp},
        subject{regex_prepare_subject(val_text(self),
                                      (as_regexp(regexp).flags & flag_ignore_case) != 0)} {}

  std::uint8_t flags() const { return as_regexp(pattern).pattern_flags(); }

  // The end of the first match at or after `from`, or -1; its start goes to `start`.
  int next(int from, int& start) const {
    return regex_match(subject.matched(), subject.length, from, pattern, start, flags());
  }

  void append(std::string& out, int from, int to) const {
    text_utf16_to_utf8(out, subject.part(from, to));
  }
  value_word new_string(int from, int to) const {
    std::string text;
    append(text, from, to);
    return val_new_string(text);
  }
};

// The capturing groups among the top-level nodes. An alternation has none.
std::vector<const regex_node*> capture_groups(value_word pattern) {
  std::vector<const regex_node*> groups;
  const val_regexp_slot& slot = as_regexp(pattern);
  if (slot.is_alternation()) return groups;
  for (const regex_node& node : slot.node_list()) {
    if (node.kind == node_group) groups.push_back(&node);
  }
  return groups;
}

// A pattern given as text: compiled without flags, and held while it is used.
held text_pattern(value_word value) {
  if (val_is<tag_regexp>(value)) return held{value};
  const std::string text =
      val_is<tag_string>(value) ? std::string{val_text(value)} : val_to_text(value);
  return held{regex_compile_text(text, 0)};
}

struct reference {
  std::size_t at;
  std::size_t length;
  std::size_t group;
};

// The references of a replacement template to the groups of the last match of the pattern.
std::vector<reference> find_references(std::string_view text,
                                       const std::vector<const regex_node*>& groups) {
  std::vector<reference> found;
  const auto record = [&found](reference one) {
    found.push_back(one);
    if (found.size() > pattern_limit::template_references)
      raise_eval_error(error::too_many_references);
  };
  for (std::size_t from = 0;;) {
    const std::size_t dollar = text.find('$', from);
    if (dollar == std::string_view::npos) return found;
    const std::size_t after = dollar + 1;
    // A backslash before it makes it plain, except right where the scan resumes.
    if (dollar > from && text[dollar - 1] == '\\') {
      from = after;
      continue;
    }
    if (after < text.size() && is_digit(text[after])) {
      std::size_t end = after;
      std::size_t number = 0;
      for (; end < text.size() && is_digit(text[end]); ++end) {
        number = std::min<std::size_t>(number * 10 + (text[end] - '0'), groups.size() + 1);
      }
      if (number < 1 || number > groups.size()) raise_eval_error(error::bad_group_reference);
      record({dollar, end - dollar, number - 1});
      from = end;
      continue;
    }
    if (after < text.size() && text[after] == '<') {
      std::size_t close = after;
      do {
        close = text.find('>', close + 1);
      } while (close != std::string_view::npos && text[close - 1] == '\\');
      if (close != std::string_view::npos) {
        const std::string_view name = text.substr(after + 1, close - after - 1);
        if (name.size() > pattern_limit::reference_name_bytes) {
          raise_eval_error(error::reference_name_too_long);
        }
        const value_word atom = name_find(name);
        for (std::size_t k = 0; k < groups.size(); ++k) {
          if (atom != no_value && groups[k]->group_name == atom) {
            record({dollar, close + 1 - dollar, k});
            break;
          }
        }
      }
    }
    from = after;
  }
}

// The template with each reference replaced by its group's text in the last match.
void append_expansion(std::string& out, const pattern_search& search, std::string_view text) {
  const std::vector<const regex_node*> groups = capture_groups(search.pattern);
  if (groups.size() > pattern_limit::replacement_groups)
    raise_eval_error(error::bad_group_reference);
  std::size_t from = 0;
  for (const reference& one : find_references(text, groups)) {
    out.append(text.substr(from, one.at - from));
    const regex_node& group = *groups[one.group];
    search.append(out, capture_start(group), std::max(capture_start(group), capture_end(group)));
    from = one.at + one.length;
  }
  out.append(text.substr(from));
}

void append_replacement(std::string& out, const pattern_search& search, value_word replacement) {
  if (capture_groups(search.pattern).empty()) {
    out.append(val_text(replacement));
  } else {
    append_expansion(out, search, val_text(replacement));
  }
}

// Strings made one by one into an Array, which holds each as soon as it is made.
class piece_list {
 public:
  piece_list() : array_{val_new_array()} {}
  void add(value_word piece) { val_array_push(array_, piece); }
  std::size_t size() const { return as_array(array_).count; }
  value_word result() { return array_.hand_back(); }

 private:
  held array_;
};

}  // namespace

value_word js_string_replace(value_word self, word_span arguments) {
  const value_word pattern = argument(arguments, 0);
  const value_word replacement = argument(arguments, 1);
  if (!val_is<tag_string>(replacement)) raise_eval_error(error::replace_with_non_string);
  if (val_is<tag_string>(pattern)) {
    const std::string_view text = val_text(self);
    const std::size_t at = text.find(val_text(pattern));
    if (at == std::string_view::npos) return self;
    std::string out{text.substr(0, at)};
    out.append(val_text(replacement));
    out.append(text.substr(at + val_text(pattern).size()));
    return val_new_string(out);
  }
  if (!val_is<tag_regexp>(pattern)) raise_eval_error(error::replace_non_pattern);
  const pattern_search search{self, pattern};
  int start = 0;
  const int end = search.next(0, start);
  if (end <= start) return self;
  std::string out;
  search.append(out, 0, start);
  append_replacement(out, search, replacement);
  search.append(out, end, search.subject.length);
  return val_new_string(out);
}

value_word js_string_replace_all(value_word self, word_span arguments) {
  const value_word pattern = argument(arguments, 0);
  const value_word replacement = argument(arguments, 1);
  if (!val_is<tag_string>(replacement)) raise_eval_error(error::replace_all_with_non_string);
  if (val_is<tag_string>(pattern)) {
    const std::string_view text = val_text(self);
    const std::string_view needle = val_text(pattern);
    std::string out;
    if (needle.empty()) {  // between every two characters, and at both ends
      if (text.empty()) return val_new_string(val_text(replacement));
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text_utf8_next(text, at);
        out.append(val_text(replacement)).append(text.substr(at, next - at));
        at = next;
      }
      out.append(val_text(replacement));
      return val_new_string(out);
    }
    std::size_t from = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos;
         at = text.find(needle, from)) {
      out.append(text.substr(from, at - from)).append(val_text(replacement));
      from = at + needle.size();
    }
    if (from == 0) return self;
    out.append(text.substr(from));
    return val_new_string(out);
  }
  if (!val_is<tag_regexp>(pattern)) raise_eval_error(error::replace_all_non_pattern);
  if ((as_regexp(pattern).flags & flag_global) == 0) {
    raise_eval_error(error::replace_all_without_global);
  }
  const pattern_search search{self, pattern};
  std::string out;
  int from = 0;
  bool replaced = false;
  for (int start = 0, end = search.next(0, start); end > start; end = search.next(from, start)) {
    search.append(out, from, start);
    append_replacement(out, search, replacement);
    from = end;
    replaced = true;
  }
  if (!replaced) return self;
  search.append(out, from, search.subject.length);
  return val_new_string(out);
}

value_word js_string_split(value_word self, word_span arguments) {
  piece_list pieces;
  if (arguments.empty()) {
    pieces.add(val_new_string(val_text(self)));
    return pieces.result();
  }
  std::int32_t most = pattern_limit::default_split_limit;
  if (arguments.size() >= 2) {
    if (!val_is<tag_integer>(arguments[1])) raise_eval_error(error::split_limit_not_integer);
    most = val_integer(arguments[1]);
  }
  if (most <= 0) return pieces.result();
  const auto full = [&pieces, most] { return pieces.size() >= static_cast<std::size_t>(most); };
  const std::string_view text = val_text(self);
  if (!val_is<tag_regexp>(arguments[0])) {
    const std::string separator = val_is<tag_string>(arguments[0])
                                      ? std::string{val_text(arguments[0])}
                                      : val_to_text(arguments[0]);
    if (separator.empty()) {
      for (std::size_t at = 0; at < text.size() && !full();) {
        const std::size_t next = text_utf8_next(text, at);
        pieces.add(val_new_string(text.substr(at, next - at)));
        at = next;
      }
      return pieces.result();
    }
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos && !full();
         at = text.find(separator, from)) {
      pieces.add(val_new_string(text.substr(from, at - from)));
      from = at + separator.size();
    }
    if (!full()) pieces.add(val_new_string(text.substr(from)));
    return pieces.result();
  }
  const pattern_search search{self, arguments[0]};
  const std::vector<const regex_node*> groups = capture_groups(search.pattern);
  int from = 0;
  for (int start = 0, end = search.next(0, start); end > start && !full();
       end = search.next(from, start)) {
    pieces.add(search.new_string(from, start));
    for (const regex_node* group : groups) {
      if (full()) break;
      pieces.add(search.new_string(capture_start(*group),
                                   std::max(capture_start(*group), capture_end(*group))));
    }
    from = end;
  }
  if (!full()) pieces.add(search.new_string(from, search.subject.length));
  return pieces.result();
}

value_word js_string_search(value_word self, word_span arguments) {
  const held pattern = text_pattern(argument(arguments, 0));
  const pattern_search search{self, pattern};
  int start = 0;
  const int end = search.next(0, start);
  return val_new_integer(end <= start ? -1 : start);
}

value_word js_string_str_match(value_word self, word_span arguments) {
  if (arguments.empty()) {
    piece_list only;
    only.add(val_new_string(""));
    return only.result();
  }
  const held pattern = text_pattern(arguments[0]);
  const pattern_search search{self, pattern};
  int start = 0;
  if ((search.flags() & flag_global) == 0) {
    const int end = search.next(0, start);
    if (end <= start) return atom_null;
    return regex_exec_result(end, start, search.subject.text(), pattern, self);
  }
  piece_list matches;
  for (int from = 0, end = search.next(0, start); end >= 0; end = search.next(from, start)) {
    matches.add(search.new_string(start, end));
    from = end > start ? end : start + 1;
  }
  if (matches.size() == 0) return atom_null;
  return matches.result();
}

value_word js_string_str_match_all(value_word self, word_span arguments) {
  const value_word given = argument(arguments, 0);
  const held pattern = text_pattern(given);
  const pattern_search search{self, pattern};
  if (!val_is<tag_regexp>(given)) {
    as_regexp(pattern).flags |= flag_global;
  } else if ((search.flags() & flag_global) == 0) {
    raise_eval_error(error::match_all_without_global);
  }
  const std::vector<const regex_node*> groups = capture_groups(pattern);
  piece_list matches;
  int from = 0;
  for (int start = 0, end = search.next(0, start); end > start; end = search.next(from, start)) {
    held whole{search.new_string(start, end)};
    if (val_text(whole).empty()) raise_eval_error(error::bad_match_all_text);
    held inner{val_new_array(groups.size() + 3)};
    val_array_push(inner, whole);
    for (const regex_node* group : groups) {
      val_array_push(inner,
                     search.new_string(capture_start(*group),
                                       std::max(capture_start(*group), capture_end(*group))));
    }
    matches.add(inner);
    from = end;
  }
  return matches.result();
}

}  // namespace morv
