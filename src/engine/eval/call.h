// Calling script functions. Plain calls, new, stored methods and callbacks all go through
// eval_run_call, which opens the frame, binds, runs and closes.
#pragma once

#include <memory>
#include <optional>

#include "engine/eval/completion.h"
#include "engine/eval/eval.h"

namespace morv {

// Evaluated arguments, each held.
class argument_list {
 public:
  explicit argument_list(std::size_t room) {
    if (room > std::size(few_)) [[unlikely]] {
      many_ = std::make_unique_for_overwrite<value_word[]>(room);
      words_ = many_.get();
    }
  }
  argument_list(const argument_list&) = delete;
  [[gnu::always_inline]] ~argument_list() { clear(); }

  void push(value_word word) { words_[count_++] = val_retain(word); }
  [[gnu::always_inline]] void evaluate(word_span expressions) {
    for (const value_word expression : expressions) push(eval_fast(expression).boxed());
  }

  word_span words() const { return {words_, count_}; }

  // Passes an argument's reference on to the caller; a missing one is undefined.
  value_word take(std::size_t index) {
    return index < count_ ? std::exchange(words_[index], atom_undefined) : atom_undefined;
  }

  void clear() {
    for (; count_ > 0; --count_) val_release(words_[count_ - 1]);
  }

 private:
  value_word few_[6];
  value_word* words_ = few_;
  std::size_t count_ = 0;
  std::unique_ptr<value_word[]> many_;
};

enum class call_kind : std::uint8_t { plain, constructor, stored_method, callback };

struct script_call {
  call_kind kind;
  value_word function;       // Held by the caller.
  argument_list& arguments;  // The call takes those it binds.
  held* self = nullptr;      // Taken too, as `this`.
  // Of a plain call or a constructor: its node, and the name it went through (undefined for none).
  const operation_node* site = nullptr;
  value_word name = atom_undefined;
};

// Gives how the body ended. Only the debugger calls this directly.
completion eval_run_call(const script_call& call);

fast_value eval_call_stored_method(value_word function, argument_list& arguments, held self);

// For built-ins that call back. The caller holds the function. Gives what was returned, to be
// held or dropped; none when the body ended without a value.
std::optional<fast_value> eval_call_callback(value_word function, word_span arguments,
                                             std::optional<value_word> self = {});

}  // namespace morv
