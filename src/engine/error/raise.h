// Raising numbered errors. Raising formats the error's line, journals it, shows it to the debugger
// and throws. It needs no heap and no script value, so it works when those have run out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/error/codes.h"

namespace morv {

// Column << 16 | line.
using source_position = std::uint32_t;

constexpr source_position position_at(std::uint32_t line, std::uint32_t column) {
  return (column & 0x7FFF) << 16 | (line & 0xFFFF);
}
constexpr int position_line(source_position position) { return position & 0xFFFF; }
constexpr int position_column(source_position position) { return (position >> 16) & 0x7FFF; }

// The node most recently entered, which an EVAL ERROR line names. The evaluator stores the node's
// module byte as it is, because this happens for every node and is read once in a while.
inline constinit std::uint32_t current_module_byte = 0;
inline constinit source_position current_position = 0;
inline unsigned current_module() { return current_module_byte & 0x7F; }

// The text being parsed, which a PARSE ERROR line names. Without one it names the current node.
struct source_line {
  unsigned module;
  std::uint32_t line;
};
inline constinit std::optional<source_line> parse_location;

// Sets parse_location while a text is being read.
class parse_location_scope {
 public:
  explicit parse_location_scope(source_line start) : outer_{parse_location} {
    parse_location = start;
  }
  parse_location_scope(const parse_location_scope&) = delete;
  ~parse_location_scope() { parse_location = outer_; }

 private:
  std::optional<source_line> outer_;
};

// Set once the TOP call runs. Until then no try statement catches a raised error.
inline constinit bool script_running = false;

// Shows the line of each error as it is raised: morv-debug sets it, morv leaves it empty. Must not
// raise.
using error_line_hook = void (*)(std::string_view line);
inline constinit error_line_hook error_line_shown = nullptr;

enum class error_stage : std::uint8_t { eval, parse };

// What is thrown. The line lives in a shared buffer: it lasts until the next error is raised.
struct raised_error {
  error_stage stage;
  int code;
  std::string_view line;
};

struct error_argument {
  error_argument(std::string_view value) : text{value} {}
  error_argument(int value) : number{value} {}
  std::string_view text;
  int number = 0;
};

// Formats and reports an error without throwing it.
[[gnu::cold]] raised_error error_report(error_stage stage, int code, const char* format,
                                        std::initializer_list<error_argument> arguments) noexcept;

// The library reports an exhausted heap as std::bad_alloc; whoever catches that calls this.
inline raised_error error_report_out_of_memory() noexcept {
  return error_report(error_stage::eval, error::out_of_memory.code, error::out_of_memory.format,
                      {});
}

template <class... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void raise_eval_error(
    error_kind<Arguments...> kind, std::type_identity_t<Arguments>... arguments) {
  throw error_report(error_stage::eval, kind.code, kind.format, {arguments...});
}

// No script ever catches a parse error.
template <class... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void raise_parse_error(
    error_kind<Arguments...> kind, std::type_identity_t<Arguments>... arguments) {
  throw error_report(error_stage::parse, kind.code, kind.format, {arguments...});
}

}  // namespace morv
