// The methods of Arrays and of keyed arrays. The two kinds share names and argument counts; a
// keyed array lacks the methods that rearrange or copy positions.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "builtins/arguments.h"
#include "builtins/keys.h"
#include "engine/eval/methods.h"
#include "engine/text/number.h"
#include "engine/value/container_copy.h"
#include "engine/value/names.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The highest position that a search counts from when none is given.
constexpr std::int64_t no_position_limit = 16777215;

// Containers one level deep, so that changing the copy leaves the original alone.
value_word copy_for_container(value_word value) {
  // Containers inside the copy stay shared: for [1, [2]] the outer Array is new, while the inner
  // one is the same in both.
  if (!val_is_container(value)) return value;
  return val_copy_container(value, [](value_word element) { return element; });
}

// An argument that was not given yields `otherwise` unclamped, so callers pass 0 or the count
// itself. One that is given must be an Integer: with a count of 5, -2 becomes 3 and 9 becomes 5.
std::size_t clamped_argument(word_span arguments, std::size_t index, std::size_t otherwise,
                             std::size_t count) {
  if (arguments.size() <= index) return otherwise;
  return clamp_position(integer_argument(arguments[index], error::position_not_integer), count);
}

// Calls `visit(position, value)` for the values of either kind of sequence, from the first or
// from the last, until it returns true. The positions are those that the searches report: the
// index of an Array's element, the payload of a keyed array's key.
template <bool Backward, class Visit>
std::optional<std::int64_t> find_in_sequence(value_word sequence, Visit visit) {
  const auto search = [&](auto items, auto position_of,
                          auto value_of) -> std::optional<std::int64_t> {
    for (std::size_t step = 0; step < items.size(); ++step) {
      // The step counts up in both directions, since an unsigned index counting down would wrap
      // below zero. Backward over three items gives 2, 1, 0.
      const std::size_t index = Backward ? items.size() - 1 - step : step;
      const std::int64_t position = position_of(index, items[index]);
      if (visit(position, value_of(items[index]))) return position;
    }
    return std::nullopt;
  };
  if (val_is<tag_array>(sequence)) {
    return search(
        std::span<const value_word>{val_elements(sequence)},
        [](std::size_t index, value_word) { return static_cast<std::int64_t>(index); },
        [](value_word element) { return element; });
  }
  return search(
      std::span<const val_pair>{val_pairs(sequence)},
      [](std::size_t, const val_pair& pair) { return std::int64_t{val_payload(pair.key)}; },
      [](const val_pair& pair) { return pair.value; });
}

// The values of a sequence in order, as a list the caller may keep while it builds.
std::vector<value_word> sequence_values(value_word sequence) {
  // The words are copied without taking references, so the list is good only as long as the
  // sequence keeps its values.
  if (val_is<tag_array>(sequence)) {
    const std::span<const value_word> elements = val_elements(sequence);
    return {elements.begin(), elements.end()};
  }
  std::vector<value_word> values;
  for (const val_pair& pair : val_pairs(sequence)) values.push_back(pair.value);
  return values;
}

// ---- Shared bodies.

value_word js_array_concat_core(value_word self, word_span arguments) {
  // The first pass checks every argument and adds up the sizes, so a bad one raises before
  // anything is built and the result is made once at its full size: [1, 2] with [3] and [4, 5]
  // gives 5. The result is an Array for either kind of self; the keys of keyed arrays are dropped.
  std::size_t total = val_is<tag_array>(self) ? as_array(self).count : val_pair_count(self);
  for (const value_word argument : arguments) {
    if (!val_is<tag_array, tag_keyed_array>(argument)) raise_eval_error(error::bad_concat_argument);
    total += val_is<tag_array>(argument) ? as_array(argument).count : val_pair_count(argument);
  }
  held result{val_new_array(total)};
  for (const value_word value : sequence_values(self)) val_array_push(result, value);
  for (const value_word argument : arguments) {
    for (const value_word value : sequence_values(argument)) val_array_push(result, value);
  }
  return result.hand_back();
}

// An Integer or a Float matches numbers of the same value, a String the same bytes. Nothing else
// is looked for.
std::optional<bool (*)(value_word, value_word)> matcher_for(value_word x) {
  // The function returned captures nothing and gets the wanted value on each call. An empty result
  // leaves the refusal to the caller: the two index searches raise an error, while includes
  // answers false.
  if (val_is_number(x)) {
    return [](value_word wanted, value_word element) {
      return val_is_number(element) && val_number(element) == val_number(wanted);
    };
  }
  if (val_is<tag_string>(x)) {
    return [](value_word wanted, value_word element) {
      return val_is<tag_string>(element) && val_text(element) == val_text(wanted);
    };
  }
  return std::nullopt;
}

// A keyed array counts a negative start from its last position.
std::int64_t search_start(value_word self, word_span arguments, std::int64_t otherwise) {
  if (arguments.size() < 2) return otherwise;
  const std::int32_t from = integer_argument(arguments[1], error::position_not_integer);
  // An Array clamps the start to 0..count: with four elements, -1 becomes 3 and -9 becomes 0.
  if (val_is<tag_array>(self)) {
    return static_cast<std::int64_t>(clamp_position(from, as_array(self).count));
  }
  if (from >= 0) return from;
  const std::span<const val_pair> pairs = val_pairs(self);
  // The base is the key of the last pair, not the number of pairs, because keys can have gaps.
  // With a last key of 7, a start of -2 becomes 7 + 1 - 2 = 6. An empty keyed array counts from
  // -1, so a negative start becomes 0.
  const std::int64_t last = pairs.empty() ? -1 : val_payload(pairs.back().key);
  return std::max<std::int64_t>(last + 1 + from, 0);
}

// The start is read first, so a second argument that is no Integer raises before the wanted value
// is looked at.
value_word js_array_index_of_core(value_word self, word_span arguments) {
  const std::int64_t from = search_start(self, arguments, 0);
  const auto matches = matcher_for(arguments[0]);
  if (!matches) raise_eval_error(error::bad_index_of_argument);
  const auto found = find_in_sequence<false>(self, [&](std::int64_t position, value_word value) {
    // The start is compared with the reported position and not with the number of steps: for keys
    // 0, 5 and 9, a start of 5 skips one pair only.
    return position >= from && (*matches)(arguments[0], value);
  });
  return val_new_integer(static_cast<std::int32_t>(found.value_or(-1)));
}

value_word js_array_last_index_of_core(value_word self, word_span arguments) {
  const std::int64_t from = search_start(self, arguments, no_position_limit);
  const auto matches = matcher_for(arguments[0]);
  if (!matches) raise_eval_error(error::bad_last_index_of_argument);
  // Walking from the end makes the first match the answer. For [7, 8, 7], looking for 7 from
  // position 1 passes over position 2 as too high, finds 8 at position 1 and returns 0.
  const auto found = find_in_sequence<true>(self, [&](std::int64_t position, value_word value) {
    return position <= from && (*matches)(arguments[0], value);
  });
  return val_new_integer(static_cast<std::int32_t>(found.value_or(-1)));
}

value_word js_array_join_core(value_word self, word_span arguments) {
  std::string_view separator = ",";
  if (!arguments.empty()) {
    if (!val_is<tag_string>(arguments[0])) raise_eval_error(error::join_separator_not_string);
    separator = val_text(arguments[0]);
  }
  std::string text;
  // A flag is needed because the text so far may still be empty after the first value: joining ""
  // and "a" has to give ",a".
  bool is_first = true;
  for (const value_word value : sequence_values(self)) {
    if (!is_first) text += separator;
    is_first = false;
    val_append_text(text, value, quote_mode::plain);
  }
  return val_new_string(text);
}

// ---- Arrays.

value_word js_array_keys(value_word self, word_span) { return js_array_keys_of(self); }

value_word js_array_reverse(value_word self, word_span) {
  // Only the words change places, so no reference is taken or dropped, and the caller gets the
  // same Array back.
  const std::span<value_word> elements = val_elements(self);
  std::reverse(elements.begin(), elements.end());
  return self;
}

// The element leaves as a temporary: a value that only the Array held lives on as the result.
value_word js_array_pop(value_word self, word_span) {
  val_array_record& record = as_array(self);
  if (record.count == 0) return atom_undefined;
  // Lowering the count takes the slot out of the Array; the reference it had is then given up with
  // val_unref, not val_release, since the value is still to be returned.
  const value_word value = val_elements(self)[--record.count];
  val_unref(value);
  return value;
}

value_word js_array_shift(value_word self, word_span) {
  val_array_record& record = as_array(self);
  if (record.count == 0) return atom_undefined;
  const std::span<value_word> elements = val_elements(self);
  const value_word value = elements[0];
  // The remaining words move down together with their references, so only the value taken out
  // needs its count changed. The size in the span is the one from before the removal: three
  // elements move two words.
  std::memmove(elements.data(), elements.data() + 1, (elements.size() - 1) * sizeof(value_word));
  --record.count;
  val_unref(value);
  return value;
}

value_word js_array_push(value_word self, word_span arguments) {
  // Room for all the arguments is made in one step, before the first is added.
  val_array_reserve(self, as_array(self).count + arguments.size());
  for (const value_word argument : arguments) val_array_push(self, argument);
  return val_new_integer(static_cast<std::int32_t>(as_array(self).count));
}

value_word js_array_unshift(value_word self, word_span arguments) {
  const std::size_t added = arguments.size();
  val_array_reserve(self, as_array(self).count + added);
  val_array_record& record = as_array(self);
  // The pointer is read after the reserve, because making room can move the elements; one taken
  // earlier could point to the old place.
  value_word* elements = area_ptr<value_word>(record.elements);
  // The old words move up with their references, and the slots they leave are overwritten without
  // a release. Putting a and b before [c] moves c from 0 to 2, then fills 0 and 1; only the new
  // values are retained.
  std::memmove(elements + added, elements, record.count * sizeof(value_word));
  for (std::size_t index = 0; index < added; ++index)
    elements[index] = val_retain(arguments[index]);
  record.count += added;
  return val_new_integer(static_cast<std::int32_t>(record.count));
}

value_word js_array_slice(value_word self, word_span arguments) {
  const std::size_t count = as_array(self).count;
  const std::size_t start = clamped_argument(arguments, 0, 0, count);
  const std::size_t end = clamped_argument(arguments, 1, count, count);
  // A start at or past the end gives an empty Array instead of a difference that wraps. With five
  // elements, slice(1, -1) has start 1, end 4 and length 3.
  const std::size_t length = start < count && start < end ? end - start : 0;
  held result{val_new_array(length)};
  for (std::size_t index = start; index < start + length; ++index) {
    // Containers are copied here, whereas concat puts the same ones into its result. The elements
    // are looked up on every pass because making a copy allocates.
    val_array_push(result, copy_for_container(val_elements(self)[index]));
  }
  return result.hand_back();
}

value_word js_array_to_string(value_word self, word_span) {
  std::string text = "[";
  for (const value_word element : val_elements(self)) {
    if (text.size() > 1) text += ',';
    val_append_text(text, element, quote_mode::plain);
  }
  text += ']';
  return val_new_string(text);
}

// Either form removes before it inserts; every check comes before the first change.
value_word js_array_splice(value_word self, word_span arguments) {
  const std::size_t count = as_array(self).count;
  const std::size_t start =
      clamp_position(integer_argument(arguments[0], error::position_not_integer), count);
  if (arguments.size() == 1) {
    // With the start alone, the whole tail moves into the result. The words are copied without
    // retaining them, and lowering the count of self hands over their references, so each still
    // has one owner. For [a, b, c, d] and start 1, the result takes b, c and d, and self keeps a.
    held removed{val_new_array(count - start)};
    const std::span<const value_word> tail = val_elements(self).subspan(start);
    std::memcpy(area_ptr<value_word>(as_array(removed).elements), tail.data(),
                tail.size() * sizeof(value_word));
    as_array(removed).count = static_cast<std::uint32_t>(tail.size());
    as_array(self).count = static_cast<std::uint32_t>(start);
    return removed.hand_back();
  }
  const std::int32_t wanted = integer_argument(arguments[1], error::delete_count_not_integer);
  // The count is made unsigned only once it is known to be positive, and start is at most count,
  // so the subtraction cannot wrap. With five elements and start 3, a wanted count of 9 deletes 2.
  const std::size_t deleted =
      wanted <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(wanted), count - start);
  const word_span inserted = arguments.subspan(2);
  // Deleting nothing is refused only when there is nothing to insert either: splice(1, 0) raises,
  // splice(1, 0, x) inserts.
  if (arguments.size() == 2 && deleted == 0) raise_eval_error(error::splice_changes_nothing);

  val_array_reserve(self, count - deleted + inserted.size());
  val_array_record& record = as_array(self);
  value_word* elements = area_ptr<value_word>(record.elements);
  // The deleted words are saved because the move and the insertions may overwrite their slots, and
  // their references must still be dropped afterwards.
  const std::vector<value_word> removed{elements + start, elements + start + deleted};
  // For [a, b, c, d, e] and splice(1, 2, x), the two words d and e move from 3 to 2, x goes into
  // 1, and the count becomes 5 - 2 + 1 = 4.
  std::memmove(elements + start + inserted.size(), elements + start + deleted,
               (count - start - deleted) * sizeof(value_word));
  for (std::size_t index = 0; index < inserted.size(); ++index) {
    elements[start + index] = val_retain(inserted[index]);
  }
  record.count = static_cast<std::uint32_t>(count - deleted + inserted.size());
  // The releases come last, when the inserted values have been retained and the Array is whole
  // again. A value both deleted and inserted thus never loses its last reference in between.
  for (const value_word value : removed) val_release(value);
  return atom_undefined;
}

value_word js_array_includes(value_word self, word_span arguments) {
  const std::size_t count = as_array(self).count;
  // An empty Array answers before the second argument is read, so its type is not checked in that
  // case.
  if (count == 0) return atom_false;
  const std::size_t from = clamped_argument(arguments, 1, 0, count);
  const auto matches = matcher_for(arguments[0]);
  if (!matches) return atom_false;
  const std::span<const value_word> elements = val_elements(self);
  return val_boolean(
      std::any_of(elements.begin() + static_cast<std::ptrdiff_t>(from), elements.end(),
                  [&](value_word element) { return (*matches)(arguments[0], element); }));
}

value_word js_array_fill(value_word self, word_span arguments) {
  const std::size_t count = as_array(self).count;
  const std::size_t start = clamped_argument(arguments, 1, 0, count);
  const std::size_t end = clamped_argument(arguments, 2, count, count);
  const std::span<value_word> elements = val_elements(self);
  // The value goes into the slots as it is, so a container is shared by all of them. With five
  // elements, fill(x, -3, 4) sets positions 2 and 3; a start at or past the end changes nothing.
  for (std::size_t index = start; index < end; ++index) val_replace(elements[index], arguments[0]);
  return self;
}

value_word js_array_copy_within(value_word self, word_span arguments) {
  const std::size_t count = as_array(self).count;
  const std::size_t target = clamped_argument(arguments, 0, 0, count);
  const std::size_t start = clamped_argument(arguments, 1, 0, count);
  const std::size_t end = clamped_argument(arguments, 2, count, count);
  if (end <= start) return self;
  const std::span<const value_word> range = val_elements(self).subspan(start, end - start);
  // The range is saved first because the target may overlap it: [1, 2, 3, 4, 5].copyWithin(1, 0,
  // 3) has to give [1, 1, 2, 3, 5], and reading the live slots would repeat the 1. Holding the
  // values keeps them alive when their own slots are replaced.
  const std::vector<held> saved{range.begin(), range.end()};
  // The loop also stops at the count, so the Array never grows: a target of 4 in five elements
  // takes one value, however many were saved.
  for (std::size_t index = target, next = 0; index < as_array(self).count && next < saved.size();
       ++index, ++next) {
    const held copy{copy_for_container(saved[next])};
    val_replace(val_elements(self)[index], copy);
  }
  return self;
}

// ---- Keyed arrays.

value_word js_array_keys_keyed(value_word self, word_span) { return js_keyed_array_keys_of(self); }

value_word js_array_pop_keyed(value_word self, word_span) {
  const std::size_t count = val_pair_count(self);
  if (count == 0) return atom_undefined;
  // The value is held before the truncation drops the pair, which may have had the only reference
  // to it.
  held value{val_pairs(self)[count - 1].value};
  val_pairs_truncate(self, count - 1);
  return value.hand_back();
}

value_word js_array_shift_keyed(value_word self, word_span) {
  if (val_pair_count(self) == 0) return atom_undefined;
  // The pair is copied, not referred to, since its key is still needed while the removal changes
  // the pairs.
  const val_pair first = val_pairs(self)[0];
  held value{first.value};
  val_pair_remove(self, first.key);  // The first pair of a key is the one found.
  return value.hand_back();
}

void refuse_index_beyond(std::uint64_t index) {
  if (index > static_cast<std::uint64_t>(limit::highest_index)) raise_eval_error(error::bad_index);
}

value_word js_array_push_keyed(value_word self, word_span arguments) {
  const std::uint32_t next = val_keyed_next_index(self);
  // The last index to be given out is checked before the first append, so a refused push leaves
  // the array as it was. With a next index of 5 and three arguments that is 7. The sum is made in
  // 64 bits so that it cannot wrap, and push has at least one argument, so subtracting 1 is sound.
  refuse_index_beyond(std::uint64_t{next} + arguments.size() - 1);
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    val_pair_append(self, index_key(next + static_cast<std::uint32_t>(index)), arguments[index]);
  }
  return val_new_integer(static_cast<std::int32_t>(val_pair_count(self)));
}

// The new pairs take the first indexes, and every numbered pair moves up by as many.
value_word js_array_unshift_keyed(value_word self, word_span arguments) {
  const auto added = static_cast<std::uint32_t>(arguments.size());
  const std::uint32_t next = val_keyed_next_index(self);
  // Next - 1 stands for the highest index in use, which is about to move up: with a next index of
  // 3 and two new values, index 2 becomes 4. The check has to come before the pairs change.
  if (next > 0) refuse_index_beyond(std::uint64_t{next} - 1 + added);
  // Key 0 is only a placeholder here; the loop below gives each new pair its real index.
  for (const value_word argument : arguments) val_pair_append(self, index_key(0), argument);
  const std::span<val_pair> pairs = val_pairs(self);
  // Appending and then rotating brings the new pairs to the front with both groups in their order:
  // p0, p1, n0, n1 becomes n0, n1, p0, p1.
  std::rotate(pairs.begin(), pairs.end() - added, pairs.end());
  for (std::uint32_t index = 0; index < pairs.size(); ++index) {
    if (index < added) {
      pairs[index].key = index_key(index);
    } else if (val_is<tag_index_key>(pairs[index].key)) {
      // Adding to the key word raises the index in it and leaves the tag alone, because the check
      // above keeps the sum within the highest index. Name keys are left as they are.
      pairs[index].key += added;
    }
  }
  // Keys and places were changed directly through the span, so the array has to be told before a
  // key is looked up again.
  val_pairs_rearranged(self);
  return val_new_integer(static_cast<std::int32_t>(pairs.size()));
}

value_word js_array_to_string_keyed(value_word self, word_span) {
  std::string text = "[";
  for (const val_pair& pair : val_pairs(self)) {
    // Every pair writes at least its colon, so a length above 1 means that one came before. An
    // index key 0 and a name a, with values 1 and 2, give [0:1,a:2].
    if (text.size() > 1) text += ',';
    if (val_is<tag_index_key>(pair.key)) {
      text += std::to_string(val_payload(pair.key));
    } else {
      text += name_text(pair.key);
    }
    text += ':';
    val_append_text(text, pair.value, quote_mode::plain);
  }
  text += ']';
  return val_new_string(text);
}

// Having a row for such a method lets its name be found and refused as not meant for keyed arrays,
// rather than reported as unknown.
[[noreturn]] value_word js_array_not_keyed(value_word, word_span) {
  raise_eval_error(error::not_for_keyed_array);
}

}  // namespace

value_word js_array_sort(value_word self, word_span arguments);

value_word js_array_keys_of(value_word array) {
  const std::size_t count = as_array(array).count;
  held keys{val_new_array(count)};
  for (std::size_t index = 0; index < count; ++index) {
    val_array_push(keys, val_new_integer(static_cast<std::int32_t>(index)));
  }
  return keys.hand_back();
}

value_word js_keyed_array_keys_of(value_word keyed_array) {
  held keys{val_new_array(val_pair_count(keyed_array))};
  for (const val_pair& pair : val_pairs(keyed_array)) {
    // An index key is turned into an Integer, while a name key already is a value and goes into
    // the list unchanged.
    const bool is_index = val_is<tag_index_key>(pair.key);
    val_array_push(keys, is_index
                             ? val_new_integer(static_cast<std::int32_t>(val_payload(pair.key)))
                             : pair.key);
  }
  return keys.hand_back();
}

namespace {

// clang-format off
constexpr method_row array_rows[] = {
    {"concat",      at_least(1),   js_array_concat_core},
    {"keys",        exactly(0),    js_array_keys},
    {"reverse",     exactly(0),    js_array_reverse},
    {"indexOf",     between(1, 2), js_array_index_of_core},
    {"lastIndexOf", between(1, 2), js_array_last_index_of_core},
    {"join",        between(0, 1), js_array_join_core},
    {"pop",         exactly(0),    js_array_pop},
    {"push",        at_least(1),   js_array_push},
    {"slice",       between(0, 2), js_array_slice},
    {"toString",    exactly(0),    js_array_to_string},
    {"shift",       exactly(0),    js_array_shift},
    {"unshift",     at_least(1),   js_array_unshift},
    {"copyWithin",  between(1, 3), js_array_copy_within},
    {"fill",        between(1, 3), js_array_fill},
    {"includes",    between(1, 2), js_array_includes},
    {"sort",        between(0, 1), js_array_sort},
    {"splice",      at_least(1),   js_array_splice},
};

// The argument counts are part of what the bodies rely on, here and in the rows for Arrays:
// indexOf reads arguments[0] without looking at the size, because its row asks for at least one.
// Lowering a minimum needs a check in the body.
constexpr method_row keyed_array_rows[] = {
    {"concat",      at_least(1),   js_array_concat_core},
    {"keys",        exactly(0),    js_array_keys_keyed},
    {"reverse",     exactly(0),    js_array_not_keyed},
    {"indexOf",     between(1, 2), js_array_index_of_core},
    {"lastIndexOf", between(1, 2), js_array_last_index_of_core},
    {"join",        between(0, 1), js_array_join_core},
    {"pop",         exactly(0),    js_array_pop_keyed},
    {"push",        at_least(1),   js_array_push_keyed},
    {"slice",       between(0, 2), js_array_not_keyed},
    {"toString",    exactly(0),    js_array_to_string_keyed},
    {"shift",       exactly(0),    js_array_shift_keyed},
    {"unshift",     at_least(1),   js_array_unshift_keyed},
    {"copyWithin",  between(1, 3), js_array_not_keyed},
    {"fill",        between(1, 3), js_array_not_keyed},
    {"includes",    between(1, 2), js_array_not_keyed},
    {"sort",        between(0, 1), js_array_not_keyed},
    {"splice",      at_least(1),   js_array_not_keyed},
};
// clang-format on

}  // namespace

constexpr method_table array_method_table{array_rows, 12, error::no_such_array_method,
                                          error::array_too_few, error::array_too_many};
constexpr method_table keyed_array_method_table{
    keyed_array_rows, 12, error::no_such_keyed_array_method, error::keyed_array_too_few,
    error::keyed_array_too_many};

}  // namespace morv
