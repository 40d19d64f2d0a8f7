// Base64 text: the debugger delivers module images in it, and session tokens use its letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv {

// The value of a character in the alphabet whose last two characters are given: '+' and '/' in
// the standard one, '-' and '_' in the one for URLs. -1 outside it.
constexpr int text_base64_value(char c, char value_62 = '+', char value_63 = '/') {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == value_62) return 62;
  if (c == value_63) return 63;
  return -1;
}

// The bytes of standard base64 text; none for an empty text. Decoding stops at the first '=',
// and any character outside the alphabet is skipped.
std::optional<std::string> text_base64_decode(std::string_view text);

}  // namespace morv
