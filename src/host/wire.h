// The fields of the front-end link: length-prefixed texts and numbers.
//
//   token   '0'+D (plain) or 'A'+D (percent-encoded), D digits of the byte length L, L bytes
//   count   '0'+D and D digits
//   length  '0'-'9' or 'A'-'J' for D, then D digits (request records only)
//   value   a token (String, or a temporary's name), 'N'+D digits (Integer), 'a'+D digits of L and
//           L characters (Float) (requests only)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error/raise.h"
#include "engine/value/counting.h"

namespace morv {

void wire_append_token(std::string& out, std::string_view text);
void wire_append_count(std::string& out, std::uint64_t number);
inline std::string wire_token(std::string_view text) {
  std::string out;
  wire_append_token(out, text);
  return out;
}

// A Float as the front end receives it: "%g" when that reads back as the number, else the shortest
// text that does, else the closest that 13 characters can write. C's strtod reads each of them.
std::string wire_real_text(double number);

// The containers of one object record that later entries may refer to, by the number in their
// name. Each can be taken once.
class temporary_table {
 public:
  static constexpr std::size_t capacity = 1024;
  void add(std::uint32_t number, value_word value);
  // Null when the number is not there.
  value_word take(std::uint32_t number);

 private:
  struct entry {
    std::uint32_t number;
    held value;
  };
  std::vector<entry> entries_;
};

// The number in a temporary's name: "^A" or "^H" and six digits. None when the form differs, or
// when `any_kind` is false and the second character is neither 'A' nor 'H'.
bool wire_temporary_number(std::string_view name, bool any_kind, std::uint32_t& number);

// Reads the fields of a request body. No reader passes its end: a length that runs past it is
// refused with the digit error of its field.
class wire_reader {
 public:
  explicit wire_reader(std::string_view bytes) : rest_{bytes} {}

  bool at_end() const { return rest_.empty(); }
  std::string_view rest() const { return rest_; }
  char take_letter();

  std::uint32_t read_count();
  std::size_t read_length();
  // Strictly decoded: a name or a key.
  std::string read_name();
  // Leniently decoded: the text of a record or a String variable.
  std::string read_text();
  // An Integer variable: a count character '0'-':' and up to ten characters with a leading sign.
  std::int32_t read_integer();
  // A new value, or a temporary taken out of the table.
  value_word read_value(temporary_table& temporaries);

  // The part of the body that the length covers, which the caller reads with its own reader.
  wire_reader split(std::size_t length);

 private:
  // The bytes of a token as they travel, and whether they are percent-encoded.
  struct token_bytes {
    std::string_view body;
    bool encoded;
  };
  token_bytes read_token(error::plain bad_form, error::plain bad_digit);
  std::string_view take(std::size_t count, error::plain too_short);
  std::uint64_t read_digits(std::size_t count, error::plain bad_digit);
  std::string_view rest_;
};

}  // namespace morv
