#include "engine/text/base64.h"

#include <cstdint>

namespace morv {
namespace {

constexpr int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> text_base64_decode(std::string_view text) {
  if (text.empty()) return {};
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    const int value = base64_value(c);
    if (value < 0) continue;
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes += {static_cast<char>(group >> 16), static_cast<char>(group >> 8 & 0xFF),
                static_cast<char>(group & 0xFF)};
      group = 0;
      count = 0;
    }
  }
  if (count == 2) bytes += static_cast<char>(group >> 4);
  if (count == 3) bytes += {static_cast<char>(group >> 10), static_cast<char>(group >> 2 & 0xFF)};
  return bytes;
}

}  // namespace morv
