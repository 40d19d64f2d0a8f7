#include "redis/expression_binds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/text/ascii.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// Words after which an operand is expected, as after an operator.
constexpr std::string_view operator_words[] = {
    "typeof", "return", "case", "in", "instanceof", "new", "delete", "void", "throw", "else", "do"};

bool is_word_byte(char c) { return is_word_character(c) || c == '$' || (c & 0x80) != 0; }

// What the text read so far leaves for a placeholder that comes next. The reading knows string
// literals, words, brackets and operators, which is all that placing a value needs.
class expression_context {
 public:
  void read(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) at = read_token(text, at);
  }

  // A sign that stands for the value's own: '-' or '+' where an operand is expected.
  char sign() const { return sign_; }
  // Whether the placeholder opens a list of an Array literal or a call's arguments.
  bool opens_list() const {
    return (last_ == '(' || last_ == '[' || last_ == ',') && !lists_.empty() && lists_.back();
  }
  bool after_comma() const { return last_ == ','; }
  void read_value() {
    after_value_ = true;
    last_ = 'v';
    sign_ = 0;
  }

 private:
  std::size_t read_token(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (is_blank(c)) return at + 1;
    const char sign = (c == '-' || c == '+') && !after_value_ ? c : 0;
    sign_ = 0;
    if (c == '"' || c == '\'') {
      std::size_t end = at + 1;
      while (end < text.size() && (text[end] != c || text_is_escaped(text, end))) ++end;
      read_value();
      return std::min(end + 1, text.size());
    }
    if (is_word_byte(c) || (c == '.' && !after_value_)) {
      std::size_t end = at + 1;
      while (end < text.size() && (is_word_byte(text[end]) || text[end] == '.')) ++end;
      const std::string_view word = text.substr(at, end - at);
      read_value();
      if (std::ranges::find(operator_words, word) != std::end(operator_words)) after_value_ = false;
      return end;
    }
    if ((c == '-' || c == '+') && after_value_ && at + 1 < text.size() && text[at + 1] == c) {
      last_ = c;  // x++ and x-- leave a value.
      return at + 2;
    }
    switch (c) {
      case '(': lists_.push_back(after_value_); break;   // A call's arguments, or a group.
      case '[': lists_.push_back(!after_value_); break;  // An Array literal, or an index.
      case '{': lists_.push_back(false); break;
      case ')':
      case ']':
      case '}':
        if (!lists_.empty()) lists_.pop_back();
        after_value_ = c != '}';
        last_ = c;
        return at + 1;
      default: break;
    }
    after_value_ = false;
    last_ = c;
    sign_ = sign;
    return at + 1;
  }

  bool after_value_ = false;
  char last_ = '(';
  char sign_ = 0;
  std::vector<bool> lists_;  // By open bracket: whether it holds a list.
};

// Whether the first thing after the placeholder closes or continues a list.
bool closes_list(std::span<const expression_item> rest) {
  if (rest.empty() || rest.front().bind >= 0) return false;
  const std::string_view text = rest.front().text;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos &&
         (text[first] == ')' || text[first] == ']' || text[first] == ',');
}

// A number as a literal; a negative one in parentheses when it stands apart.
literal_fault write_number(std::string& out, value_word number, bool negate, bool apart) {
  const auto enclose = [&](std::string_view text, bool negative) {
    const bool wrap = apart || negative;
    if (wrap) out += '(';
    out += text;
    if (wrap) out += ')';
  };
  if (val_is<tag_integer>(number)) {
    const std::int64_t value = negate ? -std::int64_t{val_integer(number)} : val_integer(number);
    const std::string text = std::to_string(value);
    // The one negation beyond 32 bits reads back as the number only as a Float.
    enclose(std::in_range<std::int32_t>(value) ? text : text + ".0", value < 0);
    return literal_fault::none;
  }
  const double value = negate ? -val_float(number) : val_float(number);
  if (std::isnan(value)) return literal_fault::no_literal;
  if (std::isinf(value)) {
    enclose(value < 0 ? "-1e999" : "1e999", value < 0);
    return literal_fault::none;
  }
  char digits[32];
  std::string text{digits, std::to_chars(digits, std::end(digits), value).ptr};
  // Without a point or an exponent it would read back as an Integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  enclose(text, std::signbit(value));
  return literal_fault::none;
}

literal_fault write_string(std::string& out, std::string_view text, bool apart) {
  if (text.find('\0') != std::string_view::npos) return literal_fault::no_literal;
  if (apart) out += '(';
  out += '"';
  // The reader drops a carriage return and counts a line feed, so both go as escapes.
  for (const char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '"':
      case '\\': out += '\\'; [[fallthrough]];
      default: out += c;
    }
  }
  out += '"';
  if (apart) out += ')';
  return literal_fault::none;
}

literal_fault write_literal(std::string& out, value_word value, char sign, bool in_list) {
  if (val_is_number(value)) return write_number(out, value, sign == '-', true);
  if (!val_is<tag_string, tag_array>(value)) return literal_fault::bad_value;
  if (sign != 0) return literal_fault::no_literal;
  if (val_is<tag_string>(value)) return write_string(out, val_text(value), true);
  out += in_list ? "" : "([";
  const std::span<value_word> elements = val_elements(value);
  for (std::size_t index = 0; index < elements.size(); ++index) {
    if (index > 0) out += ", ";
    const value_word element = elements[index];
    literal_fault fault = literal_fault::bad_element;
    if (val_is_number(element)) {
      fault = write_number(out, element, false, false);
    } else if (val_is<tag_string>(element)) {
      fault = write_string(out, val_text(element), false);
    }
    if (fault != literal_fault::none) return fault;
  }
  out += in_list ? "" : "])";
  return literal_fault::none;
}

}  // namespace

literal_fault rds_write_expression(std::string& out, std::span<const expression_item> items,
                                   const std::function<value_word(std::int32_t)>& value_of) {
  expression_context context;
  // An empty Array in a list takes a comma beside it along: the one in front, or when no element
  // stands before it, the one behind.
  bool skip_comma = false;
  bool comma_skipped = false;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const expression_item& item = items[index];
    if (item.bind < 0) {
      std::string_view text = item.text;
      const std::size_t first = text.find_first_not_of(" \t\r\n");
      comma_skipped = skip_comma && first != std::string_view::npos && text[first] == ',' &&
                      text.find_first_not_of(" \t\r\n", first + 1) == std::string_view::npos;
      if (skip_comma && first != std::string_view::npos && text[first] == ',') {
        out += text.substr(0, first);
        out += text.substr(first + 1);
      } else {
        out += text;
      }
      skip_comma = false;
      context.read(text);
      continue;
    }
    const char sign = context.sign();
    if (sign != 0) out.erase(out.rfind(sign));  // The literal carries the sign.
    const value_word value = value_of(item.bind);
    const bool in_list = sign == 0 && context.opens_list() && closes_list(items.subspan(index + 1));
    if (in_list && val_is<tag_array>(value) && val_elements(value).empty()) {
      if (context.after_comma() && !comma_skipped) {
        out.erase(out.rfind(','));
      } else {
        skip_comma = true;
      }
    }
    const literal_fault fault = write_literal(out, value, sign, in_list);
    if (fault != literal_fault::none) return fault;
    comma_skipped = false;
    context.read_value();
  }
  return literal_fault::none;
}

}  // namespace morv
