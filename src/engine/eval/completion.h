// Leaving early. A statement hands break, continue and return up as its completion. Errors and
// thrown values are C++ exceptions, and so is a completion that has to cross an expression.
#pragma once

#include "engine/eval/fast_value.h"

namespace morv {

// Fits one register: the signals are words that no value equals.
class [[nodiscard]] completion {
 public:
  static constexpr value_word signal_none = 0x409F0000;
  static constexpr value_word signal_break = 0x408F0000;
  static constexpr value_word signal_continue = 0x407F0000;
  static constexpr value_word signal_return_none = 0x406F0000;

  constexpr completion(value_word signal = signal_none) : what_{fast_value::of_word(signal)} {}

  // The completion holds a reference, so the value outlives the scopes that it leaves. Whoever
  // stops the completion must take the value out.
  static completion returning(fast_value value) {
    if (value.is_word()) val_retain(value.word());
    completion result;
    result.what_ = value;
    return result;
  }

  constexpr bool is(value_word signal) const { return what_ == fast_value::of_word(signal); }
  constexpr bool is_normal() const { return is(signal_none); }
  constexpr bool has_value() const { return what_.is_number() || what_.word() >> 28 == 0; }

  // Only when it has one.
  fast_value value() const { return what_; }
  fast_value take_value() const {
    if (what_.is_word()) val_unref(what_.word());
    return what_;
  }

 private:
  fast_value what_;
};

// Keeps a completion while something that may raise runs. It is also the exception in which a
// completion crosses an expression.
class pending_completion {
 public:
  explicit pending_completion(completion pending) : pending_{pending} {}
  pending_completion(pending_completion&& other) noexcept : pending_{other.resume()} {}
  ~pending_completion() {
    if (pending_.has_value()) val_drop_temp(pending_.take_value());
  }

  completion resume() { return std::exchange(pending_, {}); }

 private:
  completion pending_;
};

// The exception of a throw statement.
struct thrown_value {
  held value;
};

// Runs `body`, which gives a completion; one that leaves it as an exception is the result too.
template <class Body>
[[gnu::always_inline]] inline completion catching_completions(Body body) {
  try {
    return body();
  } catch (pending_completion& crossing) {
    return crossing.resume();
  }
}

}  // namespace morv
