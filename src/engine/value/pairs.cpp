/*
 * Stores Hashes and keyed arrays as one run of pairs in insertion order, with one template serving
 * both record layouts. The public functions choose the layout and pass the work to a pair_table, a
 * thin view whose state is all in the record and its storage. With room for up to 16 pairs a
 * search walks them; beyond that it goes through a hash index of positions, so whatever shifts
 * pairs must drop that index. Growing closes the holes first and asks for storage afterwards.
 */
#include "engine/value/pairs.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "engine/value/visiting.h"

namespace morv {
namespace {

// A table with room for more pairs than this keeps a side index behind them, in the same storage.
// The index is built at the first search. A pair removed from such a table leaves a hole, and the
// holes are closed when somebody needs the positions.
constexpr std::size_t linear_capacity = 16;

// Shares the notes byte with being_visited, so the two bits must differ.
constexpr record_notes index_is_current = 1;
static_assert((index_is_current & being_visited) == 0);

// The key is no_value, which find_by_index refuses to look for, so a hole is never taken for a
// hit.
constexpr val_pair hole{no_value, atom_undefined};

struct side_index {
  std::uint32_t next_index;
  std::uint32_t places_used;

  // Open addressing, at most half full. A place holds a pair's position plus one, or 0.
  std::uint32_t* places() { return reinterpret_cast<std::uint32_t*>(this + 1); }
};

// A power of two, so that probing can wrap with a mask. Room for 17 pairs gives 2 * 32 = 64
// places.
constexpr std::size_t place_count(std::size_t capacity) { return 2 * std::bit_ceil(capacity); }

constexpr std::size_t storage_bytes(std::size_t capacity) {
  if (capacity <= linear_capacity) return capacity * sizeof(val_pair);
  return capacity * sizeof(val_pair) + sizeof(side_index) +
         place_count(capacity) * sizeof(std::uint32_t);
}

// Scales the 32-bit product to 0 .. places - 1, which amounts to taking its high bits: the top six
// for 64 places.
constexpr std::size_t first_place(value_word key, std::size_t places) {
  return (std::uint64_t{key * 0x9E3779B1U} * places) >> 32;
}

constexpr std::uint32_t index_after(value_word key) {
  return val_is<tag_index_key>(key) ? val_payload(key) + 1 : 0;
}

// The two kinds of record differ in the widths and the order of their fields, and in nothing else.
template <class Record>
class pair_table {
 public:
  static constexpr bool is_hash = std::is_same_v<Record, val_hash_record>;
  static constexpr std::size_t most_pairs = is_hash ? limit::hash_entries : limit::array_elements;

  explicit pair_table(value_word word) : record_{val_record<Record>(word)} {}

  static value_word create(std::size_t capacity) {
    if (capacity > most_pairs) refuse_size();
    // Asked before the storage is allocated: if val_new_record failed afterwards, nothing would
    // own that storage.
    val_require_record();
    const area_address storage = area_alloc(storage_bytes(capacity));
    const value_word word = val_new_record(is_hash ? tag_hash : tag_keyed_array);
    pair_table{word}.adopt(storage, capacity);
    return word;
  }

  std::size_t size() const { return record_.count - record_.holes; }

  std::span<val_pair> closed_up() {
    if (record_.holes != 0) {
      const std::span<val_pair> pairs = raw();
      const auto is_hole = [](const val_pair& pair) { return pair.key == hole.key; };
      // Keeps the remaining pairs in order but changes their positions, so the index has to go.
      record_.count = std::remove_if(pairs.begin(), pairs.end(), is_hole) - pairs.begin();
      record_.holes = 0;
      drop_index();
    }
    return raw();
  }

  val_pair* find(value_word key) {
    if (has_index()) return find_by_index(key);
    for (val_pair& pair : raw()) {
      if (pair.key == key) return &pair;
    }
    return nullptr;
  }

  void append(value_word key, value_word value) {
    // Holds the value while make_room may raise, so that a temporary is dropped then and not
    // leaked.
    held kept{value};
    if (record_.count == record_.capacity) make_room();
    raw().data()[record_.count] = {key, kept.take()};
    if ((record_.notes & index_is_current) != 0) enter(record_.count);
    ++record_.count;
  }

  bool remove(value_word key) {
    val_pair* pair = find(key);
    if (pair == nullptr) return false;
    // The place in the index still points here, so probe chains that run across it stay whole.
    const value_word value = std::exchange(*pair, hole).value;
    // A table without an index closes up at once, as its searches walk the pairs directly. The
    // other limit keeps the 16-bit hole count from wrapping to 0.
    if (++record_.holes == UINT16_MAX || !has_index()) closed_up();
    val_release(value);
    return true;
  }

  // The index may go on pointing past the last pair, where a search finds only holes.
  void truncate(std::size_t count) {
    const std::span<val_pair> removed = closed_up().subspan(count);
    record_.count = count;
    // The highest index key may be among the removed pairs, so next_index() has to count again.
    if ((record_.notes & index_is_current) != 0) index().next_index = unknown_index;
    for (val_pair& pair : removed) val_release(std::exchange(pair, hole).value);
  }

  std::uint32_t next_index() {
    if (has_index() && current_index().next_index != unknown_index) return index().next_index;
    std::uint32_t next = 0;
    for (const val_pair& pair : raw()) next = std::max(next, index_after(pair.key));
    if (has_index()) index().next_index = next;
    return next;
  }

  void drop_index() { record_.notes &= ~index_is_current; }

 private:
  // As the largest 32-bit number it survives the maximum that enter() takes, so an append after a
  // truncate does not hide that a recount is due.
  static constexpr std::uint32_t unknown_index = UINT32_MAX;

  [[noreturn]] static void refuse_size() {
    raise_eval_error(is_hash ? error::hash_full : error::out_of_memory);
  }

  std::span<val_pair> raw() const { return {area_ptr<val_pair>(record_.pairs), record_.count}; }
  bool has_index() const { return record_.capacity > linear_capacity; }
  side_index& index() { return *reinterpret_cast<side_index*>(raw().data() + record_.capacity); }

  void adopt(area_address storage, std::size_t capacity) {
    const std::size_t fitting = area_capacity(storage) / sizeof(val_pair);
    record_.pairs = storage;
    // A small table takes over the slack of its block, up to 16 pairs: if 3 were asked for and 4
    // fit, the capacity is 4. A larger request stands as it is, because the index begins where
    // that capacity ends.
    record_.capacity = std::max(capacity, std::min(fitting, linear_capacity));
    drop_index();
  }

  [[gnu::noinline]] void make_room() {
    const std::size_t count = closed_up().size();
    if (count == most_pairs) refuse_size();
    // Half as much again plus one, rounded up to a power of two: 16 pairs give 25 and so 32. If
    // closing up a table of 32 leaves 20 pairs, the result is 32 again and the freed room is
    // enough.
    const std::size_t capacity = std::min(std::bit_ceil(count + count / 2 + 1), most_pairs);
    if (capacity <= record_.capacity) return;
    adopt(area_resize(record_.pairs, count * sizeof(val_pair), storage_bytes(capacity)), capacity);
  }

  void enter(std::size_t position) {
    side_index& side = index();
    const std::size_t places = place_count(record_.capacity);
    // Stale places add up when pairs come and go at the end.
    if (++side.places_used > places / 2) return drop_index();
    const value_word key = raw().data()[position].key;
    std::size_t at = first_place(key, places);
    while (side.places()[at] != 0) at = (at + 1) & (places - 1);
    side.places()[at] = static_cast<std::uint32_t>(position + 1);
    side.next_index = std::max(side.next_index, index_after(key));
  }

  side_index& current_index() {
    if ((record_.notes & index_is_current) == 0) [[unlikely]] {
      closed_up();
      index() = {};
      std::fill_n(index().places(), place_count(record_.capacity), 0);
      // At most `capacity` pairs are entered, no more than half the places, so enter() cannot give
      // up during the rebuild.
      for (std::size_t position = 0; position < record_.count; ++position) enter(position);
      record_.notes |= index_is_current;
    }
    return index();
  }

  [[gnu::noinline]] val_pair* find_by_index(value_word key) {
    // Holes carry this key, and a place may still lead to one.
    if (key == no_value) return nullptr;
    const std::uint32_t* places = current_index().places();
    const std::size_t count = place_count(record_.capacity);
    val_pair* pairs = raw().data();
    // At least half the places are 0, so the walk ends even for a missing key.
    for (std::size_t at = first_place(key, count); places[at] != 0; at = (at + 1) & (count - 1)) {
      if (pairs[places[at] - 1].key == key) return &pairs[places[at] - 1];
    }
    return nullptr;
  }

  Record& record_;
};

template <class Action>
auto with_table(value_word table, Action action) {
  if (val_is<tag_hash>(table)) return action(pair_table<val_hash_record>{table});
  return action(pair_table<val_keyed_array_record>{table});
}

}  // namespace

value_word val_new_hash(std::size_t capacity) {
  return pair_table<val_hash_record>::create(capacity);
}

value_word val_new_keyed_array(std::size_t capacity) {
  return pair_table<val_keyed_array_record>::create(capacity);
}

value_word val_new_hash_from_pairs(std::span<const val_pair> pairs) {
  const value_word hash = val_new_hash(pairs.size());
  // The room was reserved above, so no append has to grow the table and raise halfway.
  for (const val_pair& pair : pairs) val_pair_append(hash, pair.key, pair.value);
  return hash;
}

value_word val_new_keyed_array_from(value_word array) {
  const value_word table = val_new_keyed_array(as_array(array).count + 1);
  std::uint32_t index = 0;
  for (const value_word element : val_elements(array)) {
    val_pair_append(table, index_key(index++), element);
  }
  return table;
}

std::size_t val_pair_count(value_word table) {
  return with_table(table, [](auto pairs) { return pairs.size(); });
}

std::span<val_pair> val_pairs(value_word table) {
  return with_table(table, [](auto pairs) { return pairs.closed_up(); });
}

value_word* val_pair_find(value_word table, value_word key) {
  val_pair* pair = with_table(table, [key](auto pairs) { return pairs.find(key); });
  return pair != nullptr ? &pair->value : nullptr;
}

void val_pair_append(value_word table, value_word key, value_word value) {
  with_table(table, [=](auto pairs) { pairs.append(key, value); });
}

void val_pair_set(value_word table, value_word key, value_word value) {
  // Replacing in place keeps the pair's position in the order.
  if (value_word* place = val_pair_find(table, key)) return val_replace(*place, value);
  val_pair_append(table, key, value);
}

bool val_pair_remove(value_word table, value_word key) {
  return with_table(table, [key](auto pairs) { return pairs.remove(key); });
}

void val_pairs_truncate(value_word table, std::size_t count) {
  with_table(table, [count](auto pairs) { pairs.truncate(count); });
}

void val_pairs_rearranged(value_word table) {
  with_table(table, [](auto pairs) { pairs.drop_index(); });
}

std::uint32_t val_keyed_next_index(value_word table) {
  // Does not look at the tag: a Hash would be read here with the wrong field layout.
  return pair_table<val_keyed_array_record>{table}.next_index();
}

value_word val_new_key_value(value_word key) {
  if (val_is<tag_index_key>(key)) return val_new_integer(static_cast<int>(val_payload(key)));
  return val_new_name_string(key);
}

}  // namespace morv
