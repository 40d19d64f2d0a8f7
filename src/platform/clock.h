// Wall-clock time.
#pragma once

#include <cstdint>
#include <optional>

namespace morv {

struct calendar_time {
  int year, month, day, hour, minute, second;  // Month 1-12.
};

// Seconds since 1970 UTC.
std::int64_t clock_now();

std::optional<calendar_time> clock_local(std::int64_t seconds);
std::optional<calendar_time> clock_utc(std::int64_t seconds);

void clock_sleep_milliseconds(int milliseconds);

}  // namespace morv
