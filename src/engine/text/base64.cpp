#include "engine/text/base64.h"

#include <cstdint>

namespace morv {

std::optional<std::string> text_base64_decode(std::string_view text) {
  if (text.empty()) return {};
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    const int value = text_base64_value(c);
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
