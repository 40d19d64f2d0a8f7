/*
 * Reads the system clock, sleeps, and splits seconds into local or UTC calendar fields; a time the
 * C library cannot convert gives an empty optional.
 */
#include "platform/clock.h"

#include <time.h>

#include <cerrno>

namespace morv {
namespace {

calendar_time from_tm(const tm& broken) {
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday,
          broken.tm_hour,        broken.tm_min,     broken.tm_sec};
}

}  // namespace

std::int64_t clock_now() { return static_cast<std::int64_t>(time(nullptr)); }

std::optional<calendar_time> clock_local(std::int64_t seconds) {
  const time_t when = static_cast<time_t>(seconds);
  tm broken{};
  if (localtime_r(&when, &broken) == nullptr) return {};
  return from_tm(broken);
}

std::optional<calendar_time> clock_utc(std::int64_t seconds) {
  const time_t when = static_cast<time_t>(seconds);
  tm broken{};
  if (gmtime_r(&when, &broken) == nullptr) return {};
  return from_tm(broken);
}

void clock_sleep_milliseconds(int milliseconds) {
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // After a signal, nanosleep has left the unslept time in rest, so the loop sleeps only the
  // remainder.
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

}  // namespace morv
