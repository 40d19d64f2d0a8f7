// Building a text onto a String that a place holds, for the assignments that the parser marks
// (engine/parse/text_shapes.h): x = x + t, x = `${x}t` and x = x.concat(t). The later parts
// gather apart from the first, so nothing that runs meanwhile sees it change. Then the assignment
// finds its place as it always does; when that place is the String's only other holder, the
// String grows where it stands, and otherwise the whole becomes a new String.
#pragma once

#include <string>
#include <string_view>

#include "engine/eval/eval.h"
#include "engine/value/strings.h"

namespace morv {

// Whether a String may grow where it stands: `holders` counts every reference that the code which
// grows it knows of (its guards and the place that will hold the result), and nobody else holds
// it. A literal keeps its code as a holder, and its template flag besides, so it never grows.
inline bool text_grows_unseen(value_word text, unsigned holders) {
  return val_is<tag_string>(text) && val_reference_count(text) == holders && !val_is_template(text);
}

class text_growth {
 public:
  // Begins the whole with `head`, a String that somebody else holds, or undefined for none.
  void start(value_word head) {
    head_ = held{head};
    is_gathering_ = true;
  }
  // Gives a whole that began with none its head, before anything is added.
  void start_with(value_word head) { head_ = held{head}; }
  // Whether the value is the whole gathered here, rather than what the expression gave.
  bool is_gathering() const { return is_gathering_; }

  // Where the later parts go. Whoever appends to it checks the length afterwards.
  std::string& tail() { return tail_; }
  // Raises what making a String of the whole would raise when it would be too long, or would be
  // with `more` bytes.
  void check_length(std::size_t more = 0) const;
  // Appends a part, if the whole can hold it.
  void append(std::string_view part) {
    check_length(part.size());
    tail_ += part;
  }
  // Before a part whose text form checks the length part-way (a container): the check must see
  // the whole, so the head's text moves into the tail, and the whole will be a new String.
  void take_in_head();

  // The whole, for the place that `now` points to, or null when there is no such place yet: the
  // head grown where it stands when that place is its only other holder, else a new String.
  // Once only.
  fast_value into(const value_word* now);

 private:
  held head_;
  std::string tail_;
  bool is_gathering_ = false;
};

// The other expressions that may gather a text, each entered as eval_node enters it. Each gives
// the value that its expression gives, unless it starts `growth`: then the value is the whole's,
// which `into` makes once the place is found.
// Whether a + chain that starts with `first`, the value of the expression `written`, may grow it:
// somebody else holds it, who may be the target. A literal has its code for a holder as well.
inline bool eval_add_may_grow(fast_value first, value_word written) {
  return first.is<tag_string>() && val_reference_count(first.word()) != 0 &&
         !val_is<tag_string>(written);
}
// Gathers the rest of a + chain that starts with `head`.
[[gnu::noinline]] void eval_add_gather(text_growth& growth, value_word head, word_span rest);
fast_value eval_method_call_growing(const operation_node& call, text_growth& growth);
fast_value eval_template_growing(value_word literal, text_growth& growth);

}  // namespace morv
