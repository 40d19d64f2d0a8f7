#include "engine/value/census.h"

#include "engine/value/children.h"

namespace morv {
namespace {

struct census_entry {
  bool is_live = false;
  bool is_kept = false;  // Reachable from a permanent record.
  std::uint16_t held_by_records = 0;
};

// Storage handed to a module image and never used holds zero bytes: no record has the tag 0.
bool is_record_header(record_header header) {
  const unsigned tag = header & 0x0F;
  return tag != tag_atom && !val_is_slot_value(val_word(static_cast<value_tag>(tag), 0)) &&
         tag != tag_index_key && tag != 4;
}

bool is_record(value_word word) {
  return !val_is_immediate(word) && !val_is_slot_value(word) && val_payload(word) < records_touched;
}

// The word of a live record, its tag read from the header.
value_word record_word(std::uint32_t index) {
  return val_word(static_cast<value_tag>(record_area[index].header & 0x0F), index);
}

}  // namespace

std::vector<value_word> val_census_leaks() {
  std::vector<census_entry> entries(records_touched);
  // Free records are poisoned: they are told apart before any header is read.
  for (census_entry& entry : entries) entry.is_live = true;
  free_records.for_each(record_cell, [&](std::uint32_t index) { entries[index].is_live = false; });
  for (std::uint32_t index = 0; index < records_touched; ++index) {
    entries[index].is_live = entries[index].is_live && is_record_header(record_area[index].header);
  }

  std::vector<value_word> kept;
  for (std::uint32_t index = 0; index < records_touched; ++index) {
    if (!entries[index].is_live) continue;
    const value_word word = record_word(index);
    val_for_each_child(word, [&](value_word child) {
      if (is_record(child) && entries[val_payload(child)].is_live) {
        ++entries[val_payload(child)].held_by_records;
      }
    });
    if (record_area[index].header >= permanent_count) kept.push_back(word);
  }
  // What a permanent record holds stays with it; the walk needs no recursion.
  while (!kept.empty()) {
    const value_word word = kept.back();
    kept.pop_back();
    if (std::exchange(entries[val_payload(word)].is_kept, true)) continue;
    val_for_each_child(word, [&](value_word child) {
      if (is_record(child) && entries[val_payload(child)].is_live) kept.push_back(child);
    });
  }

  std::vector<value_word> leaks;
  for (std::uint32_t index = 0; index < records_touched; ++index) {
    const census_entry& entry = entries[index];
    if (!entry.is_live || entry.is_kept) continue;
    const unsigned count = record_area[index].header >> 4;
    if (count != entry.held_by_records || count == 0) leaks.push_back(record_word(index));
  }
  return leaks;
}

}  // namespace morv
