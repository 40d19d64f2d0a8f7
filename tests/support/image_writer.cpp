/*
 * Writes module images from parsed source and runs sources or images in child processes.
 * image_of_source() parses a module, image_builder walks all that its statements reach, and the
 * module's part of the record and load areas is copied out with references made relative to its
 * start. Fixup sections list the places of those references and of atoms, so that a loader can
 * rebase them. image_file() adds the sizes and packs the bytes on request. run_modules() takes
 * either form, which lets a test compare the results.
 */
#include "support/image_writer.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "engine/eval/eval.h"
#include "engine/eval/guard.h"
#include "engine/image/format.h"
#include "engine/image/image.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/regexp_slot.h"
#include "engine/value/text_form.h"
#include "platform/poison.h"

namespace morv::test {

// A module with every kind of statement, operator and literal.
const std::string every_kind_source = R"(
var total = 0;
var word = /w(o|i)rd/i;
var table = {a: 1, "b": [1, 2.5, "x"], c: {d: null}};
function add(a, b = 10) { return a + b; }
function Point(x, y) { this.x = x; this.y = y; }
function kinds() {
  let out = [];
  const limit = 3;
  var i = 0;
  while (i < limit) { i++; }
  do { i--; } while (i > 1);
  for (var j = 0, k = 5; j < 4; j++, k--) { if (j == 2) continue; if (j > 2) break; total += j; }
  for (const v of [1, 2, 3]) { total = total + v; }
  for (let key in table) { out[out.length] = key; }
  try { throw "boom"; } catch (e) { out[out.length] = e; } finally { total *= 2; }
  try { Error("bad", 77); } catch (e) { out[out.length] = e.message; }
  switch (total) { case 1: out[out.length] = "one"; break; default: out[out.length] = "other"; }
  var p = new Point(3, 4);
  out[out.length] = p.x * p.y;
  out[out.length] = typeof p;
  out[out.length] = p instanceof Point;
  out[out.length] = add(1) + add(1, 2);
  out[out.length] = (1, 2, 3);
  out[out.length] = total > 5 ? "big" : "small";
  out[out.length] = `t${total}t`;
  out[out.length] = eval("1 + 2");
  out[out.length] = encodeURIComponent("a b");
  out[out.length] = Integer(7.9) + Float(1);
  out[out.length] = Array(1, 2);
  out[out.length] = -5 % 3 + (7 & 3) + (8 | 1) + (6 ^ 3) + (~1) + (1 << 4) + (-16 >> 2) + 2 ** 3;
  out[out.length] = !0 && (0 || "yes");
  out[out.length] = 1 == "1" && 1 !== "1" && 2 >= 2 && 3 <= 4 && 1 != 2 && 1 === 1;
  var s = 10; s += 1; s -= 2; s *= 3; s /= 9; s %= 2; s |= 4; s &= 6; s ^= 1;
  out[out.length] = s;
  var n = 1; n++; ++n; n--; --n;
  out[out.length] = n;
  out[out.length] = table.b[2] + table["a"];
  out[out.length] = [1, [2, [3]]];
  out[out.length] = [word.test("WIRD"), "a1b22".replaceAll(/(\d+)/g, "<$1>")];
  return out;
}
function main() { return kinds(); }
)";

std::string le32(std::uint32_t number) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &number, 4);
  return bytes;
}

image_sections& image_sections::add(std::uint32_t tag, std::uint32_t count, std::string_view data) {
  data_ += le32(tag) + le32(count);
  data_ += data;
  return *this;
}

image_sections& image_sections::add(std::uint32_t tag, const std::vector<std::uint32_t>& numbers) {
  std::string data;
  for (const std::uint32_t number : numbers) data += le32(number);
  return add(tag, static_cast<std::uint32_t>(numbers.size()), data);
}

std::string image_sections::finish() const { return data_ + le32(image_end); }

namespace {

// The escapes, and two keys: one with its run in the header, one with the run after it.
constexpr std::uint8_t zeros_escape = 0xF1, two = 0xF2, three = 0xF3, four = 0xF4;
// Only a starting point: image_pack() moves down from here to a byte that the data lacks.
constexpr std::uint8_t run_key = 0xF6;
constexpr std::uint8_t stored_value = 0x0D, stored_run = 3;
// This key is followed by a run of 1 to 4, so 09 00 00 becomes F7 02.
constexpr std::uint8_t value_key = 0xF7, keyed_value = 0x09;

// A packed body of the data. The escapes and keys are chosen so that any data can be packed.
std::string image_pack(std::string_view data) {
  // A key whose run is stored cannot stand for itself, so it must be absent from the data.
  int stored_key = run_key;
  // Reaching 0x80 means that no byte was free, and the body then goes without this key. The
  // escapes are passed over even when the data lacks them, since they have meanings of their own.
  while (stored_key > 0x80 && (data.find(static_cast<char>(stored_key)) != std::string_view::npos ||
                               (stored_key >= zeros_escape && stored_key <= four))) {
    --stored_key;
  }
  const bool has_stored_key = stored_key > 0x80;
  std::string out = {static_cast<char>(zeros_escape), static_cast<char>(two),
                     static_cast<char>(three), static_cast<char>(four)};
  if (has_stored_key) {
    out += {1,
            2,
            static_cast<char>(stored_key),
            static_cast<char>(value_key),
            static_cast<char>(stored_value),
            static_cast<char>(keyed_value),
            static_cast<char>(stored_run)};
  } else {
    out += {0, 1, static_cast<char>(value_key), static_cast<char>(keyed_value)};
  }
  // The count must fit the one byte after the escape, so 300 zeros are packed as a run of 255 and
  // one of 45.
  const auto zeros_at = [&data](std::size_t at) {
    std::size_t count = 0;
    while (at + count < data.size() && data[at + count] == 0 && count < 255) ++count;
    return count;
  };
  for (std::size_t at = 0; at < data.size();) {
    const auto byte = static_cast<std::uint8_t>(data[at]);
    const std::size_t zeros_after = zeros_at(at + 1);
    if (byte == 0) {
      const std::size_t run = zeros_at(at);
      const std::uint8_t escape = run == 2 ? two : run == 3 ? three : four;
      // The escape followed by itself would read as the escape byte.
      const bool escape_follows =
          at + run < data.size() && data[at + run] == static_cast<char>(escape);
      if (run >= 5 || (run >= 2 && escape_follows)) {
        // Two zeros before 05 become F2 alone, but before a byte F2 they become F1 02.
        out += {static_cast<char>(zeros_escape), static_cast<char>(run)};
      } else if (run >= 2) {
        out += static_cast<char>(escape);
      } else {
        out += '\0';
      }
      at += run;
    } else if (has_stored_key && byte == stored_value && zeros_after >= stored_run) {
      out += static_cast<char>(stored_key);
      at += 1 + stored_run;
    } else if (byte == keyed_value && zeros_after >= 1) {
      // 09 and six zeros become F7 04, and the two zeros left over are packed in the next round.
      const std::size_t run = std::min<std::size_t>(zeros_after, 4);
      out += {static_cast<char>(value_key), static_cast<char>(run)};
      at += 1 + run;
    } else if (byte == two || byte == three || byte == four) {
      out += {static_cast<char>(byte), static_cast<char>(byte)};
      ++at;
    } else if (byte == zeros_escape) {
      // A run is never 0, so F1 00 is free to mean the byte F1.
      out += {static_cast<char>(byte), '\0'};
      ++at;
    } else if (byte == value_key) {
      // Runs after this key are at most 4, so 254 cannot be one of them and marks the byte itself.
      out += {static_cast<char>(byte), static_cast<char>(254)};
      ++at;
    } else {
      out += static_cast<char>(byte);
      ++at;
    }
  }
  return out;
}

}  // namespace

std::string image_file(std::string_view section_data, bool packed) {
  const std::string body = packed ? image_pack(section_data) : std::string{section_data};
  // The size before packing comes first, then that of the body; without packing the two are equal.
  const auto raw = static_cast<std::uint32_t>(section_data.size());
  return le32(raw) + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// Lays out one entry per name in atom order, then the atoms sorted by key, then the pool's size
// and its bytes. An entry keeps the length in one byte, so a name can have at most 255 bytes.
std::string image_name_section(const std::vector<std::string>& names) {
  std::string entries;
  std::string pool;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
  for (std::uint32_t atom = 0; atom < names.size(); ++atom) {
    const std::string& name = names[atom];
    const image_name_entry entry{0, static_cast<std::uint8_t>(name.size()), 0, image_name_key(name),
                                 static_cast<std::uint32_t>(pool.size())};
    entries.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    pool += name;
    // Two zero bytes end each name, so "ab" at offset 0 puts the next name at 4.
    pool.append(2, '\0');
    index.emplace_back(entry.key, atom);
  }
  std::ranges::sort(index);
  std::string data = entries;
  for (const auto& [key, atom] : index) data += le32(key) + le32(atom);
  return data + le32(static_cast<std::uint32_t>(pool.size())) + pool;
}

namespace {

// What a word holds, as far as relocation cares.
enum class word_kind { value, address, number };

// Walks the live tree of a module and notes which words must change. Values may refer to records,
// patterns or atoms, addresses point into the load area, and numbers are copied as they are. New
// words are kept in maps and put into copies of the areas at the end, because the walk still
// follows the old ones. The maps and sets only grow, so a builder serves one build().
class image_builder {
 public:
  image_builder(std::uint32_t first_record, std::uint32_t first_word)
      : first_record_{first_record}, first_word_{first_word} {}

  std::string build(const statement_list& statements) {
    const std::uint32_t records = records_touched - first_record_;
    const std::uint32_t words = load_floor() * limit::words_per_load_block - first_word_;
    // The range is copied whole below, freed records included, so all of it must be readable
    // first.
    memory_unpoison(&record_area[first_record_], records * sizeof(value_record));
    for (const held& statement : statements) reach(statement);
    // A list of pending records instead of recursion keeps deep nesting from using up the stack;
    // record() adds to it as it goes.
    while (!pending_.empty()) {
      const std::uint32_t index = pending_.back();
      pending_.pop_back();
      record(index);
    }
    // Copied only after the walk, because record() also resets fields of string records in place.
    std::string record_bytes(reinterpret_cast<const char*>(&record_area[first_record_]),
                             records * sizeof(value_record));
    std::string load_bytes(reinterpret_cast<const char*>(&load_area[first_word_]), words * 4);
    for (const auto& [at, word] : replaced_) std::memcpy(record_bytes.data() + at * 4, &word, 4);
    for (const auto& [at, word] : replaced_load_) std::memcpy(load_bytes.data() + at * 4, &word, 4);
    // An image holds plain assignments; its loader marks those that may grow a text again.
    for (std::size_t at = 0; at < records; ++at) {
      char* record = record_bytes.data() + at * sizeof(value_record);
      char& op = record[offsetof(operation_node, op)];
      if ((record[0] & 0xF) == tag_operation && op == static_cast<char>(op_assign_text)) {
        op = static_cast<char>(op_assign);
      }
    }

    std::vector<std::string> names;
    std::vector<std::uint32_t> globals;
    // Every atom gets its name, predefined ones too, so that atoms left in the words are positions
    // in this list. Globals are only those past the predefined ones that exist.
    for (value_word atom = 0; atom < global_table.size(); ++atom) {
      names.emplace_back(name_text(atom));
      if (atom >= predefined_count && global_exists(atom)) globals.push_back(atom);
    }
    std::vector<std::uint32_t> words_of_statements;
    for (const held& statement : statements) words_of_statements.push_back(relocated(statement));

    const std::uint32_t blocks = words / limit::words_per_load_block;
    std::string load_section = load_bytes;
    for (std::uint32_t block = 0; block < blocks; ++block) {
      load_section += le32(limit::words_per_load_block);
    }
    image_sections sections;
    // Whole blocks are counted in the upper half and the records of a last, partial block in the
    // lower: 300 records give 1 and 44.
    sections.add(image_record_blocks, (records / 256) << 16 | records % 256, record_bytes)
        .add(image_load_blocks, blocks << 16, load_section)
        .add(image_name_table, static_cast<std::uint32_t>(names.size()), image_name_section(names))
        .add(image_global_names, globals);
    for (const auto& [tag, positions] : fixups_) {
      sections.add(tag, std::vector<std::uint32_t>{positions.begin(), positions.end()});
    }
    return sections.add(image_statements, words_of_statements).finish();
  }

 private:
  // A record from before the module lies below its first record, is not part of the image and
  // keeps its word.
  bool is_record(value_word word) const {
    return !val_is_immediate(word) && !val_is_slot_value(word) &&
           val_payload(word) >= first_record_;
  }

  value_word relocated(value_word word) const {
    // A pattern's payload is an address in the load area, not a record index, so it takes the
    // other base. Subtracting from the whole word moves the payload and leaves the tag.
    if (val_is<tag_regexp>(word)) return word - first_word_;
    return is_record(word) ? word - first_record_ : word;
  }

  // A word of a record: the index of the word in the image's records.
  void record_word(std::uint32_t index, std::uint32_t word, word_kind kind) {
    const value_word* words = reinterpret_cast<const value_word*>(&record_area[index]);
    // A record is four words, so a block of 256 has 1024: word 2 of record 300, counted from the
    // module's first, is word 1202, noted as block 1 and word 178.
    const std::uint32_t at = (index - first_record_) * 4 + word;
    const std::uint32_t position = (at / 1024) << 16 | at % 1024;
    note(words[word], kind, position, false);
    if (kind != word_kind::number) replaced_[at] = relocated_word(words[word], kind);
  }

  void storage_word(area_address address, word_kind kind) {
    const std::uint32_t at = address - first_word_;
    // Each word of storage is noted once, which also ends the walk when a pattern is reached a
    // second time.
    if (!seen_load_.insert(at).second) return;
    note(load_area[address], kind, at, true);
    if (kind != word_kind::number) replaced_load_[at] = relocated_word(load_area[address], kind);
  }

  value_word relocated_word(value_word word, word_kind kind) const {
    // An address of 0 means that there is no storage and must stay 0.
    if (kind == word_kind::address) return word == 0 ? 0 : word - first_word_;
    return relocated(word);
  }

  // Walks from the statements: freed records hold links, not values. A pattern is reached from a
  // statement, a record or storage alike, and its slot holds an address of its own.
  void reach(value_word word) {
    if (val_is<tag_regexp>(word)) return pattern(val_payload(word));
    if (is_record(word) && reached_.insert(val_payload(word)).second) {
      pending_.push_back(val_payload(word));
    }
  }

  // Follows a value, then files the word's position under the tag that fits what the word refers
  // to and the area it stands in. Numbers, addresses of 0 and records from before the module get
  // no fixup.
  void note(value_word word, word_kind kind, std::uint32_t position, bool in_load) {
    if (kind == word_kind::value) reach(word);
    if (kind == word_kind::number) return;
    std::uint32_t tag = 0;
    if (kind == word_kind::address) {
      if (word == 0) return;
      tag = in_load ? image_load_fixups_load : image_load_fixups_records;
    } else if (val_is<tag_atom>(word)) {
      tag = in_load ? image_atom_fixups_load : image_atom_fixups_records;
    } else if (val_is<tag_regexp>(word)) {
      tag = in_load ? image_load_fixups_load : image_load_fixups_records;
    } else if (is_record(word)) {
      tag = in_load ? image_record_fixups_load : image_record_fixups_records;
    } else {
      return;
    }
    fixups_[tag].insert(position);
  }

  void storage_words(area_address address, std::size_t count, word_kind kind = word_kind::value) {
    for (std::size_t at = 0; at < count; ++at) {
      storage_word(static_cast<area_address>(address + at), kind);
    }
  }

  void pattern(area_address address) {
    const auto& slot = *area_ptr<val_regexp_slot>(address);
    storage_word(address + 1, word_kind::address);
    if (slot.is_alternation()) return storage_words(slot.nodes, slot.node_count);
    for (std::size_t node = 0; node < slot.node_count; ++node) {
      // Nodes are five words apart and only their first two words are treated as values; the third
      // node starts 10 words in.
      const area_address at = slot.nodes + static_cast<area_address>(node * 5);
      storage_word(at, word_kind::value);
      storage_word(at + 1, word_kind::value);
    }
  }

  void record(std::uint32_t index) {
    value_record& raw = record_area[index];
    const value_word* words = reinterpret_cast<const value_word*>(&raw);
    switch (raw.header & 0xF) {
      case tag_string: {
        auto& string = reinterpret_cast<val_string_record&>(raw);
        string.notes = 0;
        string.name = string.length + 8;
        return record_word(index, 1, word_kind::address);
      }
      case tag_array:
        record_word(index, 1, word_kind::address);
        return storage_words(words[1], as_array(val_word(tag_array, index)).count);
      case tag_keyed_array:
        record_word(index, 1, word_kind::address);
        return storage_words(words[1], 2 * std::size_t{words[2]});
      case tag_hash:
        record_word(index, 2, word_kind::address);
        record_word(index, 3, word_kind::value);
        return storage_words(words[2], 2 * std::size_t{as_hash(val_word(tag_hash, index)).count});
      case tag_function: {
        const val_function_record& function = as_function(val_word(tag_function, index));
        record_word(index, 1, word_kind::value);
        record_word(index, 2, word_kind::address);
        return storage_words(function.names,
                             std::size_t{function.parameter_count} + function.local_count);
      }
      case tag_operation: return node(index);
      default: return;
    }
  }

  // Which operands are addresses of side lists or plain numbers.
  static word_kind operand_kind(operation_index op, std::size_t at) {
    // A number taken for a value could look like a reference and be shifted, so each operand that
    // is a plain number or an address must be named here.
    if ((op == op_call || op == op_new || op == op_try) && at == 1) return word_kind::address;
    if (op == op_for)
      return at == 0 ? word_kind::address : at == 1 ? word_kind::number : word_kind::value;
    if (op == op_switch && (at == 1 || at == 2)) return word_kind::address;
    if (op == op_switch && at == 3) return word_kind::number;
    if ((op == op_for_of || op == op_for_in) && at == 3) return word_kind::number;
    return word_kind::value;
  }

  void node(std::uint32_t index) {
    const operation_node& node = as_node(val_word(tag_operation, index));
    const word_span operands = node.operands();
    // More than two operands stand in the load area, and word 1 of the record holds their address.
    // Up to two stand in words 1 and 2 of the record itself.
    if (node.count > 2) record_word(index, 1, word_kind::address);
    for (std::size_t at = 0; at < operands.size(); ++at) {
      const word_kind kind = operand_kind(node.op, at);
      if (node.count <= 2) {
        record_word(index, static_cast<std::uint32_t>(at + 1), kind);
      } else {
        storage_word(node.words[0] + static_cast<area_address>(at), kind);
      }
      if (kind == word_kind::address && operands[at] != 0) side_list(node, at, operands);
    }
  }

  void side_list(const operation_node& node, std::size_t at, word_span operands) {
    const area_address list = operands[at];
    if (node.op == op_call || node.op == op_new) {
      storage_word(list, word_kind::number);
      storage_words(list + 1, load_area[list]);
    } else if (node.op == op_try) {
      storage_words(list, 2);
    } else if (node.op == op_for) {
      // Operand 1 packs two counts, and the list has one value more than their sum: 0x00020003
      // gives 2 + 1 + 3 = 6 words.
      storage_words(list, (operands[1] >> 16) + 1 + (operands[1] & 0xFFFF));
    } else if (node.op == op_switch && at == 1) {
      const case_table& table = *area_ptr<case_table>(list);
      // Four header words come first, then pairs of a value and a number, two fewer than
      // entry_count: a count of 5 gives 3 pairs, in words 4 to 9.
      storage_words(list, 4, word_kind::number);
      for (std::size_t entry = 0; entry < table.entry_count - 2; ++entry) {
        storage_word(list + 4 + static_cast<area_address>(2 * entry), word_kind::value);
        storage_word(list + 5 + static_cast<area_address>(2 * entry), word_kind::number);
      }
      // The statements are walked from here because their number is in the table; the call for
      // operand 2 itself does nothing.
      storage_words(operands[2], table.statement_count);
    }
  }

  std::uint32_t first_record_;
  std::uint32_t first_word_;
  std::map<std::uint32_t, std::set<std::uint32_t>> fixups_;
  std::map<std::uint32_t, value_word> replaced_;
  std::map<std::uint32_t, value_word> replaced_load_;
  std::set<std::uint32_t> seen_load_;
  std::set<std::uint32_t> reached_;
  std::vector<std::uint32_t> pending_;
};

}  // namespace

void engine_ready() {
  // The static runs engine_start() once in a process; children forked after that inherit the
  // started engine.
  static const bool started = (engine_start(), true);
  (void)started;
}

std::string image_of_source(std::string source, bool packed) {
  engine_ready();
  record_area_claim(0);
  load_area_claim(0);
  // The starts are read before parsing, so that what parsing adds lies at or past them.
  const std::uint32_t first_record = record_floor() * limit::records_per_block;
  const std::uint32_t first_word = load_floor() * limit::words_per_load_block;
  statement_list statements;
  parse_module(source.data(), 0, statements);
  return image_file(image_builder{first_record, first_word}.build(statements), packed);
}

// Loads every module before running any, then evaluates their statements and last the top call,
// which gets the module number after theirs. It leaves run_phase and script_running set, so each
// run needs a process of its own, as in_child() gives.
std::string run_modules(const std::vector<module_text>& modules, const std::string& top) {
  engine_ready();
  statement_list statements;
  statement_list call;
  std::string text;
  const auto failed = eval_guard([&] {
    for (unsigned module = 0; module < modules.size(); ++module) {
      std::string bytes = modules[module].bytes;
      if (modules[module].is_image) {
        area_image_load(bytes, module, statements);
      } else {
        parse_module(bytes.data(), module, statements);
      }
    }
    run_phase = true;
    val_drop_temp(eval_statements(statements));
    std::string top_text = top;
    parse_statement_list(top_text.data(), {.module = static_cast<unsigned>(modules.size())}, call);
    script_running = true;
    text = val_to_text(held{eval_statements(call)});
  });
  if (!failed) return text;
  if (failed->is_error()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(failed->message().size()),
                 failed->message().data());
    return "raises " + std::string{failed->code()};
  }
  return "throws " + val_to_text(failed->value());
}

// Runs the work in a forked child, so that its changes to the engine's global state end with it,
// and brings the text back through a pipe.
std::string in_child(const std::function<std::string()>& work, int seconds) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // The limit is on processor time: past it the child gets SIGXCPU, while one that only waits is
    // not stopped.
    const rlimit limit{.rlim_cur = static_cast<rlim_t>(seconds), .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &limit);
    const std::string result = work();
    for (std::size_t sent = 0; sent < result.size();) {
      const ssize_t count = write(pipe_ends[1], result.data() + sent, result.size() - sent);
      if (count <= 0) break;
      sent += static_cast<std::size_t>(count);
    }
    // _exit skips exit handlers and the flushing of output buffers copied from the parent.
    _exit(0);
  }
  // The read below ends only when no write end is open, so the parent's copy must be closed first.
  close(pipe_ends[1]);
  std::string result;
  char buffer[4096];
  // The pipe is emptied before waiting for the child, since a result larger than the pipe holds
  // would otherwise block its write for good.
  for (ssize_t count; (count = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    result += " (ran on)";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result += " (child failed)";
  }
  return result;
}

}  // namespace morv::test
