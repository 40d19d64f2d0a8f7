// Making Dates: from the clock, from a number, from fields and from texts; the Date statics; and
// the text that a Date has inside other texts.
#include "builtins/date.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "builtins/codes.h"
#include "engine/eval/eval.h"
#include "engine/eval/methods.h"
#include "engine/text/ascii.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

constexpr int last_year = 3000;

// An average Gregorian year, enough to tell which 2^32 seconds an instant's low bits belong to.
constexpr date_time seconds_per_year = 31556952;
constexpr date_time instant_period = date_time{1} << 32;
constexpr date_time seconds_per_day = 86400;

constexpr std::int64_t floor_div(std::int64_t number, std::int64_t divisor) {
  return number / divisor - (number % divisor < 0 ? 1 : 0);
}

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian calendar, counted in
// 400-year eras that start on 1 March, so that a leap day ends its year. The month is 0-11.
constexpr std::int64_t days_before_month(std::int64_t year, std::int64_t month) {
  const std::int64_t march_year = month < 2 ? year - 1 : year;
  const std::int64_t era = floor_div(march_year, 400);
  const std::int64_t year_of_era = march_year - era * 400;
  const std::int64_t month_from_march = (month + 10) % 12;
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}
static_assert(days_before_month(1970, 0) == 0 && days_before_month(2000, 2) == 11017 &&
              days_before_month(1969, 11) == -31);

// The last instant that is a Date: 3000-12-31 23:59:59 UTC. The bound is on the instant, so
// that the server's zone cannot decide whether a time is a Date; east of UTC its local fields
// read 3001, as west of UTC the first instant's read 1969.
constexpr date_time last_instant = days_before_month(last_year + 1, 0) * seconds_per_day - 1;
static_assert(last_instant == 32535215999);

// The local fields of an instant, or none outside the instants the model allows.
std::optional<std::tm> local_fields(date_time time) {
  if (!date_is_instant(time)) return std::nullopt;
  const std::time_t seconds = time;
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return std::nullopt;
  return fields;
}

// Seconds east of UTC at an instant near the Dates (a day or two beyond them included).
date_time offset_at(date_time time) {
  const std::time_t seconds = time;
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return 0;
  return fields.tm_gmtoff;
}

}  // namespace

bool date_is_instant(date_time time) { return time >= 0 && time <= last_instant; }

std::tm date_require_local_fields(date_time time) {
  const std::optional<std::tm> fields = local_fields(time);
  if (!fields) raise_eval_error(error::time_out_of_range);
  return *fields;
}

date_time date_wall_seconds(const date_wall_time& fields) {
  const std::int64_t years = floor_div(fields.month, 12);
  const std::int64_t days =
      days_before_month(fields.year + years, fields.month - years * 12) + fields.day - 1;
  return days * seconds_per_day + fields.hour * 3600 + fields.minute * 60 + fields.second;
}

date_time date_local_instant(const date_wall_time& fields) {
  const date_time wall = date_wall_seconds(fields);
  // No zone is a day or more from UTC, so beyond a margin of two days no offset brings a time in.
  if (wall < -2 * seconds_per_day || wall > last_instant + 2 * seconds_per_day) return wall;
  // A zone changes its offset at most once within a day of any time, so the offsets a day before
  // and a day after are all that can apply. The one from before gives the earlier instant whenever
  // it fits, which is what a time shown twice needs; a time that neither fits is skipped.
  const date_time before = offset_at(wall - seconds_per_day);
  if (offset_at(wall - before) == before) return wall - before;
  const date_time after = offset_at(wall + seconds_per_day);
  if (offset_at(wall - after) == after) return wall - after;
  return wall - before;
}

void date_store_fields(val_date_record& record, date_time time, const std::tm& fields) {
  record.month_and_flags =
      static_cast<std::uint8_t>((record.month_and_flags & 0xF0) | (fields.tm_mon & 0x0F));
  record.hour = static_cast<std::uint8_t>(fields.tm_hour);
  record.day_and_weekday = static_cast<std::uint8_t>(fields.tm_mday | fields.tm_wday << 5);
  record.minute = static_cast<std::uint8_t>(fields.tm_min);
  record.second = static_cast<std::uint8_t>(fields.tm_sec);
  record.year = static_cast<std::int16_t>(fields.tm_year + 1900);
  record.instant = static_cast<std::uint32_t>(time);
}

date_time date_instant(const val_date_record& record) {
  const date_time estimate = (record.year - date_first_year) * seconds_per_year;
  const date_time low = record.instant;
  const date_time periods = (estimate - low + instant_period / 2) / instant_period;
  return low + std::max<date_time>(periods, 0) * instant_period;
}

namespace {

// A new Date of the instant; raises 5500 outside the model's years.
value_word new_date(date_time time, std::uint8_t flags, std::uint32_t milliseconds) {
  const std::tm fields = date_require_local_fields(time);
  const value_word date = val_new_record(tag_date);
  val_date_record& record = as_date(date);
  record.month_and_flags = flags;
  record.milliseconds = milliseconds & 0x3FF;
  date_store_fields(record, time, fields);
  return date;
}

// ---- Reading date texts.

constexpr std::string_view date_short_names =
    "SunMonTueWedThuFriSatJanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view date_month_names =
    "January   February  March     April     May       June      July      August    "
    "September October   November  December  ";

// A text read character by character; past its end every character is a NUL.
class date_cursor {
 public:
  explicit date_cursor(std::string_view text) : text_{text} {}

  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  char take() { return at_ < text_.size() ? text_[at_++] : '\0'; }
  void skip(std::size_t count = 1) { at_ = std::min(at_ + count, text_.size()); }
  bool is_end() const { return at_ >= text_.size(); }

  void skip_blanks() {
    while (is_blank(peek())) skip();
  }
  bool skip_if(char c) {
    if (peek() != c) return false;
    skip();
    return true;
  }
  // Blanks, an optional comma and blanks again.
  void skip_separator() {
    skip_blanks();
    skip_if(',');
    skip_blanks();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The characters after which a number of one digit is complete.
constexpr bool ends_in(char c, std::string_view enders) {
  return c == '\0' ? enders.find('\0') != std::string_view::npos
                   : enders.find(c) != std::string_view::npos;
}

// One digit, and a second unless one of `enders` follows the first. None when neither holds.
std::optional<int> read_one_or_two_digits(date_cursor& cursor, std::string_view enders) {
  if (!is_digit(cursor.peek())) return std::nullopt;
  const int first = cursor.take() - '0';
  if (ends_in(cursor.peek(), enders)) return first;
  if (!is_digit(cursor.peek())) return std::nullopt;
  return first * 10 + (cursor.take() - '0');
}

// The same, where the number must be: anything else raises the error.
int read_required_digits(date_cursor& cursor, std::string_view enders,
                         const error::plain& refusal) {
  const auto number = read_one_or_two_digits(cursor, enders);
  if (!number) raise_eval_error(refusal);
  return *number;
}

using namespace std::string_view_literals;
constexpr std::string_view time_enders = ": Zz\0"sv;
constexpr std::string_view second_enders = ". Zz\0"sv;
constexpr std::string_view day_enders = ", \0"sv;

// 0 for a weekday, 1-12 for a month, -1 for no name.
int js_date_read_name(date_cursor& cursor) {
  std::string letters;
  while (letters.size() < 18 && is_letter(cursor.peek())) letters += cursor.take();
  if (letters.size() < 3 || letters.size() > 17) return -1;
  if (letters.size() == 3) {
    const std::size_t at = date_short_names.find(letters);
    if (at == std::string_view::npos) return -1;
    return at / 3 < 7 ? 0 : static_cast<int>(at / 3) - 6;
  }
  const std::size_t at = date_month_names.find(letters);
  return at == std::string_view::npos ? -1 : static_cast<int>(at / 10) + 1;
}

// hh[:mm[:ss]]; the hour alone or with minutes must be followed by a space, 'Z' or 'z'.
bool js_date_read_time(date_cursor& cursor, std::tm& fields) {
  fields.tm_min = fields.tm_sec = 0;
  const auto hour = read_one_or_two_digits(cursor, time_enders);
  if (!hour) return false;
  fields.tm_hour = *hour;
  if (ends_in(cursor.peek(), " Zz")) return true;
  if (!cursor.skip_if(':')) return false;
  const auto minute = read_one_or_two_digits(cursor, time_enders);
  if (!minute) return false;
  fields.tm_min = *minute;
  if (ends_in(cursor.peek(), " Zz")) return true;
  if (!cursor.skip_if(':')) return false;
  const auto second = read_one_or_two_digits(cursor, second_enders);
  if (!second) return false;
  fields.tm_sec = *second;
  return true;
}

// .d, .dd or .ddd after the time, as a number of milliseconds: .5 is 5.
bool read_milliseconds(date_cursor& cursor, std::uint32_t& milliseconds) {
  cursor.skip_blanks();
  if (!cursor.skip_if('.')) return true;
  milliseconds = 0;
  for (int digits = 0; digits < 3; ++digits) {
    if (!is_digit(cursor.peek())) return digits > 0 && ends_in(cursor.peek(), " Z\0"sv);
    milliseconds = milliseconds * 10 + (cursor.take() - '0');
  }
  return true;
}

// The fields that a date text gave, read as a wall time.
date_wall_time wall_time_of(const std::tm& fields) {
  return {fields.tm_year + 1900, fields.tm_mon, fields.tm_mday,
          fields.tm_hour,        fields.tm_min, fields.tm_sec};
}

struct parsed_date {
  date_time time;
  std::uint32_t milliseconds = 0;
  std::uint8_t flags = 0;
};

[[noreturn]] void refuse_text() { raise_eval_error(error::bad_date_text); }

// A day after a name: one digit will do before ',', a space or the end.
int read_day(date_cursor& cursor, std::string_view enders) {
  return read_required_digits(cursor, enders, error::bad_date_text);
}

int read_month_name(date_cursor& cursor) {
  const int month = js_date_read_name(cursor);
  if (month < 1) refuse_text();
  return month;
}

// The day and month of "Wed, 01 May", "Wed May 01", "May 1" or "1 May".
void read_text_day_and_month(date_cursor& cursor, std::tm& fields) {
  int month = 0;
  if (is_letter(cursor.peek())) {
    const int name = js_date_read_name(cursor);
    if (name < 0) refuse_text();
    if (name == 0) {
      cursor.skip_separator();
      if (is_letter(cursor.peek())) {
        month = read_month_name(cursor);
        cursor.skip_blanks();
        fields.tm_mday = read_day(cursor, day_enders);
      } else {
        fields.tm_mday = read_day(cursor, day_enders);
        cursor.skip_blanks();
        month = read_month_name(cursor);
      }
    } else {
      month = name;
      cursor.skip_blanks();
      fields.tm_mday = read_day(cursor, day_enders);
    }
  } else {
    fields.tm_mday = read_day(cursor, " \0"sv);
    cursor.skip_blanks();
    month = read_month_name(cursor);
  }
  fields.tm_mon = month - 1;
}

// Two or three digits and a space count from 1900; four digits are the year.
int read_text_year(date_cursor& cursor) {
  int year = 0;
  int digits = 0;
  while (digits < 4 && is_digit(cursor.peek())) {
    year = year * 10 + (cursor.take() - '0');
    ++digits;
  }
  if (digits == 4) return year;
  if ((digits == 2 || digits == 3) && cursor.peek() == ' ') return 1900 + year;
  refuse_text();
}

// GMT or UTC: the text gives universal time.
bool read_universal_marker(date_cursor& cursor) {
  for (const std::string_view name : {"GMT"sv, "UTC"sv}) {
    if (cursor.peek() == name[0] && cursor.peek(1) == name[1] && cursor.peek(2) == name[2]) {
      cursor.skip(3);
      return true;
    }
  }
  return false;
}

// An offset such as +0900, -5 or +05:30, in minutes east of UTC.
std::optional<int> read_zone_offset(date_cursor& cursor) {
  const char sign = cursor.peek();
  if (sign != '+' && sign != '-') return std::nullopt;
  cursor.skip();
  const int hours = read_required_digits(cursor, ": \0"sv, error::bad_date_text);
  int minutes = 0;
  cursor.skip_if(':');
  if (is_digit(cursor.peek())) {
    minutes = read_required_digits(cursor, ". Zz\0"sv, error::bad_date_text);
  }
  const int offset = hours * 60 + minutes;
  return sign == '+' ? offset : -offset;
}

parsed_date js_date_parse_text(date_cursor& cursor) {
  std::tm fields{};
  parsed_date date{};
  read_text_day_and_month(cursor, fields);
  cursor.skip_separator();
  const int year = read_text_year(cursor);
  cursor.skip_separator();
  if (!js_date_read_time(cursor, fields)) refuse_text();
  if (!read_milliseconds(cursor, date.milliseconds)) refuse_text();
  cursor.skip_blanks();
  const bool names_universal_time = read_universal_marker(cursor);
  cursor.skip_blanks();
  const std::optional<int> offset = read_zone_offset(cursor);
  cursor.skip_blanks();
  if (!cursor.is_end()) refuse_text();
  if (year < date_first_year) raise_eval_error(error::date_before_1970);
  fields.tm_year = year - 1900;
  // A text with a zone names an instant of its own: the machine's zone plays no part.
  if (!names_universal_time && !offset) {
    date.time = date_local_instant(wall_time_of(fields));
  } else {
    date.flags = date_from_universal_time;
    date.time = date_wall_seconds(wall_time_of(fields)) - date_time{offset.value_or(0)} * 60;
  }
  return date;
}

[[noreturn]] void refuse_numeric() { raise_eval_error(error::bad_numeric_date_text); }

// 2024-05-01T12:30:45, 2024/5/1 12:30 and 20240501 12:30:45.123; a zone after it is ignored.
parsed_date js_date_parse_numeric(date_cursor& cursor) {
  std::tm fields{};
  int year = 0;
  for (int digit = 0; digit < 4; ++digit) {
    if (!is_digit(cursor.peek())) refuse_numeric();
    year = year * 10 + (cursor.take() - '0');
  }
  const char separator = cursor.peek();
  if (separator == '-' || separator == '/') {
    cursor.skip();
    fields.tm_mon = read_required_digits(cursor, "-/", error::bad_numeric_date_text);
    if (!cursor.skip_if(separator)) refuse_numeric();
  } else {
    fields.tm_mon = read_required_digits(cursor, day_enders, error::bad_numeric_date_text);
  }
  fields.tm_mday = read_required_digits(cursor, day_enders, error::bad_numeric_date_text);
  if (!cursor.skip_if('T') && !cursor.skip_if(' ')) refuse_numeric();
  if (!js_date_read_time(cursor, fields)) refuse_numeric();
  parsed_date date{};
  if (!read_milliseconds(cursor, date.milliseconds)) refuse_numeric();
  if (year < date_first_year || fields.tm_mon < 1 || fields.tm_mday < 1) {
    raise_eval_error(error::date_before_1970);
  }
  fields.tm_year = year - 1900;
  fields.tm_mon -= 1;
  date.time = date_local_instant(wall_time_of(fields));
  return date;
}

parsed_date js_date_parse_string(std::string_view text) {
  date_cursor cursor{text};
  cursor.skip_blanks();
  if (is_digit(cursor.peek()) && is_digit(cursor.peek(2))) return js_date_parse_numeric(cursor);
  return js_date_parse_text(cursor);
}

// ---- Fields given as numbers.

struct date_fields {
  date_wall_time wall{};
  std::uint32_t milliseconds = 0;
};

// Date(year, month[, day[, hours[, minutes[, seconds[, ms]]]]]) and Date.UTC.
date_fields js_date_fields(word_span arguments) {
  std::int32_t values[7] = {0, 0, 1, 0, 0, 0, 0};
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const value_word argument = arguments[index];
    if (!val_is<tag_integer>(argument) || val_integer(argument) < 0) {
      raise_eval_error(error::bad_date_field);
    }
    values[index] = val_integer(argument);
  }
  std::int32_t year = values[0];
  if (year > last_year) raise_eval_error(error::bad_date_field);
  if (year < 100) year += 1900;
  if (year < date_first_year || values[2] == 0) raise_eval_error(error::date_before_1970);
  // Milliseconds of a second or more carry into the seconds.
  return {{year, values[1], values[2], values[3], values[4],
           std::int64_t{values[5]} + values[6] / 1000},
          static_cast<std::uint32_t>(values[6] % 1000)};
}

}  // namespace

std::optional<date_time> date_seconds_of(value_word number) {
  if (val_is<tag_integer>(number)) return val_integer(number) / 1000;
  const double seconds = std::trunc(val_float(number) / 1000);
  if (!(std::fabs(seconds) < 1e15)) return std::nullopt;
  return static_cast<date_time>(seconds);
}

namespace {

value_word date_from_parsed(const parsed_date& date) {
  return new_date(date.time, date.flags, date.milliseconds);
}

value_word js_date_now(word_span) {
  return val_new_float(static_cast<double>(std::time(nullptr)) * 1000);
}

value_word js_date_parse(word_span arguments) {
  if (!val_is<tag_string>(arguments[0])) raise_eval_error(error::parse_of_non_string);
  const parsed_date date = js_date_parse_string(val_text(arguments[0]));
  date_require_local_fields(date.time);
  return val_new_float(static_cast<double>(date.time) * 1000 + date.milliseconds);
}

// The fields read as UTC.
value_word js_date_utc(word_span arguments) {
  const date_fields fields = js_date_fields(arguments);
  const date_time time = date_wall_seconds(fields.wall);
  date_require_local_fields(time);
  return val_new_float(static_cast<double>(time) * 1000 + fields.milliseconds);
}

constexpr method_row date_static_rows[] = {
    {"now", exactly(0), without_receiver<js_date_now>},
    {"parse", exactly(1), without_receiver<js_date_parse>},
    {"UTC", between(1, 7), without_receiver<js_date_utc>},
};

}  // namespace

value_word js_date_construct(word_span expressions) {
  if (expressions.empty()) {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return new_date(now.tv_sec, 0, static_cast<std::uint32_t>(now.tv_nsec / 1000000));
  }
  if (expressions.size() > 7) raise_eval_error(error::too_many_date_arguments);
  if (expressions.size() == 1) {
    const held value{eval_value(expressions[0])};
    if (val_is<tag_string>(value)) return date_from_parsed(js_date_parse_string(val_text(value)));
    if (!val_is_number(value)) return atom_undefined;
    const std::optional<date_time> seconds = date_seconds_of(value);
    if (!seconds) raise_eval_error(error::time_out_of_range);
    return new_date(*seconds, date_from_universal_time, 0);
  }
  argument_list arguments{expressions.size()};
  arguments.evaluate(expressions);
  const date_fields fields = js_date_fields(arguments.words());
  const date_time time = date_local_instant(fields.wall);
  return new_date(time, 0, fields.milliseconds);
}

void text_format_date(std::string& out, value_word date) {
  const val_date_record& record = as_date(date);
  char text[48];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", record.year,
                             (record.month_and_flags & 0x0F) + 1, record.day_and_weekday & 0x1F,
                             record.hour, record.minute, record.second);
  if (const std::uint32_t milliseconds = date_milliseconds(record); milliseconds != 0) {
    length += std::snprintf(text + length, sizeof text - length, ".%03u", milliseconds);
  }
  out.append(text, static_cast<std::size_t>(length));
}

constexpr method_table date_static_method_table{date_static_rows, 8, error::no_such_date_static,
                                                error::date_static_too_few,
                                                error::date_static_too_many};

}  // namespace morv
