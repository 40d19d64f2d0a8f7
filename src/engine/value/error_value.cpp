#include "engine/value/error_value.h"

#include <algorithm>

#include "engine/text/number.h"

namespace morv {
namespace {

constexpr std::size_t gap_after_code = 2;

val_error_slot& slot_of(value_word word) { return *area_ptr<val_error_slot>(val_payload(word)); }
char* texts_of(value_word word) { return reinterpret_cast<char*>(&slot_of(word) + 1); }

}  // namespace

value_word val_new_error(error_code_kind kind, std::string_view code, std::string_view message) {
  if (std::max(code.size(), message.size()) > limit::error_text_bytes) {
    raise_eval_error(error::out_of_memory);
  }
  const value_word word = val_word(tag_error, area_alloc(code.size() + message.size() + 16));
  slot_of(word) = {tag_error, kind, static_cast<std::uint16_t>(message.size()),
                   static_cast<std::uint16_t>(code.size())};
  char* gap = std::ranges::copy(code, texts_of(word)).out;
  *std::ranges::copy(message, std::fill_n(gap, gap_after_code, '\0')).out = '\0';
  return word;
}

value_word val_new_error(const raised_error& raised) {
  return val_new_error(error_code_kind::integer, number_text{raised.code}.view(), raised.line);
}

std::string_view val_error_code(value_word error_value) {
  return {texts_of(error_value), slot_of(error_value).code_length};
}

std::string_view val_error_message(value_word error_value) {
  const val_error_slot& slot = slot_of(error_value);
  return {texts_of(error_value) + slot.code_length + gap_after_code, slot.message_length};
}

}  // namespace morv
