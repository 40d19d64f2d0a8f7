// Source text, parsed as a module and run.
#include "engine/eval/eval.h"
#include "engine/parse/parse.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  // The copy gives the parser a buffer that ends in a NUL, and it outlives the statements parsed
  // from it.
  std::string source{fuzz::as_text(data, size)};
  fuzz::run_bounded([&] {
    statement_list statements;
    parse_module(source.data(), 0, statements);
    val_drop_temp(eval_statements(statements));
  });
  return 0;
}
