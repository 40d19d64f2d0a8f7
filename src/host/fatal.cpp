#include "host/fatal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/debug_hooks.h"
#include "engine/error/journal.h"
#include "host/config.h"
#include "host/response.h"
#include "host/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"

namespace morv {
namespace {

// About five seconds in all, for a file that other runs hold. Any other failure is final.
constexpr int open_attempts = 50;
constexpr int open_wait_milliseconds = 100;

// Apache refuses a larger body by default, before it starts the program.
constexpr std::size_t unused_body_bytes = std::size_t{1} << 30;

}  // namespace

// What a web server keeps of a CGI program's standard error goes to its error log, and that is the
// only place where the text is sure to be seen: behind a closed answer, or in an answer without its
// header, which the server may refuse. There it stands on a line of its own, so that the next entry
// does not run into it. A console shows standard output already.
void host_report(std::string_view text) {
  if (!host.stdout_closed) front_print_always(text);
  if (host.stdout_closed || !host.console_mode) {
    // In one write: a server that reads the pieces apart logs an empty line for the newline.
    std::string line{text};
    if (!line.ends_with('\n')) line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
}

std::string journal_time_text(long long seconds) {
  const std::optional<calendar_time> time = clock_local(seconds);
  if (!time) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d", time->year, time->month,
                time->day, time->hour, time->minute, time->second);
  return text;
}

void journal_flush() {
  const std::string start = "-----  start : " + host.journal_start_time + "  -----\n";
  const auto [first, rest] = journal_text();
  for (int attempt = 1;; ++attempt) {
    const std::string end = "\n=====  end : " + journal_time_text(clock_now()) + "  ===== \n";
    const append_result result = file_append_locked(config.logfile, {start, first, rest, end});
    if (result == append_result::written) break;
    if (result == append_result::failed || attempt == open_attempts) {
      host_report(
          front_plain_error_record("9999", "open&lock of jounal file(" + config.logfile + ")"));
      return;
    }
    clock_sleep_milliseconds(open_wait_milliseconds);
  }
  journal_clear();
}

std::optional<long long> host_content_length() {
  const std::optional<std::string> text = env_get("CONTENT_LENGTH");
  if (!text) return {};
  const std::string digits = text->substr(0, 19);
  char* end = nullptr;
  const long long number = std::strtoll(digits.c_str(), &end, 10);
  return *end == '\0' && number >= 0 ? number : -1;
}

void host_drop_unread_body() {
  if (!host.body_unread) return;
  host.body_unread = false;
  const std::optional<long long> declared = host_content_length();
  stdin_drop(declared && *declared >= 0
                 ? std::min(unused_body_bytes, static_cast<std::size_t>(*declared))
                 : unused_body_bytes);
}

void raise_fatal(std::string_view message) {
  host_drop_unread_body();
  host_report(front_plain_error_record("8555", message));
  if (!config.logfile.empty()) journal_flush();
  if (debugger.close != nullptr && host.debugger_open) debugger.close(false);
  stdout_close();
  std::exit(0);
}

}  // namespace morv
