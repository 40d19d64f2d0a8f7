// Reference counts.
//
// A fresh value has the count 0: it is a temporary. Variables, containers, nodes and guards each
// hold one reference. A function that gives a value gives a temporary or one that somebody else
// holds, so its caller must store it, hold it or drop it before anything can raise or run script
// code. The fifteenth reference makes a value permanent.
#pragma once

#include <utility>

#include "engine/value/records.h"

namespace morv {

// Frees a value that nobody holds, and all that only it held. Never recurses, never allocates.
void val_destroy(value_word word) noexcept;

// Not of an immediate word.
inline record_header& val_header(value_word word) {
  if (val_is_slot_value(word)) [[unlikely]]
    return *area_ptr<record_header>(val_payload(word));
  return val_record<value_record>(word).header;
}

inline unsigned val_reference_count(value_word word) { return val_header(word) >> 4; }

inline value_word val_retain(value_word word) noexcept {
  if (val_is_immediate(word)) return word;
  record_header& header = val_header(word);
  if (header < permanent_count) header += one_reference;
  return word;
}

// Gives a reference up without destroying. True when nobody holds the value any more.
inline bool val_unref(value_word word) noexcept {
  if (val_is_immediate(word)) return false;
  record_header& header = val_header(word);
  if (header >= one_reference && header < permanent_count) header -= one_reference;
  return header < one_reference;
}

inline void val_release(value_word word) noexcept {
  if (val_unref(word)) val_destroy(word);
}

inline void val_drop_temp(value_word word) noexcept {
  if (!val_is_immediate(word) && val_header(word) < one_reference) val_destroy(word);
}

// Stores into a place that holds a reference.
inline void val_replace(value_word& place, value_word word) noexcept {
  val_release(std::exchange(place, val_retain(word)));
}

// Holds a value for as long as it lives, whatever script code runs and whatever is raised.
// To return the value from a function, use hand_back: a plain return would destroy a temporary.
class held {
 public:
  held() = default;
  explicit held(value_word word) noexcept : word_{val_retain(word)} {}
  held(const held& other) noexcept : held{other.word_} {}
  held(held&& other) noexcept : word_{other.take()} {}
  held& operator=(held other) noexcept {
    std::swap(word_, other.word_);
    return *this;
  }
  ~held() { val_release(word_); }

  operator value_word() const { return word_; }

  // Lets go without destroying: the value leaves as it came, a temporary if nobody else holds it.
  [[nodiscard]] value_word hand_back() noexcept {
    val_unref(word_);
    return take();
  }

  // Lets go, and gives a value that may live inside this one safely past its destruction.
  [[nodiscard]] value_word hand_back_part(value_word part) noexcept {
    const value_word whole = take();
    if (val_unref(whole) && whole != part) {
      val_retain(part);
      val_destroy(whole);
      val_unref(part);
    }
    return part;
  }

  // Passes the reference itself on to the caller.
  [[nodiscard]] value_word take() noexcept { return std::exchange(word_, atom_undefined); }

 private:
  value_word word_ = atom_undefined;
};

}  // namespace morv
