// Module delivery: before the host reads a module's file it asks the debugger, which may send the
// module's source or its image, and the module's lists.
#include "debugger/link.h"
#include "debugger/session.h"
#include "engine/image/image.h"
#include "engine/text/base64.h"

namespace morv {
namespace {

constexpr std::size_t longest_request = 1003;
constexpr std::size_t longest_lists = std::size_t{16} << 20;
constexpr std::string_view nothing_here = "&&&&";

}  // namespace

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
    const std::optional<std::string> image =
        text_base64_decode(std::string_view{content}.substr(1));
    if (!image) return false;
    area_image_load(*image, module, statements);
  } else if (!content.empty()) {
    parse_refuse_nul(std::string_view{content}.substr(1), {.module = module});
    parse_module(content.data() + 1, module, statements);
  }
  return statements.size() > before;
}

}  // namespace morv
