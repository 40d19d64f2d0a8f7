// What one node hands to the next: a value word, or a number that has no record. Arithmetic
// therefore allocates nothing; a number gets its record when it is stored.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/value/counting.h"

namespace morv {

// Fits one register. The high half is 0 for a word and 1 for an Integer; a Float is its bits
// plus float_offset, which only NaNs with a payload would overflow.
class fast_value {
 public:
  constexpr fast_value() = default;

  static constexpr fast_value of_word(value_word word) { return fast_value{word}; }
  static constexpr fast_value of_boolean(bool truth) { return of_word(val_boolean(truth)); }
  static constexpr fast_value of_integer(std::int32_t number) {
    return fast_value{integer_mark | static_cast<std::uint32_t>(number)};
  }
  static constexpr fast_value of_float(double number) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(number) + float_offset;
    return fast_value{bits >= float_offset ? bits : plain_nan + float_offset};
  }

  constexpr bool is_word() const { return bits_ >> 32 == 0; }
  constexpr bool is_integer() const { return bits_ >> 32 == 1; }
  constexpr bool is_float() const { return bits_ >> 32 > 1; }
  constexpr bool is_number() const { return !is_word(); }
  template <value_tag... Tags>
  constexpr bool is() const {
    return is_word() && val_is<Tags...>(word());
  }

  constexpr value_word word() const { return static_cast<value_word>(bits_); }
  constexpr std::int32_t integer() const { return static_cast<std::int32_t>(bits_); }
  constexpr double real() const { return std::bit_cast<double>(bits_ - float_offset); }
  constexpr double number() const { return is_integer() ? integer() : real(); }

  // The same bits: the same word, or the same number of the same kind.
  constexpr bool operator==(const fast_value&) const = default;

  // As a word; a number becomes a temporary.
  value_word boxed() const {
    if (is_word()) return word();
    return is_integer() ? val_new_integer(integer()) : val_new_float(real());
  }

 private:
  static constexpr std::uint64_t integer_mark = std::uint64_t{1} << 32;
  static constexpr std::uint64_t float_offset = std::uint64_t{2} << 32;
  static constexpr std::uint64_t plain_nan = 0x7FF8000000000000;

  constexpr explicit fast_value(std::uint64_t bits) : bits_{bits} {}

  std::uint64_t bits_ = atom_undefined;
};

// The number in an Integer or Float record; any other word as it is.
[[gnu::always_inline]] inline fast_value val_unbox(value_word word) {
  if (val_is<tag_integer>(word)) return fast_value::of_integer(val_integer(word));
  if (val_is<tag_float>(word)) return fast_value::of_float(val_float(word));
  return fast_value::of_word(word);
}

inline void val_drop_temp(fast_value value) noexcept {
  if (value.is_word()) val_drop_temp(value.word());
}

// Stores into a place that holds a reference. A number whose only holder is this place is changed
// where it stands: nobody can tell.
[[gnu::always_inline]] inline void val_store(value_word& place, fast_value value) {
  const auto holds_alone = [place](value_tag tag) {
    return val_tag(place) == tag && val_record<value_record>(place).header == (one_reference | tag);
  };
  if (value.is_integer() && holds_alone(tag_integer)) {
    val_record<val_integer_record>(place).value = value.integer();
  } else if (value.is_float() && holds_alone(tag_float)) {
    val_record<val_float_record>(place).value = value.real();
  } else {
    val_replace(place, value.boxed());
  }
}

// The guard `held`, for a fast_value.
class held_fast {
 public:
  [[gnu::always_inline]] explicit held_fast(fast_value value) noexcept : value_{value} {
    if (value_.is_word()) val_retain(value_.word());
  }
  held_fast(const held_fast&) = delete;
  [[gnu::always_inline]] ~held_fast() {
    if (value_.is_word()) val_release(value_.word());
  }

  const fast_value& operator*() const { return value_; }
  const fast_value* operator->() const { return &value_; }

  void reset(fast_value value) noexcept {
    held_fast next{value};
    std::swap(value_, next.value_);
  }

  [[nodiscard, gnu::always_inline]] fast_value hand_back() noexcept {
    const fast_value value = value_;
    if (value.is_word()) val_unref(value.word());
    value_ = fast_value::of_integer(0);
    return value;
  }

 private:
  fast_value value_;
};

}  // namespace morv
