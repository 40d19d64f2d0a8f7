// Redis command texts with their bind placeholders, filled from a row of values, up to the format
// the client library would be handed. Nothing is sent: no library is loaded and no server reached.
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/command.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  const std::string_view text = fuzz::as_text(data, size);
  fuzz::run_bounded([&] {
    command_text command;
    command.add_command_text(text);
    const held string{val_new_string(text)};
    const scanned_binds scanned = rds_scan_binds(string);
    const held row{val_new_array(3)};
    for (int element = 0; element < 3; ++element) val_array_push(row, string);
    (void)rds_fill_binds(scanned, row);
    (void)rds_fill_binds_with_value(scanned, string);
  });
  return 0;
}
