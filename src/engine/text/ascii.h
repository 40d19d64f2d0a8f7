// Classes of ASCII characters. Nothing here depends on the locale.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace morv {

// A set of bytes with one load per test.
class byte_set {
 public:
  constexpr explicit byte_set(std::string_view members, std::string_view more = {}) {
    for (const unsigned char member : members) members_[member] = true;
    for (const unsigned char member : more) members_[member] = true;
  }
  constexpr bool contains(char c) const { return members_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> members_{};
};

inline constexpr std::string_view end_of_text{"\0", 1};
inline constexpr std::string_view letters_and_digits =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr byte_set word_characters{letters_and_digits, "_"};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool is_word_start(char c) { return is_letter(c) || c == '_'; }
constexpr bool is_word_character(char c) { return word_characters.contains(c); }
constexpr bool is_blank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
constexpr bool is_quote(char c) { return c == '"' || c == '\'' || c == '`'; }

constexpr char to_upper(char c) { return is_letter(c) ? static_cast<char>(c & ~0x20) : c; }
constexpr char to_lower(char c) { return is_letter(c) ? static_cast<char>(c | 0x20) : c; }

// 0-9 for the digits, 10-35 for the letters of either case, else 36: too much for every radix.
constexpr int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  return is_letter(c) ? to_lower(c) - 'a' + 10 : 36;
}
constexpr bool is_hex_digit(char c) { return digit_value(c) < 16; }

// The text without the given characters at its ends.
constexpr std::string_view text_trim(std::string_view text, std::string_view unwanted = " \t") {
  text.remove_prefix(std::min(text.find_first_not_of(unwanted), text.size()));
  return text.substr(0, text.find_last_not_of(unwanted) + 1);
}

// Whether an odd number of backslashes stands directly before the position.
constexpr bool text_is_escaped(std::string_view text, std::size_t position) {
  std::size_t start = position;
  while (start > 0 && text[start - 1] == '\\') --start;
  return (position - start) % 2 == 1;
}

}  // namespace morv
