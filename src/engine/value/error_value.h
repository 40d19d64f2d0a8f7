// Error values: what a catch clause receives, and what Error() and Exception() make.
#pragma once

#include <string_view>

#include "engine/value/records.h"

namespace morv {

enum class error_code_kind : std::uint8_t { integer = 0, string = 1, none = 9 };

// The code text follows, then two NULs, the message and a NUL.
struct val_error_slot {
  record_header header;
  error_code_kind code_kind;
  std::uint16_t message_length;
  std::uint16_t code_length;
};
static_assert(sizeof(val_error_slot) == 6);

// A text of more than 65535 bytes raises 1400.
value_word val_new_error(error_code_kind kind, std::string_view code, std::string_view message);

value_word val_new_error(const raised_error& raised);

std::string_view val_error_code(value_word error_value);
std::string_view val_error_message(value_word error_value);

}  // namespace morv
