/*
 * Creates Strings, appends to them in place and finds characters in text that is stored as UTF-8
 * bytes. The record's notes keep what was learned about a text: its atom, that it is ASCII, or
 * that it was walked. For texts with multi-byte characters, four recent walks remember the byte
 * offset of every 16th character, so repeated indexing need not start at the front. An append
 * corrects both the notes and the walk.
 */
#include "engine/value/strings.h"

#include <algorithm>

#include "engine/text/utf8.h"
#include "engine/value/names.h"

namespace morv {
namespace {

enum : record_notes {
  has_name = 1,    // The record's `name` is the atom of the text.
  is_ascii = 2,    // Every byte is 00-7F, so characters are bytes.
  was_walked = 4,  // A walk of this word is a walk of this text, not of a record's former life.
};

// The NUL, and a little room to append in.
constexpr std::size_t spare_bytes = 12;

// The landmarks of a String with multi-byte characters.
struct string_walk {
  static constexpr std::size_t stride = 16;
  value_word string;
  std::size_t char_count;
  std::size_t end;                     // The offset after the last character.
  std::vector<std::uint32_t> offsets;  // Of every stride-th character.
};

// Shared by all Strings and replaced in turn. A walk is tied to its String by the word, which a
// later String may get again, so was_walked must be checked as well.
constinit std::array<string_walk, 4> recent_walks{};
constinit std::size_t next_walk = 0;

bool all_ascii(std::string_view text) {
  unsigned char others = 0;
  for (const char byte : text) others |= static_cast<signed char>(byte) < 0 ? 1 : 0;
  return others == 0;
}

// Takes up the walk at walk.end and records a landmark before every 16th character: forty
// characters leave them at 0, 16 and 32.
void walk_on(string_walk& walk, std::string_view text) {
  for (; walk.end < text.size(); ++walk.char_count) {
    if (walk.char_count % string_walk::stride == 0) {
      walk.offsets.push_back(static_cast<std::uint32_t>(walk.end));
    }
    walk.end = text_utf8_next(text, walk.end);
  }
}

string_walk* find_walk(value_word string) {
  const auto found = std::ranges::find(recent_walks, string, &string_walk::string);
  return found != recent_walks.end() ? &*found : nullptr;
}

// Null for ASCII.
const string_walk* walk_of(value_word string) {
  record_notes& notes = as_string(string).notes;
  if ((notes & is_ascii) != 0) return nullptr;
  const std::string_view text = val_text(string);
  // A text that was walked has a multi-byte character, and appending cannot take it away, so the
  // test is skipped.
  if ((notes & was_walked) == 0 && all_ascii(text)) {
    notes |= is_ascii;
    return nullptr;
  }
  string_walk* walk = find_walk(string);
  // Either no walk is kept, or the one found belongs to an earlier String with the same word. That
  // one is reused in place, so a word has one entry at most.
  if (walk == nullptr || (notes & was_walked) == 0) {
    if (walk == nullptr) walk = &recent_walks[next_walk++ % recent_walks.size()];
    walk->string = string;
    walk->char_count = walk->end = 0;
    walk->offsets.clear();
    notes |= was_walked;
  }
  walk_on(*walk, text);
  return walk;
}

// The last character may have been cut short, so the walk goes on from its last landmark.
void step_back_to_landmark(string_walk& walk) {
  if (walk.offsets.empty()) return;
  walk.end = walk.offsets.back();
  // Popped because walk_on() adds it again. With 40 characters the walk returns to character 32:
  // two landmarks remain, and 2 * 16 = 32.
  walk.offsets.pop_back();
  walk.char_count = walk.offsets.size() * string_walk::stride;
}

value_word remember_name(value_word string, value_word name) {
  as_string(string).name = name;
  // A miss is not noted, since the text may be interned later.
  if (name != no_value) as_string(string).notes |= has_name;
  return name;
}

}  // namespace

value_word val_new_blank_string(std::size_t length, char*& bytes) {
  if (length > limit::string_bytes) raise_eval_error(error::out_of_memory);
  // A full record area must raise before the text is allocated, or that storage would be lost.
  val_require_record();
  const area_address text = area_alloc(length + spare_bytes);
  const value_word string = val_new_record(tag_string);
  as_string(string).text = text;
  as_string(string).length = static_cast<std::uint32_t>(length);
  bytes = area_ptr<char>(text);
  bytes[length] = '\0';
  return string;
}

value_word val_new_string(std::string_view text, std::string_view more) {
  char* bytes = nullptr;
  const value_word string = val_new_blank_string(text.size() + more.size(), bytes);
  std::ranges::copy(more, std::ranges::copy(text, bytes).out);
  return string;
}

value_word val_new_name_string(value_word name) {
  const value_word string = val_new_string(name_text(name));
  // The atom is known here, so a later val_string_intern() needs no lookup.
  remember_name(string, name);
  return string;
}

void val_string_append(value_word string, std::string_view text) {
  val_string_record& record = as_string(string);
  const std::size_t length = record.length + text.size();
  if (length > limit::string_bytes) raise_eval_error(error::out_of_memory);
  // Equal is already too much, because the NUL needs a byte behind the text.
  if (length >= area_capacity(record.text)) {
    // Half the length is added as slack, so a run of small appends seldom resizes: 100 bytes ask
    // for 162.
    record.text = area_resize(record.text, record.length, length + length / 2 + spare_bytes);
  }
  *std::ranges::copy(text, area_ptr<char>(record.text) + record.length).out = '\0';
  record.length = static_cast<std::uint32_t>(length);

  // The atom stands for the old text.
  record.notes &= ~has_name;
  if ((record.notes & is_ascii) != 0 && !all_ascii(text)) record.notes &= ~is_ascii;
  if ((record.notes & was_walked) != 0) {
    if (string_walk* walk = find_walk(string)) step_back_to_landmark(*walk);
  }
}

value_word val_string_intern(value_word string) {
  if ((as_string(string).notes & has_name) != 0) return as_string(string).name;
  return remember_name(string, name_intern(val_text(string)));
}

value_word val_string_find_name(value_word string) {
  if ((as_string(string).notes & has_name) != 0) return as_string(string).name;
  return remember_name(string, name_find(val_text(string)));
}

std::size_t val_string_char_count(value_word string) {
  const string_walk* walk = walk_of(string);
  return walk != nullptr ? walk->char_count : as_string(string).length;
}

std::size_t val_string_char_offset(value_word string, std::size_t index) {
  const string_walk* walk = walk_of(string);
  if (walk == nullptr) return std::min<std::size_t>(index, as_string(string).length);
  if (index >= walk->char_count) return walk->end;
  // Character 35 starts from landmark 35 / 16 = 2, which is character 32, and goes 3 further.
  const std::size_t landmark = walk->offsets[index / string_walk::stride];
  return landmark +
         text_utf8_advance(val_text(string).substr(landmark), index % string_walk::stride);
}

std::string_view val_string_char(value_word string, std::size_t index) {
  const std::string_view rest = val_text(string).substr(val_string_char_offset(string, index));
  // Past the end `rest` is empty, and so is the result.
  return rest.substr(0, rest.empty() ? 0 : text_utf8_next(rest, 0));
}

}  // namespace morv
