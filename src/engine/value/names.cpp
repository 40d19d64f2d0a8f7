#include "engine/value/names.h"

#include <cstring>
#include <memory>

#include "engine/error/raise.h"
#include "engine/limits.h"
#include "platform/entropy.h"

namespace morv {
namespace {

struct name_entry {
  const char* text;
  std::uint32_t length;
  std::uint32_t hash;
};

// Texts are packed into chunks that never move.
class name_pool {
 public:
  const char* keep(std::string_view text) {
    if (text.size() >= room_) {
      const std::size_t size = std::max(text.size() + 1, chunk_bytes);
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      next_ = chunks_.back().get();
      room_ = size;
    }
    char* kept = next_;
    kept[text.copy(kept, text.size())] = '\0';
    next_ += text.size() + 1;
    room_ -= text.size() + 1;
    return kept;
  }

 private:
  static constexpr std::size_t chunk_bytes = 2048;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* next_ = nullptr;
  std::size_t room_ = 0;
};

struct {
  std::vector<name_entry> entries;
  std::vector<value_word> index;  // Open addressing, at most half full; no_value marks a gap.
  name_pool pool;
  std::uint64_t seed;
} constinit name_table{};

template <class Number>
std::uint64_t load(const char* bytes) {
  Number number;
  std::memcpy(&number, bytes, sizeof number);
  return number;
}

std::uint64_t mix(std::uint64_t state, std::uint64_t bytes) {
  const auto product = static_cast<__uint128_t>(state ^ bytes) * 0x9E3779B97F4A7C15;
  return static_cast<std::uint64_t>(product ^ product >> 64);
}

// Seeded per process, because the names of a request come from strangers.
std::uint32_t strong_hash(std::string_view name) {
  std::uint64_t state = name_table.seed + name.size();
  for (; name.size() > 8; name.remove_prefix(8)) {
    state = mix(state, load<std::uint64_t>(name.data()));
  }
  const char* rest = name.data();
  const std::size_t size = name.size();
  std::uint64_t tail = 0;
  if (size >= 4) {
    tail = load<std::uint32_t>(rest) << 32 | load<std::uint32_t>(rest + size - 4);
  } else if (size > 0) {
    tail = load<std::uint8_t>(rest) << 24 | load<std::uint8_t>(rest + size / 2) << 16 |
           load<std::uint8_t>(rest + size - 1) << 8;
  }
  return static_cast<std::uint32_t>(mix(mix(state, tail), 0));
}

// The place in the index that holds the name's atom, or the gap where it belongs.
value_word& index_place(std::string_view name, std::uint32_t hash) {
  const std::size_t mask = name_table.index.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    value_word& place = name_table.index[at];
    if (place == no_value) return place;
    if (name_table.entries[place].hash == hash && name_text(place) == name) return place;
  }
}

// Makes all the room at once, so that adding a name cannot fail half way.
void grow_to(std::size_t capacity) {
  name_table.entries.reserve(capacity);
  global_table.reserve(capacity);
  name_table.index = std::vector<value_word>(2 * capacity, no_value);
  for (value_word name = 0; name < name_table.entries.size(); ++name) {
    index_place(name_text(name), name_table.entries[name].hash) = name;
  }
}

[[gnu::noinline]] value_word add_name(std::string_view name, std::uint32_t hash) {
  const auto count = static_cast<value_word>(name_table.entries.size());
  if (count == limit::names) raise_eval_error(error::out_of_memory);
  if (2 * count == name_table.index.size()) grow_to(2 * count);
  const auto length = static_cast<std::uint32_t>(name.size());
  name_table.entries.push_back({name_table.pool.keep(name), length, hash});
  global_table.emplace_back();
  return index_place(name, hash) = count;
}

}  // namespace

void name_table_init() {
  name_table = {};
  name_table.seed = entropy_process_seed();
  global_table.clear();
  grow_to(128);
  for (const std::string_view name : predefined_atoms) name_intern(name);
}

value_word name_intern(std::string_view name) {
  const std::uint32_t hash = strong_hash(name);
  const value_word found = index_place(name, hash);
  return found != no_value ? found : add_name(name, hash);
}

value_word name_find(std::string_view name) { return index_place(name, strong_hash(name)); }

std::string_view name_text(value_word name) {
  const name_entry& entry = name_table.entries[name];
  return {entry.text, entry.length};
}

}  // namespace morv
