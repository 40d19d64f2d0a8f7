// The end of every early exit: the host's base frame, and the debugger's evaluations.
#pragma once

#include <new>
#include <optional>
#include <string_view>

#include "engine/eval/completion.h"
#include "engine/text/number.h"
#include "engine/value/error_value.h"

namespace morv {

// What left the code that ran under eval_guard. Describing it needs neither heap nor storage.
class failure {
 public:
  explicit failure(const raised_error& raised) : raised_{raised}, code_{raised.code} {}
  explicit failure(held value, bool is_thrown = true)
      : value_{std::move(value)}, is_thrown_{is_thrown} {}

  // A raised error, or an error value that was thrown.
  bool is_error() const { return raised_ || val_is<tag_error>(value_); }
  bool is_parse_error() const { return raised_ && raised_->stage == error_stage::parse; }
  // Of an error. The message of a raised one lasts until the next error is raised.
  std::string_view code() const { return raised_ ? code_.view() : val_error_code(value_); }
  std::string_view message() const { return raised_ ? raised_->line : val_error_message(value_); }

  // Otherwise: the value of a throw, or of a return outside every call; else undefined.
  value_word value() const { return value_; }
  // False for a break, continue or return that nothing took.
  bool is_thrown() const { return is_thrown_; }

 private:
  std::optional<raised_error> raised_;
  number_text code_{0};
  held value_;
  bool is_thrown_ = true;
};

template <class Body>
std::optional<failure> eval_guard(Body body) {
  try {
    body();
    return {};
  } catch (const raised_error& raised) {
    return failure{raised};
  } catch (const std::bad_alloc&) {
    return failure{error_report_out_of_memory()};
  } catch (thrown_value& thrown) {
    return failure{std::move(thrown.value)};
  } catch (pending_completion& stray) {
    const completion end = stray.resume();
    const bool has_word = end.has_value() && end.value().is_word();
    return failure{has_word ? held{end.take_value().word()} : held{}, false};
  }
}

}  // namespace morv
