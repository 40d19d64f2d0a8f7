// RegExp values as scripts see them: the constructor, the properties and the methods.
#include "engine/eval/eval.h"
#include "engine/eval/methods.h"
#include "engine/value/names.h"
#include "engine/value/strings.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

std::uint8_t flags_of(value_word pattern) { return as_regexp(pattern).pattern_flags(); }

value_word flag_property(value_word self, std::uint8_t flag) {
  return val_boolean((flags_of(self) & flag) != 0);
}

value_word js_regexp_flags(value_word self, word_span) {
  const std::string letters = regex_flag_letters(flags_of(self));
  return letters.empty() ? atom_null : val_new_string(letters);
}
value_word js_regexp_dot_all(value_word self, word_span) {
  return flag_property(self, flag_dot_all);
}
value_word js_regexp_global(value_word self, word_span) { return flag_property(self, flag_global); }
value_word js_regexp_ignore_case(value_word self, word_span) {
  return flag_property(self, flag_ignore_case);
}
value_word js_regexp_multiline(value_word self, word_span) {
  return flag_property(self, flag_multiline);
}
value_word js_regexp_source(value_word self, word_span) {
  std::string text;
  regex_source_text(text, self);
  return val_new_string(text);
}
value_word js_regexp_sticky(value_word self, word_span) { return flag_property(self, flag_sticky); }
value_word js_regexp_unicode(value_word, word_span) { return atom_true; }
value_word js_regexp_last_index(value_word self, word_span) {
  return val_new_integer(as_regexp(self).last_index);
}

// A loop of exec or test over one long String would convert it on every call, so the last
// subject's units are kept. A reference keeps its String from changing or being freed meanwhile;
// it lives in a global that no script can name, so that the end of the run releases it with the
// other globals.
struct subject_cache {
  bool folded = false;
  regex_subject subject;
};

const regex_subject& prepared_subject(value_word text, bool fold_case) {
  static auto* const cache = new subject_cache{};  // holds no value, and outlives every run
  const value_word holder = name_intern("\x7Flast subject of exec");
  if (global_declare(holder) != text || cache->folded != fold_case) {
    regex_subject subject = regex_prepare_subject(val_text(text), fold_case);
    cache->subject = std::move(subject);
    cache->folded = fold_case;
    val_replace(global_declare(holder), text);
  }
  return cache->subject;
}

struct found_match {
  const regex_subject& subject;
  int start = 0;
  int end = -1;
};

// With g or y, exec and test search from lastIndex and move it to the outcome.
bool uses_last_index(const val_regexp_slot& slot) {
  return (slot.flags & (flag_global | flag_sticky)) != 0;
}

// The first match in the String that exec and test look at.
found_match run_exec(value_word self, value_word text) {
  const regex_subject& subject = prepared_subject(text, (flags_of(self) & flag_ignore_case) != 0);
  const val_regexp_slot& slot = as_regexp(self);
  found_match found{subject};
  found.end =
      regex_match(subject.matched(), subject.length, uses_last_index(slot) ? slot.last_index : 0,
                  self, found.start, flags_of(self));
  return found;
}

value_word js_regexp_exec(value_word self, word_span arguments) {
  if (!val_is<tag_string>(arguments[0])) raise_eval_error(error::exec_of_non_string);
  const found_match found = run_exec(self, arguments[0]);
  val_regexp_slot& slot = as_regexp(self);
  if (found.end < 0) {
    slot.last_index = 0;
    return atom_null;
  }
  if (uses_last_index(slot)) slot.last_index = found.end;
  return regex_exec_result(found.end, found.start, found.subject.text(), self, arguments[0]);
}

value_word js_regexp_test(value_word self, word_span arguments) {
  if (!val_is<tag_string>(arguments[0])) raise_eval_error(error::test_of_non_string);
  const found_match found = run_exec(self, arguments[0]);
  val_regexp_slot& slot = as_regexp(self);
  if (found.end <= found.start) {  // an empty match counts as none
    slot.last_index = 0;
    return atom_false;
  }
  if (uses_last_index(slot)) slot.last_index = found.end;
  return atom_true;
}

value_word js_regexp_to_string(value_word self, word_span) {
  std::string text;
  regex_append_literal_text(text, self);
  return val_new_string(text);
}

constexpr method_row property_rows[] = {
    {"flags", exactly(0), js_regexp_flags},
    {"dotAll", exactly(0), js_regexp_dot_all},
    {"global", exactly(0), js_regexp_global},
    {"ignoreCase", exactly(0), js_regexp_ignore_case},
    {"multiline", exactly(0), js_regexp_multiline},
    {"source", exactly(0), js_regexp_source},
    {"sticky", exactly(0), js_regexp_sticky},
    {"unicode", exactly(0), js_regexp_unicode},
    {"lastIndex", exactly(0), js_regexp_last_index},
};

constexpr method_row method_rows[] = {
    {"exec", exactly(1), js_regexp_exec},
    {"test", exactly(1), js_regexp_test},
    {"toString", exactly(0), js_regexp_to_string},
};

}  // namespace

constexpr method_table regexp_property_table{property_rows, 12, error::unknown_regexp_property,
                                             error::unknown_regexp_property,
                                             error::unknown_regexp_property};
constexpr method_table regexp_method_table{method_rows, 10, error::unknown_regexp_method,
                                           error::regexp_argument_count,
                                           error::regexp_argument_count};

value_word js_regexp_new(word_span expressions) {
  const held pattern{expressions.empty() ? atom_undefined : eval_value(expressions[0])};
  if (!val_is<tag_string>(pattern)) raise_eval_error(error::pattern_not_a_string);
  std::uint8_t flags = 0;
  if (expressions.size() >= 2) {
    const held letters{eval_value(expressions[1])};
    if (!val_is<tag_string>(letters)) raise_eval_error(error::flags_not_a_string);
    flags = regex_parse_flags(val_text(letters));
  }
  return regex_compile_text(val_text(pattern), flags);
}

}  // namespace morv
