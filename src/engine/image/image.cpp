// Loading an image: its blocks are copied past the blocks in use, its names are merged, the words
// that point into it are relocated, and everything its statements reach is checked. Only then is
// the room claimed and are its globals and statements handed to the run.
#include "engine/image/image.h"

#include <cstring>
#include <vector>

#include "engine/image/check.h"
#include "engine/image/codes.h"
#include "engine/image/format.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/records.h"

namespace morv {
namespace {

// Far beyond what the record and load areas can take, and a bound on the unpack buffer.
constexpr std::uint32_t largest_image = 64 << 20;

constexpr std::uint32_t words_per_record_block = limit::records_per_block * 4;

// The last blocks that an image may end in.
constexpr std::uint32_t last_record_block = 4093;
constexpr std::uint32_t last_load_block = 1021;

// The section data, read from the front.
class section_reader {
 public:
  explicit section_reader(std::string_view bytes) : rest_{bytes} {}

  bool at_end() const { return rest_.size() < 4; }

  std::uint32_t number(std::string_view what) {
    std::uint32_t value;
    std::memcpy(&value, take(1, 4, what).data(), 4);
    return value;
  }

  std::string_view take(std::uint64_t count, std::uint64_t each, std::string_view what) {
    if (count > rest_.size() / each) image_refuse(what);
    const std::string_view taken = rest_.substr(0, count * each);
    rest_.remove_prefix(taken.size());
    return taken;
  }

 private:
  std::string_view rest_;
};

// Calls `each` with every 32-bit number of the bytes.
template <class Each>
void for_each_number(std::string_view bytes, Each each) {
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    std::uint32_t number;
    std::memcpy(&number, bytes.data() + at, 4);
    each(number);
  }
}

// Blocks << 16 | items of the last block: the number of items, and of blocks.
struct block_count {
  std::uint32_t items;
  std::uint32_t blocks;
};

block_count count_blocks(std::uint32_t count, std::uint32_t per_block, std::string_view what) {
  const std::uint32_t full = count >> 16;
  const std::uint32_t last = count & 0xFFFF;
  if (last > per_block) image_refuse(what);
  return {full * per_block + last, full + (last > 0 ? 1 : 0)};
}

class image_loader {
 public:
  explicit image_loader(unsigned module) : module_{module} {}
  image_loader(const image_loader&) = delete;
  image_loader& operator=(const image_loader&) = delete;

  // A refused image leaves the record and load areas as it found them.
  ~image_loader() {
    if (claimed_) return;
    std::memset(static_cast<void*>(&record_area[first_record_]), 0,
                std::size_t{records_} * sizeof(value_record));
    std::memset(&load_area[first_word_], 0, std::size_t{words_} * 4);
  }

  void read(section_reader& sections) {
    while (!sections.at_end()) {
      const std::uint32_t tag = sections.number("section");
      if (tag == image_end) break;
      const std::uint32_t count = sections.number("section count");
      read_section(sections, tag, count);
    }
  }

  void finish(statement_list& statements) {
    const image_extent extent{first_record_, records_, first_word_, words_,
                              static_cast<std::uint32_t>(global_table.size())};
    image_check_code(extent, statements_);
    record_area_claim(records_);
    load_area_claim(words_);
    claimed_ = true;
    for (const value_word name : globals_) global_declare(name);
    statements.reserve(statements.size() + statements_.size());
    for (const value_word statement : statements_) statements.emplace_back(statement);
  }

 private:
  void read_section(section_reader& sections, std::uint32_t tag, std::uint32_t count) {
    switch (tag) {
      case image_record_blocks: return read_records(sections, count);
      case image_load_blocks: return read_load_blocks(sections, count);
      case image_name_table: return read_names(sections, count);
      case image_global_names: return read_globals(sections, count);
      case image_atom_fixups_records: return fix_records(sections, count, fixup::atom);
      case image_record_fixups_records: return fix_records(sections, count, fixup::record);
      case image_load_fixups_records: return fix_records(sections, count, fixup::load);
      case image_atom_fixups_load: return fix_load(sections, count, fixup::atom);
      case image_record_fixups_load: return fix_load(sections, count, fixup::record);
      case image_load_fixups_load: return fix_load(sections, count, fixup::load);
      case image_statements: return read_statements(sections, count);
      default: sections.take(count, 4, "section length"); return;
    }
  }

  void read_records(section_reader& sections, std::uint32_t count) {
    if (has_records_) image_refuse("record blocks twice");
    has_records_ = true;
    const auto [records, blocks] = count_blocks(count, limit::records_per_block, "record blocks");
    const std::string_view bytes = sections.take(records, sizeof(value_record), "record blocks");
    first_record_ = record_floor() * limit::records_per_block;
    if (record_floor() + blocks > last_record_block + 1) {
      raise_eval_error(error::image_records_full);
    }
    records_ = records;
    value_record* placed = &record_area[first_record_];
    std::memcpy(static_cast<void*>(placed), bytes.data(), bytes.size());
    for (value_record& record : std::span{placed, records}) {
      const unsigned tag = record.header & 0xF;
      if (tag == tag_operation) {
        record.rest[0] = static_cast<std::uint8_t>((record.rest[0] & no_step_bit) | module_);
      } else if (tag == tag_function) {
        record.rest[0] = static_cast<std::uint8_t>(module_);
      }
    }
  }

  void read_load_blocks(section_reader& sections, std::uint32_t count) {
    if (has_load_) image_refuse("load blocks twice");
    has_load_ = true;
    const auto [words, blocks] = count_blocks(count, limit::words_per_load_block, "load blocks");
    const std::string_view bytes = sections.take(words, 4, "load blocks");
    for_each_number(sections.take(blocks, 4, "load block counts"), [](std::uint32_t used) {
      if (used > limit::words_per_load_block) image_refuse("load block count");
    });
    if (load_floor() + blocks > last_load_block + 1) raise_eval_error(error::load_area_full);
    first_word_ = load_floor() * limit::words_per_load_block;
    words_ = words;
    std::memcpy(&load_area[first_word_], bytes.data(), bytes.size());
  }

  void read_names(section_reader& sections, std::uint32_t count) {
    if (!translation_.empty()) image_refuse("names twice");
    if (count < predefined_count) image_refuse("predefined names");
    const std::string_view entries = sections.take(count, sizeof(image_name_entry), "names");
    sections.take(count, 8, "name index");
    const std::string_view pool = sections.take(sections.number("pool size"), 1, "name pool");
    translation_.reserve(count);
    for (std::uint32_t at = 0; at < count; ++at) {
      image_name_entry entry;
      std::memcpy(&entry, entries.data() + at * sizeof entry, sizeof entry);
      if (entry.offset >= pool.size()) image_refuse("name offset");
      const std::string_view rest = pool.substr(entry.offset);
      const std::size_t end = rest.find('\0');
      if (end == std::string_view::npos) image_refuse("name text");
      const std::string_view text = rest.substr(0, end);
      if (entry.length != (text.size() & 0xFF) || entry.key != image_name_key(text)) {
        image_refuse("name key");
      }
      if (at < predefined_count && text != predefined_atoms[at]) image_refuse("predefined names");
      translation_.push_back(name_intern(text));
      if (translation_.back() != at) atoms_move_ = true;
    }
  }

  value_word translate(value_word atom) const {
    if (!val_is<tag_atom>(atom) || atom >= translation_.size()) image_refuse("atom");
    return translation_[atom];
  }

  void read_globals(section_reader& sections, std::uint32_t count) {
    for_each_number(sections.take(count, 4, "globals"), [this](value_word atom) {
      globals_.push_back(translation_.empty() ? atom : translate(atom));
      if (!val_is<tag_atom>(globals_.back()) || globals_.back() >= global_table.size()) {
        image_refuse("global name");
      }
    });
  }

  enum class fixup { atom, record, load };

  void fix(value_word& word, fixup kind) const {
    if (kind == fixup::atom) {
      // Without a name table, or with one that matches the running names, atoms stay.
      if (atoms_move_) word = translate(word & 0xFFFFFFF);
    } else if (kind == fixup::record) {
      word += first_record_;
    } else {
      word += first_word_;
    }
  }

  void fix_records(section_reader& sections, std::uint32_t count, fixup kind) {
    if (!has_records_ || (kind == fixup::load && !has_load_))
      image_refuse("fixup before its blocks");
    auto* words = reinterpret_cast<value_word*>(&record_area[first_record_]);
    for_each_number(sections.take(count, 4, "fixups"), [&](std::uint32_t position) {
      const std::uint32_t word = position & 0xFFFF;
      const std::uint32_t at = (position >> 16) * words_per_record_block + word;
      if (word >= words_per_record_block || at >= records_ * 4) image_refuse("fixup position");
      fix(words[at], kind);
    });
  }

  void fix_load(section_reader& sections, std::uint32_t count, fixup kind) {
    if (!has_load_ || (kind == fixup::record && !has_records_))
      image_refuse("fixup before its blocks");
    for_each_number(sections.take(count, 4, "fixups"), [&](std::uint32_t position) {
      if (position >= words_) image_refuse("fixup position");
      fix(load_area[first_word_ + position], kind);
    });
  }

  // Words that point into the image are relocated like the fixups say, and names are translated.
  void read_statements(section_reader& sections, std::uint32_t count) {
    const std::string_view words = sections.take(count, 4, "statements");
    statements_.reserve(statements_.size() + count);
    for_each_number(words, [this](value_word word) {
      if (word >> 28 != 0) image_refuse("statement");
      if (val_is<tag_atom>(word) && !translation_.empty()) {
        word = translate(word);
      } else if (val_is<tag_regexp>(word)) {
        word += first_word_;
      } else if (!val_is_immediate(word) && !val_is_slot_value(word)) {
        word += first_record_;
      }
      statements_.push_back(word);
    });
  }

  unsigned module_;
  bool has_records_ = false;
  bool has_load_ = false;
  bool atoms_move_ = false;
  bool claimed_ = false;
  std::uint32_t first_record_ = 0;
  std::uint32_t records_ = 0;
  std::uint32_t first_word_ = 0;
  std::uint32_t words_ = 0;
  std::vector<value_word> translation_;
  std::vector<value_word> globals_;
  std::vector<value_word> statements_;
};

std::uint32_t header_number(std::string_view image, std::size_t at) {
  std::int32_t value;
  std::memcpy(&value, image.data() + at, 4);
  return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

void area_image_load(std::string_view image, unsigned module, statement_list& statements) {
  if (image.size() < 8) image_refuse("header");
  const std::uint32_t raw = header_number(image, 0);
  const std::uint32_t stored = header_number(image, 4);
  if (raw == 0) return;
  if (stored > image.size() - 8 || raw > largest_image) image_refuse("lengths");
  const std::string_view body = image.substr(8, stored);
  const std::string unpacked = raw != stored ? area_image_unpack(body, raw) : std::string{};
  section_reader sections{raw != stored ? std::string_view{unpacked} : body};
  image_loader loader{module};
  loader.read(sections);
  loader.finish(statements);
}

}  // namespace morv
