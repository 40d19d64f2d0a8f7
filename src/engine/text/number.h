// Numbers to and from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morv {

struct scanned_number {
  enum { decimal, hexadecimal, fractional } form;
  std::int64_t integer;  // Not of a fractional number.
  double real;
};

// Reads a number as source text writes it, after its sign (1 or -1), and leaves the cursor behind
// it. No digit at all is the integer 0; a malformed number raises the parse error 1405.
// The text ends in a NUL.
scanned_number text_scan_number(const char*& cursor, int sign);

// Steps over a '+' or a '-' and gives 1 or -1.
int text_scan_sign(const char*& cursor);

// The whole text as the C library's strtod reads it; none when anything is left over.
std::optional<double> text_to_real(std::string_view text);

constexpr bool fits_integer(double number) {
  return number > -2147483649.0 && number < 2147483648.0;
}

// Toward zero. What does not fit, NaN included, becomes the lowest Integer.
constexpr std::int32_t truncate_to_integer(double number) {
  return fits_integer(number) ? static_cast<std::int32_t>(number) : INT32_MIN;
}

// The text of an Integer ("%d") or a Float ("%.10f" less its trailing zeros but one).
class number_text {
 public:
  // Room for a text, not yet written: nothing is cleared, since every + of a number makes one.
  number_text() : length_{0} {}  // NOLINT(cppcoreguidelines-pro-type-member-init)
  explicit number_text(std::int32_t number) { write(number); }
  explicit number_text(double number) { write(number); }

  // Writes the text of another number in the same room, and gives it.
  std::string_view write(std::int32_t number);
  std::string_view write(double number);

  std::string_view view() const { return {bytes_, length_}; }

 private:
  std::size_t length_;
  char bytes_[328];  // The largest double has 309 digits.
};

}  // namespace morv
