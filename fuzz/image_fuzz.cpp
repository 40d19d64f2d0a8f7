// A compiled module image: checked, loaded and run. Every input starts from the engine as the first
// found it: the records, load words and names that an input took are given back, so that each
// image lands in the same place among the same names, and a finding replays from its file alone.
#include <cstring>

#include "engine/eval/eval.h"
#include "engine/eval/methods.h"
#include "engine/image/image.h"
#include "engine/value/names.h"
#include "platform/poison.h"
#include "support.h"

namespace {

using namespace morv;

// What the engine holds before the first input.
struct engine_state {
  std::uint32_t records = records_touched;
  std::uint32_t load_words = load_area_used();
};

// The input's records are cleared, and those its run freed are no longer poisoned: the next image
// is copied over them. The names start anew with the predefined ones.
void return_to(const engine_state& start) {
  const std::size_t records = records_touched - start.records;
  memory_unpoison(&record_area[start.records], records * sizeof(value_record));
  std::memset(static_cast<void*>(&record_area[start.records]), 0, records * sizeof(value_record));
  records_touched = start.records;
  free_records = {};
  std::memset(&load_area[start.load_words], 0, (load_area_used() - start.load_words) * 4);
  load_area_rewind(start.load_words);
  name_table_init();
  method_find_forget();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::start_engine();
  // Taken before any record is made, so no freed one is waiting either.
  static const engine_state start;
  fuzz::run_bounded([&] {
    statement_list statements;
    area_image_load(fuzz::as_text(data, size), 0, statements);
    val_drop_temp(eval_statements(statements));
  });
  return_to(start);
  return 0;
}
