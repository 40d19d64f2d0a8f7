#include "engine/text/source_scan.h"

#include <algorithm>
#include <cstring>

#include "engine/error/raise.h"
#include "engine/text/ascii.h"

namespace morv {
namespace {

// The first position outside string literals, and not after a backslash, that `accept` takes.
template <class Accept>
const char* find_outside_literals(const char* text, Accept accept) {
  for (const char* at = text; *at != '\0'; ++at) {
    if ((at == text || at[-1] != '\\') && accept(*at)) return at;
    if (is_quote(*at)) at = text_find_literal_end(at);
    if (at == nullptr) break;
  }
  return nullptr;
}

// In a comment, a quote opens a quoted stretch only where prose would not put an apostrophe, and
// only when the stretch ends on the same line. Gives the stretch's end, else the quote itself.
const char* skip_quoted_stretch(const char* quote) {
  const char before = quote[-1];
  if (is_letter(before) || is_digit(before) || before == '\\' || (before & 0x80) != 0) return quote;
  for (const char* at = quote + 1; *at != '\0' && *at != '\n'; ++at) {
    if (*at == *quote) return at;
    if (*at == '\\' && (at[1] == *quote || at[1] == '\\')) ++at;
  }
  return quote;
}

// The length of the block comment that starts here, or 0 when it has no end.
std::size_t block_comment_length(const char* start) {
  for (const char* at = start + 2; (at = std::strpbrk(at, "*\"'`")) != nullptr; ++at) {
    if (*at != '*') {
      at = skip_quoted_stretch(at);
    } else if (at[1] == '/') {
      return static_cast<std::size_t>(at + 2 - start);
    }
  }
  return 0;
}

[[noreturn]] void refuse_comment(const char* text, const char* comment) {
  if (parse_location) parse_location->line += std::count(text, comment, '\n');
  raise_parse_error(error::unclosed_comment);
}

}  // namespace

const char* text_find_literal_end(const char* quote) {
  for (const char* at = quote + 1; *at != '\0'; ++at) {
    if (*at == *quote) return at;
    if (*at == '\\' && at[1] != '\0') ++at;
  }
  return nullptr;
}

const char* text_find_unquoted(const char* text, char wanted) {
  return find_outside_literals(text, [wanted](char c) { return c == wanted; });
}

const char* text_find_closing(const char* text, char closing, char opening) {
  std::size_t depth = 0;
  return find_outside_literals(text, [&](char c) {
    if (c == opening) ++depth;
    return c == closing && depth-- == 0;
  });
}

void text_strip_comments(char* text) {
  for (char* at = text; (at = std::strpbrk(at, "/\\\"'`")) != nullptr;) {
    std::size_t length = 1;
    if (is_quote(*at)) {
      const char* end = text_find_literal_end(at);
      if (end == nullptr) return;
      length += static_cast<std::size_t>(end - at);
    } else if (*at == '\\') {
      // Only a pattern literal has a backslash here, and its escaped slash starts no comment.
      if (at[1] == '/' || at[1] == '\\') length = 2;
    } else if (at[1] == '/') {
      length = std::strcspn(at, "\n");
      std::memset(at, at[length] == '\0' ? '\0' : ' ', length);
    } else if (at[1] == '*') {
      length = block_comment_length(at);
      if (length == 0) refuse_comment(text, at);
      std::replace_if(
          at, at + length, [](char c) { return c != '\n'; }, ' ');
    }
    at += length;
  }
}

}  // namespace morv
