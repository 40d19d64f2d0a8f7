// Hashes and keyed arrays: tables of pairs in the order they were added. A key may occur twice,
// and then the earlier pair is the one that is found. Finding, adding and removing take constant
// time. A pointer into a table lasts until the next call that is given that table, or script code.
#pragma once

#include "engine/value/counting.h"

namespace morv {

// Empty tables with room for at least this many pairs. A Hash of more than 65535 raises 1435.
value_word val_new_hash(std::size_t capacity = 0);
value_word val_new_keyed_array(std::size_t capacity = 0);

// A Hash of these pairs, whose values it retains.
value_word val_new_hash_from_pairs(std::span<const val_pair> pairs);

// A keyed array of an Array's elements under their indexes.
value_word val_new_keyed_array_from(value_word array);

std::size_t val_pair_count(value_word table);

// The values may be replaced through the span, the keys may not.
std::span<val_pair> val_pairs(value_word table);

// Null when the key is missing.
value_word* val_pair_find(value_word table, value_word key);

// Adds a pair without looking for its key. Retains the value; on failure drops a temporary.
void val_pair_append(value_word table, value_word key, value_word value);

// Replaces the key's value, or adds the pair.
void val_pair_set(value_word table, value_word key, value_word value);

// Releases the pair's value and keeps the others in order. False when the key is missing.
bool val_pair_remove(value_word table, value_word key);

// Removes the pairs from this position on and releases their values.
void val_pairs_truncate(value_word table, std::size_t count);

// To be called after the keys or the order of the pairs were changed through val_pairs after all.
void val_pairs_rearranged(value_word table);

// One more than the highest index_key of a keyed array, or 0 when it has none.
std::uint32_t val_keyed_next_index(value_word table);

// A key as scripts see it: an index_key as a new Integer, an atom as a new String.
value_word val_new_key_value(value_word key);

}  // namespace morv
