#include "engine/eval/text_growth.h"

namespace morv {

void text_growth::check_length(std::size_t more) const {
  const std::size_t head_bytes = head_ != atom_undefined ? as_string(head_).length : 0;
  if (head_bytes + tail_.size() + more > limit::string_bytes) {
    raise_eval_error(error::out_of_memory);
  }
}

void text_growth::take_in_head() {
  if (head_ == atom_undefined) return;
  tail_.insert(0, val_text(head_));
  head_ = {};
}

fast_value text_growth::into(const value_word* now) {
  // Two holders: the place and `head_`.
  if (head_ != atom_undefined && now != nullptr && *now == head_ && text_grows_unseen(head_, 2)) {
    val_string_append(head_, tail_);
    return fast_value::of_word(head_);
  }
  return fast_value::of_word(head_ != atom_undefined ? val_new_string(val_text(head_), tail_)
                                                     : val_new_string(tail_));
}

}  // namespace morv
