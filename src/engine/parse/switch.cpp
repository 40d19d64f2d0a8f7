// The body of a switch is one flat run of statements; its labels are indexes into that run.
#include <algorithm>

#include "engine/parse/keywords.h"
#include "engine/text/source_scan.h"

namespace morv {
namespace {

constexpr std::size_t room = 128;

// Each label holds the number of statements read before it. In `case 1: case 2: a; default: b`
// both cases have index 0 and the default has 1. The default is optional because 0 is a valid
// index.
struct switch_labels {
  std::vector<case_entry> cases;
  std::optional<std::uint32_t> default_statement;
};

[[noreturn]] void refuse_switch(const construct_start& start) {
  raise_parse_error(error::bad_switch, excerpt(start.text));
}

// Exactly one value must stand in the parentheses; `switch ()` and `switch (a, b)` are refused.
value_word read_discriminant(parser& p, const construct_start& start) {
  if (p.skip_blanks() != '(') refuse_switch(start);
  word_list values{p};
  parse_bracketed_list(p, values, room);
  if (values.size() != 1) refuse_switch(start);
  return values.words()[0];
}

// No value when the label is malformed.
value_word read_case_label(parser& p) {
  // Colons in quotes are passed over, so `case 'a:b':` ends at the second one.
  const char* colon = text_find_unquoted(p.at, ':');
  if (colon == nullptr) return no_value;
  const text_cut label_text{p, p.at + (colon - p.at)};
  const value_word label = parse_single_value(p, room);
  // The label must use up its text to the cut at the colon. This is tested while label_text is
  // still in force.
  return label != atom_undefined && *p.at == '\0' ? label : no_value;
}

switch_labels read_body(parser& p, word_list& statements, const construct_start& start) {
  switch_labels labels;
  do {
    if (labels.cases.size() == limit::switch_cases) {
      raise_parse_error(error::too_many_cases, excerpt(start.text));
    }
    // A label that ends the body gets an index equal to the final statement count, one past the
    // last statement.
    const auto here = static_cast<std::uint32_t>(statements.size());
    if (p.take_word("case")) {
      labels.cases.push_back({read_case_label(p), here});
      if (labels.cases.back().label == no_value) refuse_switch(start);
    } else if (labels.cases.empty()) {
      // Tested before `default`, so a body must open with a case; an empty one is refused here
      // too.
      refuse_switch(start);
    } else if (p.take_word("default")) {
      if (p.skip_blanks() != ':') refuse_switch(start);
      ++p.at;
      labels.default_statement = here;
    } else {
      // Adds to the one shared run, whose size is the index of the next label.
      parse_expr_list(p, statements, room, list_end::also_inside_keyword);
    }
  } while (p.skip_blanks() != '\0');
  // Labels alone, as in `case 1:` with nothing behind it, do not make a body.
  if (statements.size() == 0) raise_parse_error(error::empty_switch, excerpt(start.text));
  return labels;
}

// One allocation holds the header and, right behind it, the entries. entry_count includes the
// header, measured in entries, so a reader has to take header_entries off to get the number of
// cases.
area_address store_case_table(const switch_labels& labels, std::size_t statement_count) {
  const std::size_t count = labels.cases.size();
  const area_address storage = area_alloc(sizeof(case_table) + count * sizeof(case_entry));
  case_table* table = area_ptr<case_table>(storage);
  *table = {.entry_count = static_cast<std::uint32_t>(case_table::header_entries + count),
            .statement_count = static_cast<std::uint32_t>(statement_count),
            .zero = 0,
            .default_statement = labels.default_statement.value_or(0)};
  std::ranges::copy(labels.cases, reinterpret_cast<case_entry*>(table + 1));
  // The copy above is of plain words, so the table takes its own reference to each label.
  for (const case_entry& entry : labels.cases) val_retain(entry.label);
  return storage;
}

}  // namespace

value_word parse_switch_statement(parser& p, const keyword_row&, const construct_start& start) {
  const value_word discriminant = read_discriminant(p, start);
  // Null stands for a missing brace as well as an unclosed one.
  char* end = p.skip_blanks() == '{' ? parse_find_closing(p) : nullptr;
  if (end == nullptr) refuse_switch(start);
  ++p.at;
  const text_cut inside{p, end};
  word_list statements{p};
  const switch_labels labels = read_body(p, statements, start);
  // The last operand tells whether there is a default, since the table stores 0 both for none and
  // for a default at the first statement.
  return p.node(op_switch,
                {discriminant, store_case_table(labels, statements.size()),
                 val_store_words(statements.words()), labels.default_statement ? 1U : 0U},
                start.position);
}

}  // namespace morv
