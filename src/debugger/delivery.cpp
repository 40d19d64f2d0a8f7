// Module delivery: before the host reads a module's file it asks the debugger, which may send the
// module's source or its image, and the module's lists.
#include "debugger/link.h"
#include "debugger/session.h"
#include "engine/image/image.h"

namespace morv {
namespace {

constexpr std::size_t longest_request = 1003;
constexpr std::size_t longest_lists = std::size_t{16} << 20;
constexpr std::string_view nothing_here = "&&&&";

constexpr int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Stops at the first '='; any character outside the alphabet is skipped.
std::optional<std::string> dbg_base64_decode(std::string_view text) {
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

bool dbg_fetch_module(std::string_view name, unsigned module, statement_list& statements) {
  if (!dbg_link_open()) return false;
  session.calls.back().module = module;
  const std::size_t before = statements.size();
  std::string content;
  try {
    dbg_send_frame(("M" + std::string{name}).substr(0, longest_request));
    content = dbg_recv_frame(dbg_wait::exchange);
    if (content.starts_with(nothing_here)) return false;
    const std::string lists = dbg_recv_frame(dbg_wait::exchange, longest_lists);
    if (lists.starts_with(nothing_here)) return false;
    dbg_set_module_lists(module, lists);
  } catch (const link_failure&) {
    return false;
  }
  if (content.starts_with('o')) {
    const std::optional<std::string> image = dbg_base64_decode(std::string_view{content}.substr(1));
    if (!image) return false;
    area_image_load(*image, module, statements);
  } else if (!content.empty()) {
    parse_module(content.data() + 1, module, statements);
  }
  return statements.size() > before;
}

}  // namespace morv
