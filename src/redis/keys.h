// Key patterns: a key written as parts joined by the connection's separator ':', where a part is
// fixed text, [a list key] whose members it takes, {an expression} whose value it takes, or
// [a list key with $n] composed from the current text of part n. The values of the parts are
// expanded depth-first into full keys, the first part of the expansion order varying slowest,
// and an action runs for each full key.
//
// The sorted form (redis_get, record_hash, record_map, redis_aggregate) is a String or
// [pattern, sort index] and may order the expansion; the plain form (redis_delete, redis_keys)
// is a text that may carry bind placeholders.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/parse/parse.h"
#include "redis/command.h"
#include "redis/placeholders.h"

namespace morv {

inline constexpr std::size_t max_key_parts = 512;
inline constexpr std::size_t max_sort_columns = 511;

// A text of the expansion's buffer, which may move as it grows.
struct text_ref {
  std::uint32_t offset;
  std::uint32_t length;
  bool is_set;
};

// Which part a built-in reports, and how the part's values are to be ordered.
enum class part_order : char { as_listed = 0, ascending = '+', descending = '-' };
struct column {
  std::uint32_t part;  // 0 is the value stored at the full key, where a built-in allows it.
  part_order order;
};

// Reads an Integer n, a String of digits n (with '+' or '-' in front for an order), or, where
// allowed, the name value or a String starting with those five letters in any case. Else 6105.
column rds_parse_column_index(value_word selector, bool value_allowed, std::size_t part_count);

struct expansion_entry {
  std::uint32_t part;
  part_order order;
};

// The members of a list, in list order, or the one text of a reply that is no list.
struct list_members {
  std::vector<std::string> texts;
  bool is_scalar = false;
};

// Reads the list at `key` with LRANGE: string, integer and double replies and elements give
// texts, elements of other kinds are skipped, and any other reply raises `wrong_kind`.
list_members rds_read_list(const connection_ref& connection, std::string_view key,
                           error::plain wrong_kind);

// A plain pattern with binds, split as it is written and with each expression part parsed once for
// the whole call: every bind runs the same code, whose placeholders read that bind's values.
class bound_pattern {
 public:
  // Raises the plain form's errors for a pattern that does not split, 6090 for an expression part
  // whose own text is longer than 256 bytes, and `refused` for a placeholder that stands inside a
  // literal of an expression part (a string, template or pattern literal), where no value goes.
  bound_pattern(const scanned_binds& scanned, bool is_row, error::plain refused);

  struct part {
    std::uint32_t at;
    std::uint32_t length;  // Of the content, inside the brackets of a list or expression part.
    char opening;          // '[', '{' or 0 for fixed text.
    statement_list code;   // Of an expression part.
  };

  const scanned_binds& scanned() const { return scanned_; }
  std::span<const part> parts() const { return parts_; }
  // Whether a placeholder has no number, which no row has.
  bool has_number_zero() const { return has_number_zero_; }
  // What the placeholders of the expression parts read while they run for one bind.
  bind_source source(value_word bind) const { return {bind, is_row_, refused_, placeholders_}; }

 private:
  const scanned_binds& scanned_;
  bool is_row_;
  error::plain refused_;
  std::vector<part> parts_;
  std::vector<value_word> placeholders_;
  bool has_number_zero_ = false;
};

class key_expansion {
 public:
  using key_action = std::function<void(std::span<const text_ref> current)>;
  using stored_action =
      std::function<void(std::span<const text_ref> current, const redis_reply& stored)>;
  using key_action_with_keys =
      std::function<void(const key_expansion& keys, std::span<const text_ref> current)>;
  // Gives the parts to expand first, once the pattern's parts are known.
  using order_reader = std::function<std::vector<expansion_entry>(std::size_t part_count)>;
  // Reads the members of a list part's list.
  using list_reader = std::function<list_members(std::string_view key)>;

  // The error codes, which differ between the two forms.
  struct pattern_errors;

  // The lists are read over the connection.
  explicit key_expansion(const connection_ref& connection);
  // The lists come from the reader; the connection gives the separator and the reference mark.
  key_expansion(const connection_ref& connection, list_reader reader)
      : connection_{connection}, read_list_{std::move(reader)} {}

  // The sorted form. Without a reader, element 1 of an Array pattern is the sort index.
  void parse_sorted(value_word pattern, const order_reader* reader = nullptr);
  // The plain form; with binds, the placeholders of literal and list parts take the text of the
  // bind's values as key text, and the code of the expression parts runs with the bind's values
  // (for a row, a row too short for its placeholders raises 6475).
  void parse_plain(std::string_view pattern);
  void parse_plain(const bound_pattern& pattern, value_word bind);

  std::size_t part_count() const { return parts_.size(); }
  void enumerate(const key_action& action);
  // As enumerate, with the reply to GET of each full key. Where the library can, the GETs go
  // ahead of their replies a batch at a time; the server sees the same commands in the same
  // order, and the action runs key by key as the replies arrive. When it raises, the replies
  // still owed are read first, so that the connection stays usable.
  void enumerate_stored(const stored_action& action);

  std::string_view text(const text_ref& ref) const {
    return {texts_.data() + ref.offset, ref.length};
  }
  // The full key: the current texts joined by the separator.
  void append_full_key(std::string& out, std::span<const text_ref> current) const;
  // The reply to GET of the full key, which the caller frees.
  reply_ptr get_full_key(std::span<const text_ref> current);

  const connection_ref& connection() const { return connection_; }

 private:
  struct piece {
    std::string text;
    bool is_data;  // Text filled in from a bind, in which no '$' is a reference.
  };
  struct template_piece {
    std::string text;
    std::int32_t reference;  // The part whose current text goes here, or -1 for the text.
  };
  enum class part_kind { literal, single, values, composed };
  struct key_part {
    part_kind kind;
    char opening;  // '[', '{' or 0 for fixed text.
    std::vector<piece> source;
    const statement_list* code = nullptr;  // Of an expression part parsed for the call.
    std::vector<text_ref> values;
    std::vector<template_piece> composed;
  };
  void split(std::string_view pattern, const pattern_errors& errors,
             const std::function<std::vector<piece>(std::size_t, std::size_t, char)>& fill);
  void read_part(std::uint32_t index, part_order order);
  void read_list_part(key_part& part, part_order order);
  void read_expression_part(key_part& part, part_order order);
  void fetch_list(std::string_view key, part_order order, std::vector<text_ref>& values);
  void order_texts(std::vector<text_ref>& values, part_order order) const;
  void plan(const std::vector<expansion_entry>& first);
  class get_batch;
  void expand(std::size_t level, std::vector<text_ref> current, const key_action& action);
  void settle_batch();
  text_ref add_text(std::string_view text);
  // Every part starts without a current text, but a literal part, which has its one text.
  void start_literals();

  connection_ref connection_;
  list_reader read_list_;
  std::string texts_;
  std::vector<key_part> parts_;
  std::vector<text_ref> current_;
  std::vector<expansion_entry> order_;
  std::vector<bool> leads_nowhere_;  // By level of the expansion order.
  const pattern_errors* errors_ = nullptr;
  get_batch* batch_ = nullptr;  // While enumerate_stored runs ahead of the replies.
};

}  // namespace morv
