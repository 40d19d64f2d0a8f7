#include "engine/text/utf8.h"

#include "engine/error/raise.h"
#include "engine/limits.h"

namespace morv {

std::size_t text_utf8_count_chars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at = text_utf8_next(text, at)) {
    ++count;
  }
  return count;
}

std::size_t text_utf8_advance(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) at = text_utf8_next(text, at);
  return at;
}

void text_utf8_append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  constexpr unsigned lead_bits[] = {0, 0xC0, 0xE0, 0xF0};
  int following = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  out += static_cast<char>(lead_bits[following] | code >> (6 * following));
  while (following-- > 0) out += static_cast<char>(0x80 | ((code >> (6 * following)) & 0x3F));
}

std::string_view text_line_excerpt(std::string_view text, std::size_t count) {
  if (const std::size_t feed = text.find('\n'); feed != std::string_view::npos) {
    text = text.substr(0, feed);
    if (text.ends_with('\r')) text.remove_suffix(1);
  }
  std::size_t end = 0;
  for (; count > 0 && end < text.size() && text[end] != '\0'; --count) {
    const std::size_t next = text_utf8_next(text, end);
    if (next > limit::excerpt_bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

void MultiToWide(std::u16string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char16_t* unit = out.data() + start;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    if (bytes[at] < 0x80) {
      *unit++ = bytes[at++];
      continue;
    }
    const unsigned char* b = bytes + at;
    // A NUL ends a sequence that it interrupts, as it is a character of its own.
    std::size_t length = text_utf8_char_length(static_cast<char>(b[0]));
    if (length > text.size() - at) length = 1;
    char32_t code = 0xFFFD;
    if (length == 2 && b[1] != 0) {
      code = (b[0] & 0x1FU) << 6 | (b[1] & 0x3FU);
    } else if (length == 3 && b[1] != 0 && b[2] != 0) {
      code = (b[0] & 0x0FU) << 12 | (b[1] & 0x3FU) << 6 | (b[2] & 0x3FU);
    } else if (length == 4 && b[1] != 0 && b[2] != 0 && b[3] != 0) {
      code = (b[0] & 0x07U) << 18 | (b[1] & 0x3FU) << 12 | (b[2] & 0x3FU) << 6 | (b[3] & 0x3FU);
      if (code > 0xFFFF) raise_eval_error(error::outside_basic_plane);
    } else {
      length = 1;
    }
    *unit++ = static_cast<char16_t>(code);
    at += length;
  }
  out.resize(static_cast<std::size_t>(unit - out.data()));
}

void text_utf16_to_utf8(std::string& out, std::u16string_view units) {
  for (const char16_t unit : units) text_utf8_append(out, unit);
}

}  // namespace morv
