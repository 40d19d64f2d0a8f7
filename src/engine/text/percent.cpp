#include "engine/text/percent.h"

#include <optional>

#include "engine/error/raise.h"

namespace morv {
namespace {

// Writes the three characters of a byte's escape.
void text_percent_encode_at(char* out, char byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  out[0] = '%';
  out[1] = digits[(byte >> 4) & 0xF];
  out[2] = digits[byte & 0xF];
}

// The byte named by the escape at the position, when a whole escape stands there.
std::optional<char> text_percent_decode_at(std::string_view text, std::size_t position) {
  if (position + 2 >= text.size() || text[position] != '%') return {};
  const int high = digit_value(text[position + 1]);
  const int low = digit_value(text[position + 2]);
  if (high > 15 || low > 15) return {};
  return static_cast<char>(high << 4 | low);
}

}  // namespace

std::size_t text_percent_encoded_size(std::string_view text, const byte_set& plain) {
  std::size_t size = 0;
  for (const char byte : text) size += plain.contains(byte) ? 1 : 3;
  return size;
}

void text_percent_encode(std::string& out, std::string_view text, const byte_set& plain) {
  std::size_t at = out.size();
  out.resize(at + text_percent_encoded_size(text, plain));
  for (const char byte : text) {
    if (plain.contains(byte)) {
      out[at++] = byte;
    } else {
      text_percent_encode_at(&out[at], byte);
      at += 3;
    }
  }
}

std::string text_percent_decode(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%' || at + 2 >= text.size()) {
      out += text[at];
      continue;
    }
    const std::optional<char> byte = text_percent_decode_at(text, at);
    if (!byte) raise_eval_error(error::bad_percent_escape);
    if (*byte == '\0' || keep.find(*byte) != std::string_view::npos) {
      out += text.substr(at, 3);
    } else {
      out += *byte;
    }
    at += 2;
  }
  return out;
}

std::string text_percent_decode_range(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char> byte = text_percent_decode_at(text, at);
    out += byte.value_or(text[at]);
    at += byte ? 3 : 1;
  }
  return out;
}

}  // namespace morv
