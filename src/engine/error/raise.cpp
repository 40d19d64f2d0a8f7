/*
 * Builds the line of an error in one static buffer: a prefix with stage, number and place, then
 * the filled-in message. error_report journals that line, hands it to the debugger's hook when one
 * is set, and returns it for the caller to throw. Each new report overwrites the buffer, so a line
 * has to be used or copied before the next.
 */
#include "engine/error/raise.h"

#include <charconv>

#include "engine/error/journal.h"
#include "engine/limits.h"
#include "engine/needs.h"

namespace morv {
namespace {

// What does not fit is cut.
struct line_buffer {
  char bytes[limit::error_line_bytes];
  std::size_t length;

  // A full buffer copies 0 bytes, so later pieces vanish quietly and length never passes the
  // buffer's size.
  void append(std::string_view text) { length += text.copy(bytes + length, sizeof bytes - length); }

  void append(int number) {
    // Room for the longest int, -2147483648, at 11 characters.
    char digits[12];
    append({digits, std::to_chars(digits, std::end(digits), number).ptr});
  }

  void format(const char* format, std::initializer_list<error_argument> arguments) {
    const error_argument* next = arguments.begin();
    for (const char* at = format; *at != '\0'; ++at) {
      if (*at != '%') {
        append({at, 1});
      } else if (*++at == 'd') {
        append(next++->number);
      } else {
        append(next++->text);
      }
    }
  }
};

constinit line_buffer error_line{};

void start_line(error_stage stage, int code) {
  error_line.length = 0;
  const int line = position_line(current_position);
  if (stage == error_stage::eval) {
    error_line.format("EVAL ERROR %d (%s:%d:%d) : ", {code, host_module_name(current_module()),
                                                      line, position_column(current_position)});
    return;
  }
  const source_line where =
      parse_location.value_or(source_line{current_module(), static_cast<std::uint32_t>(line)});
  error_line.format("PARSE ERROR %d (%s:%d) : ",
                    {code, host_module_name(where.module), position_line(where.line)});
}

}  // namespace

raised_error error_report(error_stage stage, int code, const char* format,
                          std::initializer_list<error_argument> arguments) noexcept {
  start_line(stage, code);
  // The message continues behind the prefix; only start_line sets the length back to 0.
  error_line.format(format, arguments);
  const std::string_view line{error_line.bytes, error_line.length};
  journal_try_append({line, "\n"});
  if (error_line_shown != nullptr) error_line_shown(line);
  return {stage, code, line};
}

}  // namespace morv
