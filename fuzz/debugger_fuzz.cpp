// What debugger frames carry for a module: its trace points, breakpoint lines and conditions
// ("T...###B...$$$C..."), and an image in base64. The link itself is not opened.
#include "debugger/session.h"
#include "engine/text/base64.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  const std::string_view text = fuzz::as_text(data, size);
  fuzz::run_bounded([&] {
    dbg_set_module_lists(0, text);
    (void)text_base64_decode(text);
  });
  return 0;
}
