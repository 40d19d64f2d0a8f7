// The methods of Dates: getters of the local and the UTC fields, setters that change the Date in
// place (every holder sees the change), and the text forms. The UTC fields and the offset from UTC
// are those at the Date's own instant.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "builtins/codes.h"
#include "builtins/date.h"
#include "engine/eval/methods.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

constexpr std::string_view weekday_names = "SunMonTueWedThuFriSat";
constexpr std::string_view month_names = "JanFebMarAprMayJunJulAugSepOctNovDec";

const char* weekday_name(int weekday) { return weekday_names.data() + 3 * weekday; }
const char* month_name(int month) { return month_names.data() + 3 * month; }

int month_of(const val_date_record& record) { return record.month_and_flags & 0x0F; }
int day_of(const val_date_record& record) { return record.day_and_weekday & 0x1F; }
int weekday_of(const val_date_record& record) { return record.day_and_weekday >> 5; }

double time_value(date_time seconds, std::uint32_t milliseconds) {
  return static_cast<double>(seconds) * 1000 + milliseconds;
}

std::tm utc_fields(const val_date_record& record) {
  const std::time_t seconds = date_instant(record);
  std::tm fields{};
  if (gmtime_r(&seconds, &fields) == nullptr) raise_eval_error(error::time_out_of_range);
  return fields;
}

// Minutes east of UTC at the Date's instant.
int offset_minutes(const val_date_record& record) {
  return static_cast<int>(date_require_local_fields(date_instant(record)).tm_gmtoff / 60);
}

// ---- Getters.

template <int (*Field)(const val_date_record&)>
value_word js_date_get(value_word self, word_span) {
  return val_new_integer(Field(as_date(self)));
}

int full_year_of(const val_date_record& record) { return record.year; }
int hour_of(const val_date_record& record) { return record.hour; }
int minute_of(const val_date_record& record) { return record.minute; }
int second_of(const val_date_record& record) { return record.second; }
int milliseconds_of(const val_date_record& record) {
  return static_cast<int>(date_milliseconds(record));
}
int timezone_offset_of(const val_date_record& record) { return -offset_minutes(record); }

template <int std::tm::*Field, int Plus = 0>
int utc_field_of(const val_date_record& record) {
  return utc_fields(record).*Field + Plus;
}

value_word js_date_get_time(value_word self, word_span) {
  const val_date_record& record = as_date(self);
  return val_new_float(time_value(date_instant(record), date_milliseconds(record)));
}

// ---- Setters.

// The fields a setter may be given, in the order of their arguments.
enum date_field {
  field_year,
  field_month,
  field_day,
  field_hour,
  field_minute,
  field_second,
  field_milliseconds,
  field_count
};

struct date_setter {
  std::string_view name;
  const error::with_text& refusal;
  date_field first;
};

// Checks everything and converts both ways before the record changes.
value_word set_fields(value_word self, word_span arguments, const date_setter& setter) {
  val_date_record& record = as_date(self);
  std::int32_t fields[field_count] = {record.year,
                                      month_of(record),
                                      day_of(record),
                                      record.hour,
                                      record.minute,
                                      record.second,
                                      static_cast<std::int32_t>(date_milliseconds(record))};
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const value_word argument = arguments[index];
    const std::size_t field = setter.first + index;
    const bool is_milliseconds = field == field_milliseconds;
    if (!val_is<tag_integer>(argument) ||
        (is_milliseconds && (val_integer(argument) < 0 || val_integer(argument) > 999))) {
      raise_eval_error(setter.refusal, setter.name);
    }
    fields[field] = val_integer(argument);
  }
  if (fields[field_month] < 0 || fields[field_day] < 1) raise_eval_error(error::date_before_1970);
  const date_time time =
      date_local_instant({fields[field_year], fields[field_month], fields[field_day],
                          fields[field_hour], fields[field_minute], fields[field_second]});
  // The instant alone bounds a setter, since west of UTC the first Dates read 1969 and east of it
  // the last read 3001; outside it, a year before 1970 is named as the fault.
  if (!date_is_instant(time) && fields[field_year] < date_first_year) {
    raise_eval_error(error::date_before_1970);
  }
  const std::tm stored = date_require_local_fields(time);
  date_store_fields(record, time, stored);
  record.milliseconds = static_cast<std::uint32_t>(fields[field_milliseconds]);
  return val_new_float(time_value(time, date_milliseconds(record)));
}

constexpr date_setter set_full_year{"setFullYear", error::bad_set_full_year, field_year};
constexpr date_setter set_month{"setMonth", error::bad_set_month, field_month};
constexpr date_setter set_date{"setDate", error::bad_set_date, field_day};
constexpr date_setter set_hours{"setHours", error::bad_set_hours, field_hour};
constexpr date_setter set_minutes{"setMinutes", error::bad_set_minutes, field_minute};
constexpr date_setter set_seconds{"setSeconds", error::bad_set_seconds, field_second};
constexpr date_setter set_milliseconds{"setMilliseconds", error::bad_set_milliseconds,
                                       field_milliseconds};

template <const date_setter& Setter>
value_word js_date_set(value_word self, word_span arguments) {
  return set_fields(self, arguments, Setter);
}

// The fraction of a second is dropped, as when a Date is made from a number.
value_word js_date_set_time(value_word self, word_span arguments) {
  if (!val_is_number(arguments[0])) raise_eval_error(error::bad_set_time, "setTime");
  const std::optional<date_time> seconds = date_seconds_of(arguments[0]);
  if (!seconds) raise_eval_error(error::time_out_of_range);
  const std::tm fields = date_require_local_fields(*seconds);
  val_date_record& record = as_date(self);
  date_store_fields(record, *seconds, fields);
  record.milliseconds = 0;
  return val_new_float(time_value(*seconds, 0));
}

// ---- Text forms.

template <class... Values>
value_word formatted(const char* format, Values... values) {
  char text[80];
  const int length = std::snprintf(text, sizeof text, format, values...);
  return val_new_string({text, static_cast<std::size_t>(length)});
}

value_word js_date_to_date_string(value_word self, word_span) {
  const val_date_record& record = as_date(self);
  return formatted("%.3s %.3s %02d %04d", weekday_name(weekday_of(record)),
                   month_name(month_of(record)), day_of(record), record.year);
}

value_word js_date_to_iso_string(value_word self, word_span) {
  const val_date_record& record = as_date(self);
  const std::tm utc = utc_fields(record);
  return formatted("%04d-%02d-%02dT%02d:%02d:%02d.%03uZ", utc.tm_year + 1900, utc.tm_mon + 1,
                   utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, date_milliseconds(record));
}

struct offset_parts {
  char sign;
  int hours, minutes;
};

offset_parts offset_of(const val_date_record& record) {
  const int offset = offset_minutes(record);
  const int magnitude = std::abs(offset);
  return {offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60};
}

value_word js_date_to_string(value_word self, word_span) {
  const val_date_record& record = as_date(self);
  const offset_parts offset = offset_of(record);
  return formatted("%.3s %.3s %02d %04d %02d:%02d:%02d GMT%c%02d%02d (GMT%c%02d:%02d)",
                   weekday_name(weekday_of(record)), month_name(month_of(record)), day_of(record),
                   record.year, record.hour, record.minute, record.second, offset.sign,
                   offset.hours, offset.minutes, offset.sign, offset.hours, offset.minutes);
}

value_word js_date_to_time_string(value_word self, word_span) {
  const val_date_record& record = as_date(self);
  const offset_parts offset = offset_of(record);
  return formatted("%02d:%02d:%02d GMT%c%02d%02d", record.hour, record.minute, record.second,
                   offset.sign, offset.hours, offset.minutes);
}

value_word js_date_to_utc_string(value_word self, word_span) {
  const std::tm utc = utc_fields(as_date(self));
  return formatted("%.3s, %02d %.3s %04d %02d:%02d:%02d GMT", weekday_name(utc.tm_wday),
                   utc.tm_mday, month_name(utc.tm_mon), utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                   utc.tm_sec);
}

// clang-format off
constexpr method_row date_rows[] = {
    {"getDate",            exactly(0),    js_date_get<day_of>},
    {"getDay",             exactly(0),    js_date_get<weekday_of>},
    {"getFullYear",        exactly(0),    js_date_get<full_year_of>},
    {"getHours",           exactly(0),    js_date_get<hour_of>},
    {"getMilliseconds",    exactly(0),    js_date_get<milliseconds_of>},
    {"getMinutes",         exactly(0),    js_date_get<minute_of>},
    {"getMonth",           exactly(0),    js_date_get<month_of>},
    {"getSeconds",         exactly(0),    js_date_get<second_of>},
    {"getTime",            exactly(0),    js_date_get_time},
    {"getTimezoneOffset",  exactly(0),    js_date_get<timezone_offset_of>},
    {"setDate",            exactly(1),    js_date_set<set_date>},
    {"setFullYear",        between(1, 3), js_date_set<set_full_year>},
    {"setHours",           between(1, 4), js_date_set<set_hours>},
    {"setMilliseconds",    exactly(1),    js_date_set<set_milliseconds>},
    {"setMinutes",         between(1, 3), js_date_set<set_minutes>},
    {"setMonth",           between(1, 2), js_date_set<set_month>},
    {"setSeconds",         between(1, 2), js_date_set<set_seconds>},
    {"setTime",            exactly(1),    js_date_set_time},
    {"getUTCDate",         exactly(0),    js_date_get<utc_field_of<&std::tm::tm_mday>>},
    {"getUTCDay",          exactly(0),    js_date_get<utc_field_of<&std::tm::tm_wday>>},
    {"getUTCFullYear",     exactly(0),    js_date_get<utc_field_of<&std::tm::tm_year, 1900>>},
    {"getUTCHours",        exactly(0),    js_date_get<utc_field_of<&std::tm::tm_hour>>},
    {"getUTCMilliseconds", exactly(0),    js_date_get<milliseconds_of>},
    {"getUTCMinutes",      exactly(0),    js_date_get<utc_field_of<&std::tm::tm_min>>},
    {"getUTCMonth",        exactly(0),    js_date_get<utc_field_of<&std::tm::tm_mon>>},
    {"getUTCSeconds",      exactly(0),    js_date_get<second_of>},
    {"toDateString",       exactly(0),    js_date_to_date_string},
    {"toISOString",        exactly(0),    js_date_to_iso_string},
    {"toString",           exactly(0),    js_date_to_string},
    {"toTimeString",       exactly(0),    js_date_to_time_string},
    {"toJSON",             exactly(0),    js_date_to_iso_string},
    {"toUTCString",        exactly(0),    js_date_to_utc_string},
};
// clang-format on

}  // namespace

constexpr method_table date_method_table{date_rows, 20, error::no_such_date_method,
                                         error::date_too_few, error::date_too_many};

}  // namespace morv
