// A compiled module image: checked, loaded and run. Each image that loads takes record and load
// blocks of its own for good, so a long run ends in error 1435, which is no finding either.
#include "engine/eval/eval.h"
#include "engine/image/image.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  fuzz::run_bounded([&] {
    statement_list statements;
    area_image_load(fuzz::as_text(data, size), 0, statements);
    val_drop_temp(eval_statements(statements));
  });
  return 0;
}
