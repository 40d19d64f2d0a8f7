// Commands on their way to the server, and the bind placeholders (%1, %2 ...) of command texts.
//
// A command is built from two kinds of text. Command text, written by a script or the
// configuration, is split at blanks into words; a quoted string in it whose content holds a blank,
// '%' or a backslash stays one word, quotes removed. Data texts (bind values, keys composed from
// parts, list members) never change the shape of the command: each stays inside the word where
// it stands, whatever bytes it holds, and an empty one still makes a word of its own. Every '%'
// of either kind reaches the server as it is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value/word.h"
#include "redis/client.h"
#include "redis/codes.h"
#include "redis/connections.h"

namespace morv {

// The format may be at most this long, counting each separate text as the two bytes of its
// directive.
inline constexpr std::size_t max_format_bytes = 64512;
// Quoted strings of one command text that become words of their own.
inline constexpr std::size_t max_quoted_arguments = 250;

class command_text {
 public:
  command_text() = default;
  explicit command_text(std::string_view words) { add_words(words); }

  // Command text. An unclosed quote raises 6050; more than 250 separate quoted words 6055.
  void add_command_text(std::string_view text);
  // Text of our own, with no quotes to read.
  void add_words(std::string_view text);
  void add_data(std::string_view text);

  // The texts that travel apart from the format. The sender takes 32 at most.
  std::size_t separate_count() const { return pieces_.size(); }
  std::size_t format_length() const { return shown_.size(); }
  // The command as the messages show it: %s where a separate text goes.
  std::string_view shown() const { return shown_; }

  // Joins another command on behind this one, without a blank between.
  void append(const command_text& other);

  reply_ptr send(redis_context* context) const;
  // Queues the command to go ahead of its reply; false when the library refuses it.
  bool send_ahead(redis_context* context) const;
  // Whether rds_send would send it rather than refuse it for its length or its texts.
  bool is_sendable() const;

 private:
  void add_separate(std::string_view text);
  void add_literal(std::string_view text);
  std::span<const text_piece> piece_list(std::span<text_piece, max_command_pieces> out) const;

  std::string format_;  // For the library: our own %b and %% only.
  std::string shown_;
  std::string store_;  // The separate texts, one after the other.
  std::vector<std::pair<std::size_t, std::size_t>> pieces_;
  std::size_t quoted_arguments_ = 0;
};

// The text of the last error reply, at most 2047 bytes; emptied before every command.
std::string_view rds_error_reply_text();

// Sends a command and gives its reply, which the caller frees. Raises 6070 for a format that is
// too long, 6060 for more than 32 separate texts and 6065 when no reply comes; `shown` replaces
// the command in that message.
reply_ptr rds_send(const connection_ref& connection, const command_text& command,
                   std::string_view shown = {});

// What rds_send does with the reply to a command sent ahead: 6065 when none came, and the text
// kept of an error reply.
void rds_receive(const reply_ptr& reply, const command_text& command);

// A text cut at its placeholders, which are '%' and the digits behind it, outside quotes.
struct bind_segment {
  std::uint32_t offset;
  std::uint32_t length;  // Of a placeholder: '%' and its digits.
  std::int32_t bind;     // The placeholder's number, or -1 for literal text.
};

struct scanned_binds {
  std::string text;
  std::vector<bind_segment> segments;  // Empty for a text without placeholders.
  std::int32_t highest = 0;

  bool has_placeholders() const { return !segments.empty(); }
  std::string_view segment_text(const bind_segment& segment) const {
    return std::string_view{text}.substr(segment.offset, segment.length);
  }
};

// What scanning does with a quote left open: raise 6040, or leave the rest of the text to the
// tokenizer, which raises 6050 when the text is sent.
enum class open_quote { refused, left_to_tokenizer };

// A String of 1 to 65533 bytes, else 6225.
scanned_binds rds_scan_binds(value_word string, open_quote open = open_quote::refused);

// The text of one bind value: an Integer, a Float, a String, or an Array of those three whose
// Strings are written in double quotes. Else 6160 (inside an Array) or 6165.
void rds_append_bind_value(std::string& out, value_word value);

// The command text with placeholder n given the text of row element n, counted from 1. A row too
// short for the highest number, or a placeholder 0, raises 6230.
command_text rds_fill_binds(const scanned_binds& scanned, value_word row,
                            error::plain short_row = error::bind_row_too_short);
// Every placeholder given the text of one value.
command_text rds_fill_binds_with_value(const scanned_binds& scanned, value_word value);

// Fills, sends and converts.
value_word rds_command_with_bind_row(const connection_ref& connection, const scanned_binds& scanned,
                                     value_word row);

}  // namespace morv
