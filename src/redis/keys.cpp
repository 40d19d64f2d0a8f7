/*
 * Splits a key pattern at its separators into parts, works out the texts each part can take and
 * walks their combinations as full keys. A parse call comes first: split cuts the pattern and
 * records the fixed texts, then plan reads the list and expression parts. Parts with one text go
 * straight into current_, while those with several, or composed from other parts, become levels in
 * order_. enumerate then recurses through the levels, reading composed lists on the way, and
 * enumerate_stored adds a GET for each key. Texts live in the shared buffer texts_ and are passed
 * round as offsets into it.
 */
#include "redis/keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/error/stack_check.h"
#include "engine/eval/eval.h"
#include "engine/parse/parse.h"
#include "engine/text/ascii.h"
#include "engine/text/number.h"
#include "engine/text/source_scan.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/codes.h"

namespace morv {

// Both tables below fill these fields by position, so a code added here needs its place in each
// table in the same order.
struct key_expansion::pattern_errors {
  error::plain unclosed_list, text_after_list, unclosed_expression, text_after_expression,
      blank_in_key, unresolved_reference, bad_entry;
};

namespace {

constexpr std::size_t max_pattern_bytes = 65533;
constexpr std::size_t max_expression_bytes = 256;
// Counted per list part, and the check counts first and compares with >=, so 511 references pass
// and the 512th raises.
constexpr std::size_t max_references = 512;
// At most this many GETs go ahead of their replies.
constexpr std::size_t get_batch_keys = 256;

// The address of this table matters as well as its codes: split compares it to tell the sorted
// form, which alone drops blanks at the end of the pattern.
constexpr key_expansion::pattern_errors sorted_errors{
    error::unclosed_list_part,         error::text_after_list_part, error::unclosed_expression_part,
    error::text_after_expression_part, error::bad_key_pattern,      error::unresolved_reference,
    error::bad_expansion_entry,
};

constexpr key_expansion::pattern_errors plain_errors{
    error::plain_unclosed_list_part,
    error::plain_text_after_list_part,
    error::plain_unclosed_expression_part,
    error::plain_text_after_expression_part,
    error::plain_blank_in_key,
    error::plain_unresolved_reference,
    error::plain_bad_expansion_entry,
};

// "%g" keeps six significant digits, so 0.1234567 becomes "0.123457" and near numbers can share a
// text. Its longest results stay far below the 32 bytes.
std::string real_text(double number) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%g", number);
  return {digits, static_cast<std::size_t>(length)};
}

// A Float of an expression part: "%g" where that names the number, else the shortest text that
// does, so that two numbers never share a key.
std::string expression_real_text(double number) {
  std::string text = real_text(number);
  // An infinity or NaN keeps its "%g" text; a NaN would fail the comparison even against itself.
  // 1234567.0 gives "1.23457e+06", which reads back as 1234570, so it goes on to the exact text
  // "1234567".
  if (!std::isfinite(number) || text_to_real(text) == number) return text;
  char digits[32];
  // to_chars writes no closing NUL, so the returned end pointer marks the length.
  return {digits, std::to_chars(digits, std::end(digits), number).ptr};
}

// A scalar of an expression part.
std::string part_value_text(value_word value) {
  // Callers check beforehand that the value is an Integer, Float or String, since whatever is
  // neither of the first two is read as text.
  if (val_is<tag_integer>(value)) return std::string{number_text{val_integer(value)}.view()};
  if (val_is<tag_float>(value)) return expression_real_text(val_float(value));
  return std::string{val_text(value)};
}

std::optional<std::uint32_t> digits_value(std::string_view digits) {
  // Nine digits at most keep the sum within 32 bits, as 999999999 fits and a tenth digit might
  // not. An empty text is no number, so a lone sign or reference mark is refused by the callers.
  if (digits.empty() || digits.size() > 9) return {};
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (!is_digit(c)) return {};
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return number;
}

}  // namespace

column rds_parse_column_index(value_word selector, bool value_allowed, std::size_t part_count) {
  // Part 0 cannot be chosen, because 0 in the result stands for the stored value. With three
  // parts, 1 and 2 are accepted.
  const auto in_range = [&](std::int64_t part) {
    return part >= 1 && part < static_cast<std::int64_t>(part_count);
  };
  if (val_is<tag_integer>(selector)) {
    if (!in_range(val_integer(selector))) raise_eval_error(error::bad_column_index);
    return {static_cast<std::uint32_t>(val_integer(selector)), part_order::as_listed};
  }
  if (selector == atom("value")) {
    if (!value_allowed) raise_eval_error(error::bad_column_index);
    return {0, part_order::as_listed};
  }
  if (!val_is<tag_string>(selector)) raise_eval_error(error::bad_column_index);
  std::string_view text = val_text(selector);
  // Only the first five letters count, so "Value" and "VALUES" both name the stored value. This
  // comes before the digits are read, which would refuse any letter.
  if (text.size() >= 5) {
    std::string first{text.substr(0, 5)};
    std::ranges::transform(first, first.begin(), to_lower);
    if (first == "value") {
      if (!value_allowed) raise_eval_error(error::bad_column_index);
      return {0, part_order::as_listed};
    }
  }
  part_order order = part_order::as_listed;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    // The enumerators of part_order are the sign characters themselves, so the cast needs no
    // table: "-2" gives part 2, descending.
    order = static_cast<part_order>(text[0]);
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == '0') {
    raise_eval_error(error::bad_column_index);
  }
  const std::optional<std::uint32_t> part = digits_value(text);
  if (!part || !in_range(*part)) raise_eval_error(error::bad_column_index);
  return {*part, order};
}

[[gnu::always_inline]] inline text_ref key_expansion::add_text(std::string_view text) {
  // The offset is taken before the append, so it is where the new text begins. Offsets stay right
  // when the buffer moves, which a pointer or view into it would not.
  const text_ref ref{static_cast<std::uint32_t>(texts_.size()),
                     static_cast<std::uint32_t>(text.size()), true};
  texts_ += text;
  return ref;
}

void key_expansion::start_literals() {
  // Needs parts_ to be complete, as current_ gets one slot for each part. A slot left with is_set
  // false is how expand knows that a referenced part has no text yet.
  current_.assign(parts_.size(), text_ref{0, 0, false});
  for (std::size_t index = 0; index < parts_.size(); ++index) {
    key_part& part = parts_[index];
    if (part.opening != 0) continue;
    std::string text;
    for (const piece& each : part.source) text += each.text;
    part.kind = part_kind::literal;
    current_[index] = add_text(text);
  }
}

namespace {

// Positions count from the start of the pattern. "user:[ids]:name" gives the spans 0 and 4, 6 and
// 3, 11 and 4 as start and length, the middle one marked '['.
struct part_span {
  std::size_t at;
  std::size_t length;  // Of the content, inside the brackets of a list or expression part.
  char opening;        // '[', '{' or 0 for fixed text.
};

// Walks the parts of a pattern in order and visits each as it is found. Without errors to raise,
// a pattern that does not split stops the walk and gives false.
bool walk_parts(std::string_view pattern, bool is_sorted,
                const key_expansion::pattern_errors* errors,
                const std::function<void(const part_span&)>& visit) {
  // The bracket search reads a text that ends in a NUL, so a NUL of the pattern's own stands in it
  // as a byte that means nothing to the search. The positions stay those of the pattern.
  std::string copy{pattern};
  std::ranges::replace(copy, '\0', '\x01');
  using errors_of = key_expansion::pattern_errors;
  const auto refuse = [errors](error::plain errors_of::*which) {
    if (errors != nullptr) raise_eval_error(errors->*which);
    return false;
  };
  std::size_t at = 0;
  for (std::size_t parts = 0; parts < max_key_parts; ++parts) {
    // A bracket opens a list or expression only as the first character of a part; "a[b]" is fixed
    // text. The walk jumps past the closing bracket, so a ':' inside the brackets does not
    // separate parts.
    if (at < copy.size() && (copy[at] == '[' || copy[at] == '{')) {
      const bool is_list = copy[at] == '[';
      const char* closing = text_find_closing(copy.c_str() + at + 1, is_list ? ']' : '}', copy[at]);
      if (closing == nullptr) {
        return refuse(is_list ? &errors_of::unclosed_list : &errors_of::unclosed_expression);
      }
      const auto end = static_cast<std::size_t>(closing - copy.c_str());
      visit({at + 1, end - at - 1, copy[at]});
      at = end + 1;
      // A closing bracket must end its part: only the separator or the end of the pattern may
      // follow.
      if (at < copy.size() && copy[at] != ':') {
        return refuse(is_list ? &errors_of::text_after_list : &errors_of::text_after_expression);
      }
    } else {
      const std::size_t end = std::min(copy.find(':', at), copy.size());
      std::size_t length = end - at;
      // Blanks are dropped from the end of the pattern only, and only when the last part is fixed
      // text. A blank elsewhere in fixed text is still refused below.
      if (is_sorted && end == copy.size()) {
        while (length > 0 && copy[at + length - 1] == ' ') --length;
      }
      if (copy.substr(at, length).find(' ') != std::string::npos) {
        return refuse(&errors_of::blank_in_key);
      }
      visit({at, length, 0});
      at = end;
    }
    // A separator at the very end goes round once more and gives an empty last part, so "a:" has
    // two parts, and an empty pattern has one.
    if (at >= copy.size()) break;
    ++at;  // The separator.
  }
  return true;
}

}  // namespace

void key_expansion::split(
    std::string_view pattern, const pattern_errors& errors,
    const std::function<std::vector<piece>(std::size_t, std::size_t, char)>& fill) {
  // Kept beyond the split because expand raises from the same table, for instance for a reference
  // that has no text.
  errors_ = &errors;
  // The pattern splits as it is written before any value is placed in it.
  std::vector<part_span> spans;
  walk_parts(pattern, &errors == &sorted_errors, &errors,
             [&](const part_span& span) { spans.push_back(span); });
  // The spans are complete before the first fill, so a pattern that does not split raises before
  // any part is added.
  for (const part_span& span : spans) {
    key_part part{};
    part.opening = span.opening;
    part.source = fill(span.at, span.length, span.opening);
    parts_.push_back(std::move(part));
  }
  start_literals();
}

void key_expansion::parse_sorted(value_word pattern, const order_reader* reader) {
  value_word text = pattern;
  value_word sort_index = no_value;
  // An empty Array is refused. Elements after the second are not looked at.
  if (val_is<tag_array>(pattern)) {
    const std::span<value_word> elements = val_elements(pattern);
    if (elements.empty()) raise_eval_error(error::bad_key_pattern);
    text = elements[0];
    if (elements.size() > 1) sort_index = elements[1];
  }
  if (!val_is<tag_string>(text) || as_string(text).length == 0 ||
      as_string(text).length > max_pattern_bytes) {
    raise_eval_error(error::bad_key_pattern);
  }
  std::string_view source = val_text(text);
  // Leading blanks go before the split, so the positions given to the fill function count from the
  // shortened text. A text of blanks alone becomes empty and gives one empty part.
  source.remove_prefix(std::min(source.find_first_not_of(' '), source.size()));
  split(source, sorted_errors, [&source](std::size_t at, std::size_t length, char) {
    return std::vector<piece>{{std::string{source.substr(at, length)}, false}};
  });
  // With fixed text alone there is nothing to order: neither the reader nor the sort index is
  // consulted, so a bad sort index raises nothing here. enumerate then runs its action once.
  if (std::ranges::none_of(parts_, [](const key_part& part) { return part.opening != 0; })) {
    return;
  }
  std::vector<expansion_entry> first;
  // A reader takes precedence over a sort index in the pattern.
  if (reader != nullptr) {
    first = (*reader)(parts_.size());
  } else if (sort_index != no_value) {
    const auto add = [&](value_word selector) {
      // The stored value is not allowed as a sort column, so each entry names a part from 1
      // upwards. One that names fixed text is accepted and has no effect, as read_part returns at
      // once for it.
      const column named = rds_parse_column_index(selector, false, parts_.size());
      first.push_back({named.part, named.order});
    };
    if (val_is<tag_array>(sort_index)) {
      if (val_elements(sort_index).size() > max_sort_columns) {
        raise_eval_error(error::too_many_sort_columns);
      }
      for (const value_word selector : val_elements(sort_index)) add(selector);
    } else {
      add(sort_index);
    }
  }
  plan(first);
}

void key_expansion::parse_plain(std::string_view pattern) {
  split(pattern, plain_errors, [&pattern](std::size_t at, std::size_t length, char) {
    return std::vector<piece>{{std::string{pattern.substr(at, length)}, false}};
  });
  // No part is put first, so the parts expand in pattern order, the leftmost varying slowest.
  plan({});
}

namespace {

// The placeholders within one part's content, at offsets from its start.
std::vector<parse_placeholder> placeholders_within(const scanned_binds& scanned, std::size_t at,
                                                   std::size_t length) {
  std::vector<parse_placeholder> found;
  for (const bind_segment& segment : scanned.segments) {
    // Segments with a negative bind are the text between placeholders. The offsets are made
    // relative because each expression part is parsed as a text of its own.
    if (segment.bind < 0 || segment.offset < at || segment.offset >= at + length) continue;
    found.push_back(
        {static_cast<std::uint32_t>(segment.offset - at), segment.length, segment.bind});
  }
  return found;
}

}  // namespace

// Holds a reference to the scan result, which must outlive this object.
bound_pattern::bound_pattern(const scanned_binds& scanned, bool is_row, error::plain refused)
    : scanned_{scanned}, is_row_{is_row}, refused_{refused} {
  // Row placeholders count from 1, so number 0 has no element to read. It is only noted here and
  // raises once a row is bound.
  has_number_zero_ = is_row && std::ranges::any_of(scanned.segments, [](const bind_segment& each) {
                       return each.bind == 0;
                     });
  walk_parts(scanned.text, false, &plain_errors, [&](const part_span& span) {
    parts_.push_back({static_cast<std::uint32_t>(span.at),
                      static_cast<std::uint32_t>(span.length),
                      span.opening,
                      {}});
  });
  // Parsing waits until the whole pattern has split, so an error in the split comes before one in
  // an expression's code.
  for (part& each : parts_) {
    if (each.opening != '{') continue;
    // The limit is on the code as written, each placeholder counted as its own text.
    if (each.length > max_expression_bytes) raise_eval_error(error::expression_part_too_long);
    std::vector<parse_placeholder> placeholders =
        placeholders_within(scanned, each.at, each.length);
    each.code = parse_bound_text(scanned.text.substr(each.at, each.length), placeholders);
    // A placeholder that the parse did not mark as read has no node to take a value, so the
    // pattern is refused.
    if (!std::ranges::all_of(placeholders, &parse_placeholder::read)) raise_eval_error(refused);
    for (const parse_placeholder& read : placeholders) placeholders_.push_back(read.node);
  }
}

void key_expansion::parse_plain(const bound_pattern& pattern, value_word binds) {
  const bind_source bind = pattern.source(binds);
  const scanned_binds& scanned = pattern.scanned();
  // Checked before any value is fetched, because value_of indexes the row without a check of its
  // own. Placeholder 3 needs a row of at least three elements.
  if (bind.is_row && (val_elements(bind.binds).size() < static_cast<std::size_t>(scanned.highest) ||
                      pattern.has_number_zero())) {
    raise_eval_error(error::pattern_bind_row_too_short);
  }
  errors_ = &plain_errors;
  const auto value_of = [&](std::int32_t number) {
    // In a row, placeholder 2 reads element 1. Without a row every placeholder reads the one bound
    // value, whatever its number.
    return bind.is_row ? val_elements(bind.binds)[number - 1] : bind.binds;
  };
  for (const bound_pattern::part& source : pattern.parts()) {
    key_part part{};
    part.opening = source.opening;
    if (source.opening == '{') {
      // Only points to the code held by the bound pattern, which is read while plan runs below.
      part.code = &source.code;
    } else {
      // Placeholders and the text between them, within the part's content.
      for (const bind_segment& segment : scanned.segments) {
        // A segment of text may span several parts, so it is cut to this one. Text at 3 to 8 and a
        // part at 5 to 11 leave 5 to 8, the ends not included; segments outside the part leave
        // nothing.
        const std::size_t start = std::max<std::size_t>(segment.offset, source.at);
        const std::size_t end =
            std::min<std::size_t>(segment.offset + segment.length, source.at + source.length);
        if (start >= end) continue;
        std::string text;
        if (segment.bind >= 0) {
          rds_append_bind_value(text, value_of(segment.bind));
        } else {
          text = std::string_view{scanned.text}.substr(start, end - start);
        }
        // The data flag keeps a reference mark within a value from being read as a reference. A
        // ':' in a value adds no part either, since the pattern was split before.
        part.source.push_back({std::move(text), segment.bind >= 0});
      }
    }
    parts_.push_back(std::move(part));
  }
  start_literals();
  // Needed around plan alone: the code of the expression parts runs there, and expand later uses
  // only the texts it gave.
  const bind_source_scope reading{bind};
  plan({});
}

void key_expansion::plan(const std::vector<expansion_entry>& first) {
  // The named parts come first, then the rest in pattern order: with four parts and an entry for
  // part 2, the order is 2, 0, 1, 3. A repeated or unknown part is skipped, so no part is read
  // twice and its first entry decides its order.
  std::vector<bool> planned(parts_.size());
  for (const expansion_entry& entry : first) {
    if (entry.part >= parts_.size() || planned[entry.part]) continue;
    planned[entry.part] = true;
    read_part(entry.part, entry.order);
  }
  for (std::uint32_t part = 0; part < parts_.size(); ++part) {
    if (!planned[part]) read_part(part, part_order::as_listed);
  }
}

void key_expansion::read_part(std::uint32_t index, part_order order) {
  key_part& part = parts_[index];
  if (part.opening == '[') {
    read_list_part(part, order);
  } else if (part.opening == '{') {
    read_expression_part(parts_[index], order);
  } else {
    return;
  }
  key_part& read = parts_[index];  // Script code may have run; the parts stay where they are.
  // A single text is set for all keys and takes no level, so a composed list may refer to it
  // wherever it stands. A part with values or composed pieces becomes a level, even when it has no
  // values.
  if (read.kind == part_kind::single) {
    current_[index] = read.values[0];
  } else {
    order_.push_back({index, order});
  }
}

void key_expansion::read_list_part(key_part& part, part_order order) {
  const char mark = rds_reference_mark(connection_);
  // Only the pattern's own text is searched for the mark. A list without references has the same
  // key throughout, so it is read once now; a composed one must wait for expand.
  const bool composed = std::ranges::any_of(part.source, [mark](const piece& each) {
    return !each.is_data && each.text.find(mark) != std::string::npos;
  });
  if (!composed) {
    std::string key;
    for (const piece& each : part.source) key += each.text;
    std::vector<text_ref> values;
    fetch_list(key, order, values);
    // fetch_list marks a scalar reply by one text with is_set false. A list with one member has it
    // true and stays a level.
    part.kind = values.size() == 1 && !values[0].is_set ? part_kind::single : part_kind::values;
    if (part.kind == part_kind::single) values[0].is_set = true;
    part.values = std::move(values);
    return;
  }
  part.kind = part_kind::composed;
  std::size_t references = 0;
  for (const piece& each : part.source) {
    if (each.is_data) {
      part.composed.push_back({each.text, -1});
      continue;
    }
    std::string_view text = each.text;
    // With '$' as the mark, "ids_$1_x" becomes the text "ids_", a reference to part 1 and the text
    // "_x". Each round cuts off what it has handled, and the text after the last reference is
    // added below the loop.
    for (std::size_t found = text.find(mark); found != std::string_view::npos;
         found = text.find(mark)) {
      if (found > 0) part.composed.push_back({std::string{text.substr(0, found)}, -1});
      std::size_t digits = found + 1;
      while (digits < text.size() && is_digit(text[digits])) ++digits;
      const std::optional<std::uint32_t> reference =
          digits_value(text.substr(found + 1, digits - found - 1));
      // A number past the pattern's last part but below max_key_parts passes here and raises in
      // expand, as does a part that has no text yet.
      if (!reference || *reference >= max_key_parts || ++references >= max_references) {
        raise_eval_error(error::bad_list_reference);
      }
      part.composed.push_back({{}, static_cast<std::int32_t>(*reference)});
      text.remove_prefix(digits);
    }
    if (!text.empty()) part.composed.push_back({std::string{text}, -1});
  }
}

void key_expansion::read_expression_part(key_part& part, part_order order) {
  statement_list parsed;
  if (part.code == nullptr) {
    std::string content;
    for (const piece& each : part.source) content += each.text;
    if (content.size() > max_expression_bytes) raise_eval_error(error::expression_part_too_long);
    parsed = parse_run_time_text(std::move(content));
  }
  const statement_list& code = part.code != nullptr ? *part.code : parsed;
  // An expression without statements gives undefined, which is refused below as neither an Array
  // nor a scalar.
  const held value{code.empty() ? atom_undefined : eval_statements(code)};
  key_part& read = part;
  if (val_is<tag_array>(value)) {
    // The texts are gathered first, so an element of another kind raises before the part or the
    // buffer changes. Repeated elements are kept, unlike the members of a list, and an empty Array
    // leaves the part without values.
    std::vector<std::string> texts;
    for (const value_word element : val_elements(value)) {
      if (!val_is<tag_integer, tag_float, tag_string>(element)) {
        raise_eval_error(error::bad_expression_element);
      }
      texts.push_back(part_value_text(element));
    }
    read.kind = part_kind::values;
    for (const std::string& text : texts) read.values.push_back(add_text(text));
    order_texts(read.values, order);
    return;
  }
  if (!val_is<tag_integer, tag_float, tag_string>(value)) {
    raise_eval_error(error::bad_expression_value);
  }
  read.kind = part_kind::single;
  read.values.push_back(add_text(part_value_text(value)));
}

void key_expansion::order_texts(std::vector<text_ref>& values, part_order order) const {
  if (order == part_order::as_listed) return;
  // Compares byte by byte, so "10" comes before "9" in ascending order. Only the references move;
  // the buffer stays as it is.
  std::ranges::stable_sort(values, [&](const text_ref& left, const text_ref& right) {
    const int compared = text(left).compare(text(right));
    return order == part_order::ascending ? compared < 0 : compared > 0;
  });
}

list_members rds_read_list(const connection_ref& connection, std::string_view key,
                           error::plain wrong_kind) {
  command_text command{"LRANGE "};
  command.add_data(key);
  command.add_words(" 0 -1");
  const reply_ptr reply = rds_send(connection, command);
  const auto scalar_text = [](const redis_reply& item) -> std::optional<std::string> {
    switch (reply_kind(item)) {
      case reply_string: return std::string{reply_text(item)};
      case reply_integer: return std::to_string(reply_number(item));
      case reply_double: return real_text(reply_real(item));
      default: return {};
    }
  };
  list_members members;
  // A reply that is no list still serves if it is a scalar, and the flag lets fetch_list tell it
  // from a list with one member.
  if (reply_kind(*reply) != reply_array) {
    std::optional<std::string> one = scalar_text(*reply);
    if (!one) raise_eval_error(wrong_kind);
    members.texts.push_back(std::move(*one));
    members.is_scalar = true;
    return members;
  }
  for (const redis_reply* element : reply_elements(*reply)) {
    if (std::optional<std::string> member = scalar_text(*element)) {
      members.texts.push_back(std::move(*member));
    }
  }
  return members;
}

key_expansion::key_expansion(const connection_ref& connection)
    : connection_{connection}, read_list_{[connection](std::string_view key) {
        return rds_read_list(connection, key, error::bad_list_part_reply);
      }} {}

// Marks a single scalar reply by leaving is_set false, which the caller turns round.
void key_expansion::fetch_list(std::string_view key, part_order order,
                               std::vector<text_ref>& values) {
  const list_members members = read_list_(key);
  if (members.is_scalar) {
    text_ref ref = add_text(members.texts.at(0));
    ref.is_set = false;
    values.push_back(ref);
    return;
  }
  // Repeated members are dropped and the first one keeps its place: a, b, a gives a, b. The views
  // point into members, which does not change here; views into texts_ could dangle as it grows.
  std::unordered_set<std::string_view> seen;
  for (const std::string& member : members.texts) {
    if (seen.insert(member).second) values.push_back(add_text(member));
  }
  order_texts(values, order);
}

void key_expansion::enumerate(const key_action& action) {
  // A level gives no key and sends nothing when a list without members comes at or below it before
  // any list composed from other parts: it is left at once rather than walked through.
  leads_nowhere_.assign(order_.size() + 1, false);
  // Runs from the deepest level up, as each level depends on the one below. The extra last entry
  // stays false for the point where a full key is reached. A composed level is false too, since
  // its list is not known until it is read.
  for (std::size_t level = order_.size(); level-- > 0;) {
    const key_part& part = parts_[order_[level].part];
    leads_nowhere_[level] =
        part.kind == part_kind::values && (part.values.empty() || leads_nowhere_[level + 1]);
  }
  // current_ is passed by value and so keeps its starting texts for another enumeration.
  expand(0, current_, action);
}

void key_expansion::expand(std::size_t level, std::vector<text_ref> current,
                           const key_action& action) {
  // The recursion goes one call deeper for each level, and each call holds its own copy of the
  // current texts.
  check_stack();
  if (level >= order_.size()) return action(current);
  if (leads_nowhere_[level]) return;
  const expansion_entry entry = order_[level];
  const key_part& part = parts_[entry.part];
  if (part.kind == part_kind::values) {
    const std::vector<text_ref> values = part.values;
    for (const text_ref& value : values) {
      // Set before the call below, so that composed lists at deeper levels can refer to this
      // value.
      current[entry.part] = value;
      expand(level + 1, current, action);
    }
    return;
  }
  // read_part puts only parts with values or composed pieces into the order; any other kind here
  // raises.
  if (part.kind != part_kind::composed) raise_eval_error(errors_->bad_entry);
  std::string key;
  for (const template_piece& each : part.composed) {
    if (each.reference < 0) {
      key += each.text;
    } else if (static_cast<std::size_t>(each.reference) < current.size() &&
               current[each.reference].is_set) {
      key += text(current[each.reference]);
    } else {
      raise_eval_error(errors_->unresolved_reference);
    }
  }
  const std::size_t kept = texts_.size();
  std::vector<text_ref> members;
  fetch_list(key, entry.order, members);
  for (text_ref member : members) {
    // Turns round the mark of a scalar reply, which counts here as a list with one member.
    member.is_set = true;
    current[entry.part] = member;
    expand(level + 1, current, action);
  }
  // The GETs of the members' keys are done before their texts are let go, and so before the
  // next list is read.
  settle_batch();
  // Drops this list's texts, so the buffer does not grow with every combination of the outer
  // levels. The deeper calls have already dropped theirs.
  texts_.resize(kept);
}

void key_expansion::append_full_key(std::string& out, std::span<const text_ref> current) const {
  // Appends to what out already holds. Empty parts keep their separators, so "a", an empty text
  // and "b" give "a::b".
  const char separator = rds_key_separator(connection_);
  for (std::size_t index = 0; index < current.size(); ++index) {
    if (index > 0) out += separator;
    out += text(current[index]);
  }
}

namespace {

command_text get_command(const key_expansion& keys, std::span<const text_ref> current) {
  std::string key;
  keys.append_full_key(key, current);
  command_text command{"GET "};
  command.add_data(key);
  return command;
}

// Reads and frees the replies that are still owed when the reader is left early.
struct owed_replies {
  redis_context* context;
  std::size_t count;

  owed_replies(redis_context* from, std::size_t owed) : context{from}, count{owed} {}
  owed_replies(const owed_replies&) = delete;
  // Runs when the action raises as well as at the normal end, where count is already 0. With five
  // GETs ahead and a raise on the second reply, three are read here.
  ~owed_replies() {
    for (; count > 0; --count) {
      if (rds_read_reply(context) == nullptr) break;  // The connection is lost: nothing comes.
    }
  }
};

}  // namespace

reply_ptr key_expansion::get_full_key(std::span<const text_ref> current) {
  return rds_send(connection_, get_command(*this, current));
}

// The keys whose GETs wait to be sent, with the texts of their parts.
class key_expansion::get_batch {
 public:
  get_batch(key_expansion& keys, const stored_action& action) : keys_{keys}, action_{action} {
    commands_.reserve(get_batch_keys);
    // Registers the batch so that expand can settle it through settle_batch. The destructor takes
    // it off again, also when an error leaves the enumeration.
    keys_.batch_ = this;
  }
  get_batch(const get_batch&) = delete;
  ~get_batch() { keys_.batch_ = nullptr; }

  void add(std::span<const text_ref> current) {
    commands_.push_back(get_command(keys_, current));
    // Copies the references but not the texts, which must stay in the buffer until the batch has
    // run.
    parts_.insert(parts_.end(), current.begin(), current.end());
    if (commands_.size() == get_batch_keys) run();
  }

  // Sends the GETs and runs the action for each key in turn. A command that the library would
  // not take goes the ordinary way in its turn, to be refused as it would be alone.
  void run() {
    const std::size_t count = commands_.size();
    // The references of all keys lie end to end, one for each part: with three parts, key 2 has
    // entries 6 to 8.
    const std::size_t stride = keys_.parts_.size();
    const auto parts_of = [&](std::size_t index) {
      return std::span<const text_ref>{parts_}.subspan(index * stride, stride);
    };
    std::size_t done = 0;
    if (count > 0 && commands_[0].is_sendable()) {
      redis_context* context = rds_context(keys_.connection_);
      std::size_t ahead = 0;
      // Stops at the first command that is not taken, even if later ones could be sent, so that
      // the commands keep their order.
      while (ahead < count && commands_[ahead].is_sendable() &&
             commands_[ahead].send_ahead(context)) {
        ++ahead;
      }
      owed_replies owed{context, ahead};
      for (; done < ahead; ++done) {
        // Counted off before the read, so that an error from here on leaves only the replies after
        // this one for the destructor.
        --owed.count;
        const reply_ptr reply = rds_read_reply(context);
        rds_receive(reply, commands_[done]);
        action_(parts_of(done), *reply);
      }
    }
    // Begins only after the replies to the GETs sent ahead have been read; otherwise an ordinary
    // send would meet a reply that belongs to another key.
    for (; done < count; ++done) {
      const reply_ptr reply = rds_send(keys_.connection_, commands_[done]);
      action_(parts_of(done), *reply);
    }
    commands_.clear();
    parts_.clear();
  }

 private:
  key_expansion& keys_;
  const stored_action& action_;
  std::vector<command_text> commands_;
  std::vector<text_ref> parts_;  // Those of each key in turn.
};

void key_expansion::settle_batch() {
  // Does nothing under a plain enumerate, which registers no batch.
  if (batch_ != nullptr) batch_->run();
}

void key_expansion::enumerate_stored(const stored_action& action) {
  if (!rds_can_send_ahead()) {
    enumerate([&](std::span<const text_ref> current) {
      const reply_ptr reply = get_full_key(current);
      action(current, *reply);
    });
    return;
  }
  get_batch batch{*this, action};
  enumerate([&](std::span<const text_ref> current) { batch.add(current); });
  // Runs what is left below a full batch: 600 keys without composed parts go as 256, 256 and,
  // here, 88. With nothing left it sends nothing.
  batch.run();
}

}  // namespace morv
