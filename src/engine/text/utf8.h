// UTF-8 and UTF-16. A character is as long as its lead byte says; nothing is validated. Counting,
// stepping and converting go by the text's length: a NUL is a character like any other, and ends
// a sequence that it interrupts, as no continuation byte is 0. Nothing reads past the text's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morv {

constexpr std::size_t text_utf8_char_length(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0xC0 || byte > 0xFD) return 1;
  if (byte < 0xE0) return 2;
  if (byte < 0xF0) return 3;
  if (byte < 0xF8) return 4;
  return byte < 0xFC ? 5 : 6;
}

// The offset after the character that starts at `offset`, which must lie inside the text.
constexpr std::size_t text_utf8_next(std::string_view text, std::size_t offset) {
  const std::size_t end = offset + text_utf8_char_length(text[offset]);
  do {
    ++offset;
  } while (offset < end && offset < text.size() && text[offset] != '\0');
  return offset;
}

std::size_t text_utf8_count_chars(std::string_view text);

// The offset after `count` characters.
std::size_t text_utf8_advance(std::string_view text, std::size_t count);

// Surrogates are encoded like any other code.
void text_utf8_append(std::string& out, char32_t code);

// Up to `count` characters of the text's first line, for messages.
std::string_view text_line_excerpt(std::string_view text, std::size_t count);

// Appends the text's UTF-16 units; a character outside the basic plane raises 1595. A byte that
// starts no sequence, or one that the text cuts short, gives U+FFFD.
void MultiToWide(std::u16string& out, std::string_view text);

void text_utf16_to_utf8(std::string& out, std::u16string_view units);

}  // namespace morv
