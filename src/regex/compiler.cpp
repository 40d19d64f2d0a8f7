// The pattern compiler: pattern text to node arrays, one alternative at a time. A group's body is
// compiled as a pattern of its own, one level deeper.
#include <cstring>
#include <vector>

#include "engine/error/stack_check.h"
#include "engine/text/utf8.h"
#include "engine/value/counting.h"
#include "engine/value/names.h"
#include "regex/class_index.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

// The whole pattern, which the messages show, and how deep the compiler is inside it.
struct compile_context {
  // A view into the caller's units, which must outlive the compilation. Group bodies share this
  // context, so their errors quote the whole pattern too.
  std::u16string_view whole;
  int depth = 0;

  std::string excerpt() const {
    // The cut is at 200 UTF-16 units, so the UTF-8 text can be longer than 200 bytes.
    std::string text;
    text_utf16_to_utf8(text, whole.substr(0, 200));
    return text;
  }
};

// Patterns made while compiling, dropped again unless the compilation finishes.
class pattern_list {
 public:
  pattern_list() = default;
  pattern_list(const pattern_list&) = delete;
  ~pattern_list() {
    for (const value_word word : words_) val_drop_temp(word);
  }
  void add(value_word word) { words_.push_back(word); }
  // Hands the words over and leaves the list empty, so the destructor then drops nothing.
  std::vector<value_word> release() { return std::exchange(words_, {}); }

 private:
  std::vector<value_word> words_;
};

// Declared early because the recursion runs both ways: a branch_compiler compiles a group's body
// with this, and this makes a branch_compiler for each alternative.
value_word compile_pattern(std::u16string_view units, std::uint8_t flags, compile_context& context);

constexpr bool is_ascii_lower(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
// With the ignore-case flag, only a to z change: `b` (0x62) becomes `B` (0x42). Letters outside
// ASCII stay as they are.
constexpr char16_t fold(char16_t unit, std::uint8_t flags) {
  return (flags & flag_ignore_case) != 0 && is_ascii_lower(unit) ? unit - 0x20 : unit;
}

int hex_value(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return -1;
}

// The escapes that stand for one unit, outside a class and inside one. `at` is at the letter
// after the backslash and ends at the last unit of the escape. False when it is no such escape.
template <class Bad>
bool read_unit_escape(std::u16string_view units, std::size_t& at, char16_t& unit, Bad bad) {
  // Gives -1 when a digit is missing or is not hexadecimal, so the callers need no length check of
  // their own. For `41` it gives 4 * 16 + 1 = 65.
  const auto hex_digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const int digit = i < units.size() ? hex_value(units[i]) : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  };
  switch (units[at]) {
    case u'n': unit = 10; return true;
    case u'r': unit = 13; return true;
    case u't': unit = 9; return true;
    case u'c': {
      const char16_t letter = at + 1 < units.size() ? units[at + 1] : 0;
      // `bad` has to raise: the code after each call goes on as if the escape were well formed.
      if (letter < u'A' || letter > u'Z') bad('c');
      // `\cA` gives 65 - 64 = 1 and `\cZ` gives 26.
      unit = letter - 64;
      at += 1;
      return true;
    }
    case u'x': {
      const int value = hex_digits(at + 1, 2);
      if (value < 0) bad('x');
      unit = static_cast<char16_t>(value);
      at += 2;
      return true;
    }
    case u'u': {
      const bool braced = at + 1 < units.size() && units[at + 1] == u'{';
      const int value = hex_digits(at + 1 + (braced ? 1 : 0), 4);
      if (value < 0 || (braced && (at + 6 >= units.size() || units[at + 6] != u'}'))) bad('u');
      unit = static_cast<char16_t>(value);
      at += braced ? 6 : 4;
      return true;
    }
    default: return false;
  }
}

// What the next unit belongs to. In in_count it is part of the number after an opening brace, and
// in in_maximum of what follows the comma. An alternative may end only in plain.
enum class compile_state { plain, in_class, in_count, in_maximum };

// Compiles one alternative. nodes_.back() is the open node, which receives the pending literal.
class branch_compiler {
 public:
  branch_compiler(std::u16string_view units, std::uint8_t flags, compile_context& context)
      : units_{units}, flags_{flags}, context_{context} {
    // There is an open node from the start, because open() and pending() read nodes_.back().
    open_node();
  }

  // The index after the alternative: after its bar, or the end of the units.
  std::size_t compile(std::size_t start, value_word& out);

 private:
  regex_node& open() { return nodes_.back(); }
  // The open node is always last and is not counted, so this is also the index it will have.
  std::size_t finished() const { return nodes_.size() - 1; }
  // Needs at least one finished node; with only the open one the index would wrap around.
  regex_node& previous() { return nodes_[nodes_.size() - 2]; }
  // The open node's literal is whatever was put in the pool since that node was opened. This is
  // why each terminating NUL is appended just before open_node, which then starts behind it.
  std::size_t pending() const { return pool_.size() - open().pool_offset; }
  const regex_node& open() const { return nodes_.back(); }

  void open_node() {
    // The open node takes a place too, so the limit is compared before the push: that many
    // finished nodes fit beside it.
    if (nodes_.size() > limit::pattern_nodes) raise_parse_error(error::pattern_too_large);
    regex_node node{};
    node.pool_offset = static_cast<std::uint16_t>(pool_.size());
    node.text_length = 1;
    nodes_.push_back(node);
  }
  void append(char16_t unit) {
    if (pool_.size() >= limit::pattern_pool_units) raise_parse_error(error::pattern_too_large);
    pool_.push_back(unit);
  }
  void close_pending_literal() {
    const std::size_t count = pending();
    if (count == 0) return;
    // A single unit has a kind of its own. The NUL appended next is not part of text_length.
    open().kind = count == 1 ? node_unit : node_text;
    open().text_length = static_cast<std::uint16_t>(count);
    append(0);
    open_node();
  }
  // Gives the open node a kind without text and opens the next.
  void add_node(regex_node_kind kind, std::uint16_t text_length = 1) {
    // The literal before must become a node first, or its units would end up in the node being
    // made. For `ab\d` this closes `ab` and then gives the digit kind to the next node.
    close_pending_literal();
    open().kind = kind;
    open().text_length = text_length;
    open_node();
  }

  // The unit at a position, or NUL past the end.
  char16_t unit_at(std::size_t at) const { return at < units_.size() ? units_[at] : char16_t{0}; }

  [[noreturn]] void refuse(error::with_text kind) const {
    raise_parse_error(kind, context_.excerpt());
  }

  void read_plain(std::size_t& at);
  void read_escape(std::size_t& at);
  void read_class_unit(std::size_t& at);
  void read_quantifier(std::size_t& at);
  void read_count(std::size_t& at);
  // What the units after a '(' make of a group; `body` moves past them.
  struct group_form {
    std::uint8_t kind = node_group;
    std::uint8_t assertion = 0;
    value_word name = 0;
  };
  group_form read_group_form(std::size_t& body);
  void read_group(std::size_t& at);
  value_word read_group_name(std::size_t start, std::size_t& body);
  std::size_t group_end(std::size_t body) const;
  void apply_quantifier(std::uint8_t code, std::string_view text);
  void check_quantified(error::with_text refusal) {
    // Called after apply_quantifier, which leaves the quantified item in previous() on both of its
    // paths. A capturing group takes no quantifier, while `(?:ab)*` is accepted.
    const std::uint8_t kind = previous().kind;
    if (kind == node_boundary || kind == node_not_boundary || kind == node_group) refuse(refusal);
  }
  value_word finish();

  std::u16string_view units_;
  std::uint8_t flags_;
  compile_context& context_;
  // Finished nodes in pattern order, with the open node at the end. A reference into this vector
  // is no longer valid once open_node has pushed.
  std::vector<regex_node> nodes_;
  // The units of the literals and classes, with a NUL behind each; nodes point into it by offset.
  std::u16string pool_;
  // Sub-patterns already made for groups and assertions. The nodes hold the same words, but until
  // finish succeeds this list is what drops them.
  pattern_list owned_;
  // Starts at zero in each alternative and each group body, so numbers are local to the branch
  // that is being compiled.
  int groups_ = 0;
  compile_state state_ = compile_state::plain;
  // Inside a class.
  std::uint8_t class_kind_ = 0;
  std::uint8_t class_bits_ = 0;
  char16_t last_member_ = 0;  // as written
  bool has_member_ = false;
  // Inside braces.
  int digits_ = 0;
  // Capped at 0x10000 while digits are read, so a long count cannot overflow and is still seen as
  // too large.
  std::uint32_t number_ = 0;
};

std::size_t branch_compiler::compile(std::size_t start, value_word& out) {
  std::size_t at = start;
  // Each reading method leaves `at` on the last unit it used, and the loop steps past it.
  for (; at < units_.size(); ++at) {
    switch (state_) {
      case compile_state::plain:
        // A bar splits only in the plain state, so in `[a|b]` it is a member. Bars inside a group
        // are not met here, because read_group jumps over the body.
        if (units_[at] == u'|') {
          out = finish();
          return at + 1;
        }
        read_plain(at);
        break;
      case compile_state::in_class: read_class_unit(at); break;
      case compile_state::in_count:
      case compile_state::in_maximum: read_count(at); break;
    }
  }
  if (state_ == compile_state::in_class) raise_parse_error(error::unclosed_class);
  if (state_ != compile_state::plain) raise_parse_error(error::unclosed_braces);
  out = finish();
  return at;
}

void branch_compiler::read_plain(std::size_t& at) {
  const char16_t unit = units_[at];
  const char16_t next = unit_at(at + 1);
  switch (unit) {
    case u'\\': return read_escape(at);
    case u'.': return add_node(node_any_but_break);
    case u'[':
      // `[^]` excludes nothing, so it becomes a node for any unit. `[]` goes the normal way and is
      // refused when its bracket closes without members.
      if (next == u'^' && unit_at(at + 2) == u']') {
        at += 2;
        return add_node(node_any);
      }
      close_pending_literal();
      class_kind_ = next == u'^' ? node_not_class : node_class;
      if (next == u'^') ++at;
      class_bits_ = 0;
      has_member_ = false;
      state_ = compile_state::in_class;
      return;
    case u'^':
      if (finished() != 0) refuse(error::caret_not_first);
      close_pending_literal();
      open().kind = node_line_start;
      // The node has no text, yet it gets a NUL in the pool, which is why add_node is not used
      // here.
      open().text_length = 0;
      append(0);
      return open_node();
    case u'$':
      // A group's body is compiled from a view of its own, so a dollar just before the closing
      // parenthesis counts as last.
      if (at + 1 < units_.size() && next != u'|') refuse(error::dollar_not_last);
      close_pending_literal();
      open().kind = node_line_end;
      open().text_length = 0;
      append(0);
      return open_node();
    case u'(': return read_group(at);
    case u'*':
    case u'+':
    case u'?': return read_quantifier(at);
    case u'{':
      // The item is settled before the count is known; read_count then replaces the quantifier and
      // fills in the counts.
      apply_quantifier(quantifier_exact, "{ }");
      check_quantified(error::braces_not_allowed);
      digits_ = 0;
      number_ = 0;
      state_ = compile_state::in_count;
      return;
    default: return append(fold(unit, flags_));
  }
}

void branch_compiler::read_escape(std::size_t& at) {
  if (at + 1 >= units_.size()) raise_parse_error(error::pattern_ends_in_escape);
  const char16_t letter = units_[++at];
  switch (letter) {
    case u'd': return add_node(node_digit);
    case u'D': return add_node(node_not_digit);
    case u'w': return add_node(node_word);
    case u'W': return add_node(node_not_word);
    case u's': return add_node(node_space);
    case u'S': return add_node(node_not_space);
    case u'b': return add_node(node_boundary, 0);
    case u'B': return add_node(node_not_boundary, 0);
    case u'f': return append(12);
    case u'v': return append(11);
    case u'0': return append(0);
    default: break;
  }
  if (letter >= u'1' && letter <= u'9') {
    close_pending_literal();
    const int group = letter - u'0';
    // Searches backwards through the finished nodes of this alternative. In `a(b)\1` the group is
    // node 1, and the reference keeps that index in pool_offset, which for this kind is no place
    // in the pool.
    for (std::size_t i = finished(); i-- > 0;) {
      if (nodes_[i].kind == node_group && nodes_[i].class_or_group == group) {
        open().kind = node_backreference;
        open().class_or_group = static_cast<std::uint8_t>(group);
        open().pool_offset = static_cast<std::uint16_t>(i);
        return open_node();
      }
    }
    raise_parse_error(error::bad_backreference);
  }
  if (std::u16string_view{u"$().\\/?[]^{|}"}.find(letter) != std::u16string_view::npos) {
    return append(letter);
  }
  char16_t unit = 0;
  const auto bad = [](char which) {
    if (which == 'c') raise_parse_error(error::bad_control_escape);
    if (which == 'x') raise_parse_error(error::bad_hex_escape);
    raise_parse_error(error::bad_unicode_escape);
  };
  if (!read_unit_escape(units_, at, unit, bad)) raise_parse_error(error::unknown_escape);
  append(unit);
}

void branch_compiler::read_class_unit(std::size_t& at) {
  const char16_t unit = units_[at];
  if (unit == u']') {
    state_ = compile_state::plain;
    // A class with shorthands gets a NUL as an additional member, counted in text_length. `[\d]`
    // thus has one pending unit and passes the test for emptiness.
    if (class_bits_ != 0) append(0);
    const std::size_t members = pending();
    if (members == 0) raise_parse_error(error::empty_class, "[ ]");
    open().kind = class_kind_;
    open().text_length = static_cast<std::uint16_t>(members);
    open().class_or_group = class_bits_;
    append(0);
    return open_node();
  }
  // A dash is a plain member until a unit has come before it, as in `[-a]`.
  if (unit == u'-' && has_member_) {
    const char16_t last = unit_at(at + 1);
    if (last == 0 || last <= last_member_) raise_parse_error(error::bad_range);
    // Checked before the loop, so a range that is too wide is refused without being spelt out
    // first.
    if (pool_.size() + (last - last_member_) > limit::pattern_pool_units) {
      raise_parse_error(error::pattern_too_large);
    }
    // The start is in the pool already: for `[a-e]` this adds b to e and the class has five
    // members. The counter is wider than a unit because a 16-bit one would wrap at 0xFFFF and
    // never end the loop.
    for (char32_t member = last_member_ + 1; member <= last; ++member) {
      append(fold(static_cast<char16_t>(member), flags_));
    }
    // Kept as written, not folded, so that the next comparison uses the order of the pattern's own
    // text. In `[a-c-e]` the second range goes on from c.
    last_member_ = last;
    ++at;
    return;
  }
  char16_t member = unit;
  if (unit == u'\\') {
    if (at + 1 >= units_.size()) raise_parse_error(error::class_ends_in_escape);
    const char16_t letter = units_[++at];
    constexpr std::u16string_view class_letters = u"wWdDsS";
    // The position in the list is the bit number: `\d` sets bit 2 and `\s` bit 4, so `[\d\s]`
    // gives 4 + 16 = 20. No member is recorded for them.
    if (const std::size_t bit = class_letters.find(letter); bit != std::u16string_view::npos) {
      class_bits_ |= static_cast<std::uint8_t>(1U << bit);
      return;
    }
    const auto bad = [](char which) {
      if (which == 'c') raise_parse_error(error::bad_class_control_escape);
      if (which == 'x') raise_parse_error(error::bad_class_hex_escape);
      raise_parse_error(error::bad_class_unicode_escape);
    };
    if (letter == u'-' || letter == u'[' || letter == u'\\' || letter == u']') {
      member = letter;
    } else if (!read_unit_escape(units_, at, member, bad)) {
      raise_parse_error(error::unknown_class_escape);
    }
    last_member_ = member;
    has_member_ = true;
    return append(member);
  }
  last_member_ = member;
  has_member_ = true;
  append(fold(member, flags_));
}

void branch_compiler::read_quantifier(std::size_t& at) {
  const char16_t unit = units_[at];
  const char16_t next = unit_at(at + 1);
  std::uint8_t lazy = 0;
  // The mark is consumed here, so that it is not read as a quantifier of its own: `a*?` is one
  // lazy quantifier.
  if (next == u'?') {
    lazy = lazy_quantifier;
    ++at;
  } else if (next == u'*' || next == u'+') {
    refuse(unit == u'*'   ? error::star_then_quantifier
           : unit == u'+' ? error::plus_then_quantifier
                          : error::question_then_quantifier);
  }
  if (unit == u'?') {
    apply_quantifier(quantifier_optional | lazy, "?");
    check_quantified(error::question_not_allowed);
    previous().min_count = 0;
    previous().max_count = 1;
    return;
  }
  apply_quantifier(quantifier_repeat | lazy, unit == u'*' ? "*" : "+");
  check_quantified(unit == u'*' ? error::star_not_allowed : error::plus_not_allowed);
  previous().min_count = unit == u'*' ? 0 : 1;
  // The counts are written after the check, to the node that apply_quantifier has just settled: 0
  // or 1 up to unbounded.
  previous().max_count = unbounded_count;
}

void branch_compiler::read_count(std::size_t& at) {
  const char16_t unit = units_[at];
  // Present in both brace states, since apply_quantifier ran at the opening brace and raised if
  // there was no item.
  regex_node& target = previous();
  if (unit >= u'0' && unit <= u'9') {
    ++digits_;
    number_ = std::min<std::uint32_t>(number_ * 10 + (unit - u'0'), 0x10000);
    return;
  }
  // Zero is refused as a count or minimum, and so is a brace or comma without digits before it.
  const bool in_range = digits_ > 0 && number_ >= 1 && number_ <= 0xFFFF;
  const auto skip_lazy_mark = [&]() -> std::uint8_t {
    if (unit_at(at + 1) == u'?') {
      ++at;
      return lazy_quantifier;
    }
    return 0;
  };
  if (state_ == compile_state::in_count) {
    if (unit == u',') {
      if (!in_range) raise_parse_error(error::bad_repeat_minimum);
      // Set as if there were no maximum; the closing brace settles it. `a{2,}` stays a repeat from
      // 2, while `a{2,5}` becomes a range from 2 to 5.
      target.quantifier = quantifier_repeat;
      target.min_count = static_cast<std::uint16_t>(number_);
      target.max_count = unbounded_count;
      digits_ = 0;
      number_ = 0;
      state_ = compile_state::in_maximum;
      return;
    }
    if (unit != u'}') raise_parse_error(error::bad_repeat_digit);
    if (!in_range) raise_parse_error(error::bad_repeat_count);
    target.quantifier = quantifier_exact;
    target.min_count = static_cast<std::uint16_t>(number_);
    target.max_count = 0;
    // A question mark after an exact count is read past but leaves the quantifier unchanged, as
    // `{3}` has no shorter match to prefer.
    skip_lazy_mark();
    state_ = compile_state::plain;
    return;
  }
  if (unit != u'}') raise_parse_error(error::bad_repeat_maximum_digit);
  const std::uint8_t lazy = skip_lazy_mark();
  state_ = compile_state::plain;
  if (digits_ == 0) {
    target.quantifier = quantifier_repeat | lazy;
    target.max_count = unbounded_count;
    return;
  }
  if (number_ < target.min_count || number_ > 0xFFFF) raise_parse_error(error::bad_repeat_maximum);
  target.quantifier = quantifier_range | lazy;
  target.max_count = static_cast<std::uint16_t>(number_);
}

// A quantifier takes the last unit of a pending literal, or the last node made.
void branch_compiler::apply_quantifier(std::uint8_t code, std::string_view text) {
  // Units still pending mean that the item is the last of them; otherwise it is the node made
  // last.
  const std::size_t count = pending();
  if (count == 0) {
    if (finished() == 0) raise_parse_error(error::quantifier_without_item, text);
    // Units pending would have been handled below, so a literal here was already split off for an
    // earlier quantifier or closed by what came after it.
    if (previous().kind == node_text || previous().kind == node_unit) {
      raise_parse_error(error::quantifier_after_literal, text);
    }
    previous().quantifier = code;
    return;
  }
  // Only the last unit is quantified. `abc+` becomes the nodes `ab` and `c+`: the NUL that ends
  // `ab` takes the place of `c` in the pool, and `c` is appended again for the next node, giving
  // a, b, NUL, c, NUL.
  if (count >= 2) {
    const char16_t last = pool_.back();
    pool_.back() = 0;
    open().kind = count == 2 ? node_unit : node_text;
    open().text_length = static_cast<std::uint16_t>(count - 1);
    open_node();
    append(last);
  }
  open().kind = node_unit;
  open().quantifier = code;
  open().text_length = 1;
  append(0);
  open_node();
}

// The name of (?<name>...), which starts at `start`; `body` goes to the unit after its '>'.
value_word branch_compiler::read_group_name(std::size_t start, std::size_t& body) {
  const std::size_t close = units_.find(u'>', start);
  if (close == std::u16string_view::npos) refuse(error::unclosed_group_name);
  std::string text;
  for (std::size_t i = start; i < close; ++i) {
    const char16_t unit = units_[i];
    // Only ASCII letters, digits and underscores pass, with no digit first. That makes the
    // narrowing to char below lossless and the byte count equal to the unit count.
    const bool letter =
        (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || unit == u'_';
    if (!letter && (i == start || unit < u'0' || unit > u'9')) {
      raise_parse_error(error::bad_group_name);
    }
    text += static_cast<char>(unit);
  }
  if (text.empty()) raise_parse_error(error::bad_group_name);
  if (text.size() > limit::group_name_bytes) raise_parse_error(error::group_name_too_long);
  body = close + 1;
  return name_intern(text);
}

// The ')' that closes a group body. Escaped parentheses do not count; brackets do not protect.
std::size_t branch_compiler::group_end(std::size_t body) const {
  std::size_t end = body;
  for (int depth = 0;; ++end) {
    if (end >= units_.size()) refuse(error::bad_group);
    if (end > 0 && units_[end - 1] == u'\\') continue;
    if (units_[end] == u'(') ++depth;
    // The depth is compared before it is lowered. In `(a(b)c)` with the body at 1, the parenthesis
    // at 4 finds depth 1 and lowers it to 0, and the one at 6 finds 0 and ends the group.
    if (units_[end] == u')' && depth-- == 0) return end;
  }
}

branch_compiler::group_form branch_compiler::read_group_form(std::size_t& body) {
  group_form group;
  // Without a question mark it is a capturing group, and the body starts where it was.
  if (unit_at(body) != u'?') return group;
  const char16_t form = unit_at(body + 1);
  const char16_t after = unit_at(body + 2);
  if (form == u':') {
    group.kind = node_plain_group;
    body += 2;
  } else if (form == u'=' || form == u'!') {
    group.assertion = form == u'=' ? lookahead : negative_lookahead;
    body += 2;
  } else if (form == u'<' && (after == u'=' || after == u'!')) {
    group.assertion = after == u'=' ? lookbehind : negative_lookbehind;
    body += 3;
  } else if (form == u'<') {
    // A named group remains a capturing one and gets a number as well.
    group.name = read_group_name(body + 2, body);
  } else {
    refuse(error::bad_group);
  }
  return group;
}

void branch_compiler::read_group(std::size_t& at) {
  // Comes before the checks below: it makes the literal in front of the group previous(), which is
  // the node that a lookahead attaches to.
  close_pending_literal();
  std::size_t body = at + 1;
  // Must run before group_end, because it moves `body` past the prefix, and an empty body is
  // recognised by that position.
  const auto [kind, assertion, name] = read_group_form(body);
  const std::size_t end = group_end(body);
  if (end == body) refuse(error::bad_group);
  const bool ends_text = end + 1 >= units_.size();
  const char16_t following = unit_at(end + 1);
  // A node holds one assertion: a second one on the same item, which it would have to drop, is
  // refused, and so is one on a group node, whose sub-pattern field holds the body.
  if (assertion == lookahead || assertion == negative_lookahead) {
    if (finished() == 0 || previous().kind == node_group || previous().kind == node_plain_group ||
        previous().lookaround != 0) {
      refuse(error::bad_lookahead);
    }
    // An assertion is no item of its own, so a quantifier here would fall on the item that carries
    // it.
    if (following == u'{' || following == u'*' || following == u'+' || following == u'?') {
      refuse(error::bad_lookahead);
    }
  } else if (assertion != 0) {
    // A lookbehind is carried by the item after it, so there must be one in the same alternative.
    if (ends_text || following == u'|' || open().lookaround != 0) refuse(error::bad_lookbehind);
  } else if (open().lookaround != 0) {
    refuse(error::bad_lookbehind);  // the group's body would take the lookbehind's place
  }
  if (kind == node_group && assertion == 0) {
    if (groups_ == limit::pattern_groups) raise_parse_error(error::pattern_too_large);
    ++groups_;
  }
  // The body gets the same flags, so ignore-case folding holds inside it too, and the shared
  // context goes on counting the depth.
  const value_word sub = compile_pattern(units_.substr(body, end - body), flags_, context_);
  owned_.add(sub);
  at = end;
  if (assertion == 0) {
    regex_node& group = open();
    // Clears the defaults set by open_node, so everything the group needs is assigned after this.
    group = {};
    group.sub_pattern = sub;
    group.group_name = name;
    group.kind = kind;
    if (kind == node_group) group.class_or_group = static_cast<std::uint8_t>(groups_);
    return open_node();
  }
  // Relies on both lookahead codes being lower than both lookbehind codes. In `a(?=b)` the
  // finished `a` carries the assertion; in `(?<=a)b` the open node does, before `b` is put in it.
  regex_node& carrier = assertion < lookbehind ? previous() : open();
  carrier.sub_pattern = sub;
  carrier.lookaround = assertion;
}

value_word branch_compiler::finish() {
  close_pending_literal();
  // A lookbehind that is still on the open node found no item to carry it.
  if (open().lookaround != 0) refuse(error::bad_lookbehind);
  // The open node is empty by now and is left out of the slot.
  const std::size_t count = finished();
  if (count == 0) raise_parse_error(error::empty_alternative);
  const std::size_t pool_length = pool_.size();
  const area_address nodes = area_alloc((count + 1) * sizeof(regex_node));
  std::memcpy(area_ptr(nodes), nodes_.data(), count * sizeof(regex_node));
  area_address slot_address = 0;
  try {
    slot_address = area_alloc(pool_length * 2 + 20);
  } catch (...) {
    area_free(nodes);
    throw;
  }
  auto& slot = *area_ptr<val_regexp_slot>(slot_address);
  slot.header = tag_regexp;
  slot.flags = flags_;
  slot.node_count = static_cast<std::uint16_t>(count);
  slot.nodes = nodes;
  slot.last_index = 0;
  slot.pool_length = static_cast<std::uint16_t>(pool_length);
  // One more NUL ends the whole pool. It is copied, but pool_length was taken before it and does
  // not count it.
  pool_.push_back(0);
  std::memcpy(const_cast<char16_t*>(regex_pool(slot)), pool_.data(), pool_.size() * 2);
  try {
    // Needs the nodes and the pool in place, since it reads both through the slot. It also
    // allocates, hence the clean-up of both areas.
    regex_index_classes(slot);
  } catch (...) {
    area_free(nodes);
    area_free(slot_address);
    throw;
  }
  // From here on the slot's nodes own the sub-patterns. Released earlier, they would be lost when
  // a step above raises; kept, they would be dropped while in use.
  owned_.release();
  return val_word(tag_regexp, slot_address);
}

value_word compile_pattern(std::u16string_view units, std::uint8_t flags,
                           compile_context& context) {
  check_stack();
  if (units.empty()) raise_parse_error(error::empty_pattern);
  // The outermost pattern is at depth 0, and each group or assertion body is one deeper.
  if (context.depth > limit::pattern_nesting) raise_parse_error(error::pattern_too_large);
  ++context.depth;
  pattern_list alternatives;
  for (std::size_t at = 0; at < units.size();) {
    value_word alternative = 0;
    at = branch_compiler{units, flags, context}.compile(at, alternative);
    alternatives.add(alternative);
  }
  // Skipped when something raises, which does no harm because the error ends the whole compilation
  // and its context with it.
  --context.depth;
  std::vector<value_word> words = alternatives.release();
  // A pattern without alternatives is the branch's own slot, with no list around it.
  if (words.size() == 1) return words[0];
  // Put back under the list's care, because the steps below can still raise; `words` remains as
  // the copy that goes into the slot.
  for (const value_word word : words) alternatives.add(word);
  if (words.size() > 0xFFFF) raise_parse_error(error::pattern_too_large);
  const area_address list = area_alloc(words.size() * 4 + 4);
  std::memcpy(area_ptr(list), words.data(), words.size() * 4);
  area_address slot_address = 0;
  try {
    slot_address = area_alloc(20);
  } catch (...) {
    area_free(list);
    throw;
  }
  auto& slot = *area_ptr<val_regexp_slot>(slot_address);
  slot = {};
  slot.header = tag_regexp;
  // The flag tells readers that `nodes` is a list of pattern words here, not an array of nodes,
  // and that node_count counts alternatives.
  slot.flags = flags | regex_alternation_flag;
  slot.node_count = static_cast<std::uint16_t>(words.size());
  slot.nodes = list;
  *const_cast<char16_t*>(regex_pool(slot)) = 0;
  (void)alternatives.release();
  return val_word(tag_regexp, slot_address);
}

}  // namespace

std::uint8_t regex_parse_flags(std::string_view letters) {
  std::uint8_t flags = 0;
  for (const char letter : letters) {
    switch (letter) {
      case 'g': flags |= flag_global; break;
      case 'i': flags |= flag_ignore_case; break;
      case 'm': flags |= flag_multiline; break;
      case 's': flags |= flag_dot_all; break;
      case 'y': flags |= flag_sticky; break;
      // Accepted without setting a bit. Repeated letters are accepted too, and no letters at all
      // give 0.
      case 'u': break;
      default: raise_parse_error(error::bad_flags, letters);
    }
  }
  return flags;
}

value_word regex_compile(std::u16string_view units, std::uint8_t flags) {
  compile_context context{units};
  return compile_pattern(units, flags, context);
}

value_word regex_compile_text(std::string_view text, std::uint8_t flags) {
  std::u16string units;
  MultiToWide(units, text);
  // Checked here so that text without units gets this error; regex_compile would raise
  // empty_pattern for it.
  if (units.empty()) raise_parse_error(error::empty_subject);
  return regex_compile(units, flags);
}

const char* regex_compile_literal(const char* text, value_word& pattern) {
  // `text` starts after the opening slash and must end in NUL. The scan looks back one unit only
  // when it is past the start, and brackets do not protect a slash: `[/]` ends at it.
  const char* close = text;
  while (*close != '\0' && !(*close == '/' && (close == text || close[-1] != '\\'))) ++close;
  if (*close == '\0') raise_parse_error(error::unclosed_literal);
  const char* flags_end = close + 1;
  // Takes every ASCII letter, so an unknown one is refused as a flag and not left for the caller
  // to read as code.
  while ((*flags_end >= 'a' && *flags_end <= 'z') || (*flags_end >= 'A' && *flags_end <= 'Z')) {
    ++flags_end;
  }
  // Flags are read first, so a bad flag is reported before any mistake in the pattern. For
  // `a\/b/gi;` the pattern is `a\/b`, the flags are `gi`, and the result points at the semicolon.
  const std::uint8_t flags = regex_parse_flags({close + 1, flags_end});
  pattern = regex_compile_text({text, close}, flags);
  return flags_end;
}

}  // namespace morv
