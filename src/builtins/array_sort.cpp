// Array sort. A comparator is script code: it may be inconsistent, raise, sort again or change the
// Array. So the sort works on its own list of the elements, each held, and puts the result into
// the Array only when it is complete. The merge sort makes n log n comparisons whatever the
// comparator answers, and every element stays in the list exactly once.
#include <optional>
#include <string>
#include <vector>

#include "builtins/codes.h"
#include "engine/eval/call.h"
#include "engine/eval/methods.h"
#include "engine/value/arrays.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The elements, each holding one reference for as long as the list lives.
class element_list {
 public:
  explicit element_list(std::span<const value_word> elements)
      : words_{elements.begin(), elements.end()} {
    for (const value_word word : words_) val_retain(word);
  }
  element_list(const element_list&) = delete;
  ~element_list() {
    for (const value_word word : words_) val_release(word);
  }
  std::vector<value_word>& words() { return words_; }

 private:
  std::vector<value_word> words_;
};

// Bottom-up merge sort, stable. `less_or_equal(a, b)` tells whether a may stay before b. If it
// raises, `words` still holds every element once: merges write into the spare list only.
template <class Compare>
void merge_sort(std::vector<value_word>& words, Compare less_or_equal) {
  std::vector<value_word> spare(words.size());
  for (std::size_t width = 1; width < words.size(); width *= 2) {
    for (std::size_t left = 0; left < words.size(); left += 2 * width) {
      const std::size_t middle = std::min(left + width, words.size());
      const std::size_t right = std::min(left + 2 * width, words.size());
      std::size_t a = left;
      std::size_t b = middle;
      std::size_t out = left;
      while (a < middle && b < right) {
        spare[out++] = less_or_equal(words[a], words[b]) ? words[a++] : words[b++];
      }
      while (a < middle) spare[out++] = words[a++];
      while (b < right) spare[out++] = words[b++];
    }
    words.swap(spare);
  }
}

// By the texts of the values, byte by byte; a text sorts before any longer one it begins.
void sort_by_text(std::vector<value_word>& words) {
  std::vector<std::optional<std::string>> texts(words.size());
  std::vector<value_word> order(words.size());
  // The sort moves numbers that stand for the elements, so that each text is made once.
  for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
  const auto text_of = [&](value_word index) -> const std::string& {
    if (!texts[index]) texts[index] = val_to_text(words[index]);
    return *texts[index];
  };
  merge_sort(order, [&](value_word a, value_word b) {
    return std::string_view{text_of(a)} <= std::string_view{text_of(b)};
  });
  std::vector<value_word> sorted(words.size());
  for (std::size_t index = 0; index < order.size(); ++index) sorted[index] = words[order[index]];
  words.swap(sorted);
}

// What the comparator said: below zero, zero or above.
int compare_by_script(value_word comparator, value_word a, value_word b) {
  const value_word pair[] = {a, b};
  const std::optional<fast_value> result = eval_call_callback(comparator, pair);
  if (!result) raise_eval_error(error::bad_comparison_result);
  const fast_value answer = result->is_word() ? val_unbox(result->word()) : *result;
  val_drop_temp(*result);
  if (answer.is_integer()) return answer.integer();
  if (answer.is_float()) {
    const double number = answer.real();
    if (number == 0) return 0;
    return number > 0 ? 1 : -1;
  }
  return 0;
}

}  // namespace

value_word js_array_sort(value_word self, word_span arguments) {
  std::optional<value_word> comparator;
  if (!arguments.empty()) {
    if (!val_is<tag_function>(arguments[0])) raise_eval_error(error::comparator_not_function);
    if (as_function(arguments[0]).parameter_count != 2) {
      raise_eval_error(error::comparator_parameter_count);
    }
    comparator = arguments[0];
  }
  element_list list{val_elements(self)};
  std::vector<value_word>& words = list.words();
  if (comparator) {
    merge_sort(words, [&](value_word a, value_word b) {
      return compare_by_script(*comparator, a, b) <= 0;
    });
  } else {
    sort_by_text(words);
  }
  // The comparator may have changed the Array: the result is what the sort began with, in order.
  val_array_reserve(self, words.size());
  const std::span<const value_word> before = val_elements(self);
  element_list replaced{before};
  for (const value_word word : before) val_release(word);
  as_array(self).count = 0;
  for (const value_word word : words) val_array_push(self, word);
  return self;
}

}  // namespace morv
