// Key patterns, parsed and expanded into full keys as the redis built-ins expand them. The lists of
// the list parts come from the input, not from a server: the connection has no client context, so
// nothing is sent, and openDb is refused in expression parts (support.cpp).
//
// The input is a mode byte, then texts separated by NULs:
//   mode % 4 = 0: the pattern, sorted form              pattern, lists...
//              1: the pattern with a sort index         pattern, sort index expression, lists...
//              2: a plain pattern                       pattern, lists...
//              3: a plain pattern with binds            pattern, binds expression, lists...
// Each list read takes the next text: its members separated by newlines, "=" and the one text of a
// reply that is no list, or "!" for a reply of the wrong kind. Past the last text, lists are empty.
#include <vector>

#include "engine/eval/eval.h"
#include "engine/parse/parse.h"
#include "engine/value/areas.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/codes.h"
#include "redis/keys.h"
#include "support.h"

namespace {

using namespace morv;

// Past these, the expansion is stopped: a server would take a round trip for every list read.
constexpr std::size_t key_budget = 4096;
constexpr std::size_t read_budget = 4096;

// A Connection as openDb makes it, but never connected.
connection_ref unconnected() {
  static const area_address slot = [] {
    const area_address made = area_alloc(sizeof(val_connection_slot));
    *area_ptr<val_connection_slot>(made) = {.header = tag_db_connection,
                                            .zero = {},
                                            .context = {},
                                            .separator = ':',
                                            .reference_mark = '$',
                                            .zero_after = {}};
    return made;
  }();
  return {slot, error::redis_keys_without_connection};
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

// Held before the code goes, since its value may be a literal of the code.
held evaluated(std::string_view expression) {
  const statement_list code = parse_run_time_text(std::string{expression});
  return held{eval_statements(code)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::start_engine();
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  std::vector<std::string_view> texts = split(fuzz::as_text(data + 1, size - 1), '\0');
  const std::string_view pattern = texts[0];
  const bool has_expression = mode == 1 || mode == 3;
  const std::string_view expression = has_expression && texts.size() > 1 ? texts[1] : "";
  const std::size_t first_list = has_expression ? 2 : 1;

  std::size_t next_list = first_list;
  std::size_t reads = 0;
  const key_expansion::list_reader reader = [&](std::string_view) {
    if (++reads > read_budget) raise_eval_error(error::operation_not_allowed);
    list_members members;
    if (next_list >= texts.size()) return members;
    const std::string_view list = texts[next_list++];
    if (list.starts_with('!')) raise_eval_error(error::bad_list_part_reply);
    if (list.starts_with('=')) {
      members.texts.emplace_back(list.substr(1));
      members.is_scalar = true;
      return members;
    }
    if (!list.empty()) {
      for (const std::string_view member : split(list, '\n')) members.texts.emplace_back(member);
    }
    return members;
  };

  fuzz::run_bounded([&] {
    std::size_t keys_seen = 0;
    std::string full_key;
    const auto expand = [&](key_expansion& keys) {
      keys.enumerate([&](std::span<const text_ref> current) {
        if (current.size() != keys.part_count()) __builtin_trap();
        if (++keys_seen > key_budget) raise_eval_error(error::operation_not_allowed);
        full_key.clear();
        keys.append_full_key(full_key, current);
      });
    };
    const held text{val_new_string(pattern)};
    if (mode <= 1) {
      held sorted{text};
      if (mode == 1) {
        sorted = held{val_new_array(2)};
        val_array_push(sorted, text);
        val_array_push(sorted, evaluated(expression));
      }
      key_expansion keys{unconnected(), reader};
      keys.parse_sorted(sorted);
      return expand(keys);
    }
    // As redis_keys and redis_delete take a plain pattern and its binds.
    const scanned_binds scanned = rds_scan_binds(text);
    if (mode == 2) {
      if (scanned.has_placeholders()) return;
      key_expansion keys{unconnected(), reader};
      keys.parse_plain(scanned.text);
      return expand(keys);
    }
    const held binds = evaluated(expression);
    if (!scanned.has_placeholders() || !val_is<tag_array>(binds) || val_elements(binds).empty()) {
      return;
    }
    const bool rows = val_is<tag_array>(val_elements(binds)[0]);
    if (!rows && scanned.highest != 1) return;
    const error::plain refused = rows ? error::keys_row_not_array : error::keys_value_bind_array;
    const bound_pattern code{scanned, rows, refused};
    for (std::size_t index = 0; index < val_elements(binds).size(); ++index) {
      const held bind{val_elements(binds)[index]};
      if (val_is<tag_array>(bind) != rows) return;
      key_expansion keys{unconnected(), reader};
      keys.parse_plain(code, bind);
      expand(keys);
    }
  });
  return 0;
}
