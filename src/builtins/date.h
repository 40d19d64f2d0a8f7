// Date values: the local fields of an instant and the instant itself, in one record. Module images
// carry the record byte for byte, so its layout is a file format.
//
// Local time follows the zone's rules at the date itself, daylight saving included. Instants lie
// from 1970-01-01 00:00:00 UTC to 3000-12-31 23:59:59.999 UTC in every zone; anything else is
// refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/value/records.h"

namespace morv {

struct val_date_record {
  record_header header;
  std::uint8_t month_and_flags;  // Bits 0-3 the month 0-11, bits 4-7 the flags.
  std::uint8_t hour;
  std::uint8_t day_and_weekday;  // Bits 0-4 the day 1-31, bits 5-7 the weekday (0 is Sunday).
  std::uint8_t minute;
  std::uint8_t second;
  std::int16_t year;
  std::uint32_t milliseconds;  // Only bits 0-9 are read.
  std::uint32_t instant;       // The low 32 bits of the seconds since 1970-01-01 00:00 UTC.
};
static_assert(sizeof(val_date_record) == 16);
static_assert(offsetof(val_date_record, month_and_flags) == 1 &&
              offsetof(val_date_record, day_and_weekday) == 3 &&
              offsetof(val_date_record, second) == 5 && offsetof(val_date_record, year) == 6 &&
              offsetof(val_date_record, milliseconds) == 8 &&
              offsetof(val_date_record, instant) == 12);

inline val_date_record& as_date(value_word word) { return val_record<val_date_record>(word); }

// Set on a Date made from a number, or from a text that names GMT or UTC. Nothing tests it.
inline constexpr std::uint8_t date_from_universal_time = 0x10;

// Seconds since 1970-01-01 00:00 UTC.
using date_time = std::int64_t;

// A year before this, given as a field, is refused as such (5505).
inline constexpr int date_first_year = 1970;

// The local fields of an instant; raises 5500 outside the instants the model allows.
std::tm date_require_local_fields(date_time time);

// Whether an instant is a Date: from 1970-01-01 00:00:00 UTC to 3000-12-31 23:59:59 UTC.
bool date_is_instant(date_time time);

// Calendar fields as wide numbers, so that any of them may run over in either direction and any
// sum of Integer arguments fits. The month counts from 0.
struct date_wall_time {
  std::int64_t year, month, day, hour, minute, second;
};

// The seconds from 1970-01-01 00:00 to the fields, on a clock without zones. Every field that runs
// over carries into the next as plain arithmetic: 120 minutes and 7200 seconds are the same.
date_time date_wall_seconds(const date_wall_time& fields);

// The instant at which the local clock shows the fields, as JavaScript reads them: the fields carry
// first, on the local clock, and then the zone's offset is applied. A local time that the zone
// shows twice is the earlier instant; one that it skips is read with the offset from before the
// change. Far outside the Dates the result is only known to lie outside too.
date_time date_local_instant(const date_wall_time& fields);

// Writes the local fields and the instant into a record; the flags and milliseconds stay.
void date_store_fields(val_date_record& record, date_time time, const std::tm& fields);

// The whole instant of a record. The record keeps 32 bits of it, and its year tells the rest.
date_time date_instant(const val_date_record& record);

// An Integer or Float number of milliseconds as seconds, truncated toward zero; none for a Float
// that is no time at all.
std::optional<date_time> date_seconds_of(value_word number);

inline std::uint32_t date_milliseconds(const val_date_record& record) {
  return record.milliseconds & 0x3FF;
}

}  // namespace morv
