#include "host/token.h"

#include <cstdio>

#include "engine/error/raise.h"
#include "engine/text/ascii.h"
#include "engine/text/base64.h"
#include "host/codes.h"
#include "host/config.h"
#include "host/state.h"
#include "host/wire.h"
#include "platform/clock.h"

namespace morv {
namespace {

constexpr std::size_t token_buffer_bytes = 1024;
constexpr std::size_t part_gap = 6;

// What the request brought back: its Q record, or nothing.
struct received_token {
  std::string plain;
  std::string scrambled;
};
received_token request_token{};

// The program's own arrangement of the letters and digits.
constexpr std::string_view scramble_alphabet =
    "l2WU6EBo4q1QbOzRcHATjJCxkfaVFPX9m3IK0LnMusS7vN5twdyYpG8ZreDigh";
static_assert(scramble_alphabet.size() == letters_and_digits.size());

// A small generator of our own, so that tokens pass between machines.
class token_random {
 public:
  explicit token_random(std::uint32_t seed) : state_{seed ^ 0x9E3779B9U} {}
  std::uint32_t next() {
    state_ = state_ * 1664525U + 1013904223U;
    std::uint32_t mixed = state_ ^ (state_ >> 15);
    mixed *= 0x2C1B3C6DU;
    return mixed ^ (mixed >> 12);
  }
  char pick(std::string_view alphabet) { return alphabet[next() % alphabet.size()]; }

 private:
  std::uint32_t state_;
};

std::uint32_t seed_of(std::uint32_t bits, std::uint16_t time) {
  return bits * 2654435761U ^ (std::uint32_t{time} << 7 | time >> 9);
}

void append_drawn(std::string& out, std::uint32_t seed, std::size_t count) {
  token_random random{seed};
  for (std::size_t i = 0; i < count; ++i) out += random.pick(scramble_alphabet);
}

// The low 16 bits written in the last five characters, when they are five digits.
bool read_time_digits(std::string_view scrambled, std::uint32_t& time) {
  time = 0;
  if (scrambled.size() < 5) return false;
  bool digits = true;
  for (const char c : scrambled.substr(scrambled.size() - 5)) {
    digits = digits && is_digit(c);
    if (is_digit(c)) time = time * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return digits;
}

std::int64_t age_of(std::uint32_t issued, bool full_time) {
  const auto now = static_cast<std::uint32_t>(clock_now());
  if (full_time) return static_cast<std::int32_t>(now - issued);
  return static_cast<std::uint16_t>(now - issued);
}

// The issue time in the plain part, after TOKEN_KEY and the nonce.
bool read_issue_time(std::string_view plain, std::uint32_t& issued) {
  const std::size_t start = config.token_key.size() + 8;
  if (plain.size() <= start || plain.size() > start + 8) return false;
  issued = 0;
  for (const char c : plain.substr(start)) {
    const int digit = digit_value(c);
    if (digit >= 16 || (c >= 'A' && c <= 'F')) return false;
    issued = issued << 4 | static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

void token_receive(std::string plain, std::string scrambled) {
  if (plain.size() > token_buffer_bytes - 1) plain.resize(token_buffer_bytes - 1);
  const std::size_t room = plain.size() + part_gap >= token_buffer_bytes
                               ? 0
                               : token_buffer_bytes - part_gap - plain.size() - 1;
  if (scrambled.size() > room) scrambled.resize(room);
  request_token = {std::move(plain), std::move(scrambled)};
}

std::string token_make_nonce(std::int64_t time, std::uint32_t address) {
  const auto stamp = static_cast<std::uint16_t>(static_cast<std::uint32_t>(time) * 40503U >> 8);
  std::string nonce;
  for (const std::uint32_t half : {address >> 16, address & 0xFFFF}) {
    token_random random{half << 16 ^ stamp ^ 0x5A5A0000U};
    for (int i = 0; i < 4; ++i) nonce += random.pick(letters_and_digits);
  }
  return nonce;
}

std::string token_scramble(std::string_view plain, std::uint16_t time, std::uint32_t address) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(time));
  if (plain.empty()) return digits;
  std::string out;
  std::uint32_t group = 0;
  std::size_t position = 0;
  for (const char c : plain) {
    ++position;
    const int value = text_base64_value(c, '-', '_');
    if (value < 0) continue;
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (position % 4 == 0) {
      append_drawn(out, seed_of(group, time), 6);
      group = 0;
    }
  }
  if (group != 0) append_drawn(out, seed_of(group, time), 2 * (position % 4));
  append_drawn(out, seed_of(0x10000U | address >> 16, time), 8);
  append_drawn(out, seed_of(0x20000U | (address & 0xFFFF), time), 8);
  return out + digits;
}

bool token_configured() { return !config.token_key.empty() || config.time_interval > 0; }

void token_refuse(error::plain why) {
  host.request_refused = true;
  raise_eval_error(why);
}

void token_check() {
  const std::string_view plain = request_token.plain;
  const std::string_view scrambled = request_token.scrambled;
  std::uint32_t time = 0;
  const bool has_time = read_time_digits(scrambled, time);
  if (config.token_key.empty()) {
    if (!has_time) token_refuse(error::not_authorized);
    if (age_of(time, false) > config.time_interval) token_refuse(error::token_expired);
    return;
  }
  if (plain.empty() || !plain.starts_with(config.token_key)) token_refuse(error::not_authorized);
  if (config.time_interval > 0) {
    std::uint32_t issued = 0;
    if (!has_time || !read_issue_time(plain, issued) || (issued & 0xFFFF) != time) {
      token_refuse(error::not_authorized);
    }
    if (age_of(issued, true) > config.time_interval) token_refuse(error::token_expired);
  }
  if (token_scramble(plain, static_cast<std::uint16_t>(time), host.client_address) != scrambled) {
    token_refuse(error::not_authorized);
  }
}

std::string front_token_record(bool refused) {
  if (!token_configured()) return {};
  if (refused) return "X12NG12NG";
  const std::int64_t now = clock_now();
  char hex[12];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(now)));
  const std::string plain = config.token_key + token_make_nonce(now, host.client_address) + hex;
  std::string record{"X"};
  wire_append_token(record, plain);
  wire_append_token(record,
                    token_scramble(plain, static_cast<std::uint16_t>(now), host.client_address));
  return record;
}

}  // namespace morv
