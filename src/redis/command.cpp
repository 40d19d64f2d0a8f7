/*
 * Builds Redis commands as a format plus separately carried byte strings, sends them, and fills
 * numbered placeholders in command texts. rds_scan_binds cuts a text into literal and placeholder
 * segments; the fill functions pass literals through the quote-reading add_command_text and values
 * through add_data, which reads no quotes. Each command_text keeps its format, its readable form
 * and its store of separate texts in step. Sending clears one static buffer and refills it when
 * the server answers with an error, so that text lasts only until a later command.
 */
#include "redis/command.h"

#include <algorithm>

#include "engine/error/raise.h"
#include "engine/text/ascii.h"
#include "engine/text/number.h"
#include "engine/text/utf8.h"
#include "engine/value/arrays.h"
#include "engine/value/strings.h"
#include "redis/codes.h"
#include "redis/replies.h"

namespace morv {
namespace {

constexpr std::size_t error_reply_bytes = 2047;
constexpr std::size_t max_scanned_bytes = 65533;
constexpr std::size_t shown_excerpt_characters = 256;

struct error_reply_text {
  char bytes[error_reply_bytes];
  std::size_t length;
};
constinit error_reply_text error_reply{};

bool is_command_quote(char c) { return c == '"' || c == '\''; }

// Behind the quote that closes a quoted string whose content starts at `start`, or npos.
std::size_t find_closing_quote(std::string_view text, std::size_t start, char quote) {
  // Escapes are judged within the content alone, so a backslash in front of the opening quote has
  // no say. The search goes on past each escaped quote.
  for (std::size_t at = text.find(quote, start); at != std::string_view::npos;
       at = text.find(quote, at + 1)) {
    if (!text_is_escaped(text.substr(start), at - start)) return at + 1;
  }
  return std::string_view::npos;
}

// A quoted content that the library would otherwise split, or read as a directive.
bool needs_own_word(std::string_view content) {
  return content.find_first_of(" %\\") != std::string_view::npos;
}

// Data that cannot simply stand in the format.
bool needs_separate_text(std::string_view data) {
  // The explicit length 6 keeps the NUL in the searched set. Empty data counts too, because as a
  // literal it would add nothing and its argument would vanish.
  return data.empty() || data.find_first_of(std::string_view{" \"'\\%\0", 6}) != data.npos;
}

// The text with the content of every quoted string blanked, so that nothing in quotes counts. A
// quote left open is refused with 6040, or blanks the rest for the tokenizer to refuse.
std::string blank_quoted(std::string_view text, open_quote open) {
  // Blanking keeps the length, so offsets found in the result hold in the original text as well.
  std::string blanked{text};
  for (std::size_t at = 0; at < blanked.size(); ++at) {
    if (!is_command_quote(blanked[at])) continue;
    const std::size_t end = find_closing_quote(text, at + 1, blanked[at]);
    if (end == std::string_view::npos) {
      if (open == open_quote::refused) raise_eval_error(error::unclosed_quote_in_scanned_text);
      std::fill(blanked.begin() + static_cast<std::ptrdiff_t>(at) + 1, blanked.end(), ' ');
      break;
    }
    std::fill(blanked.begin() + static_cast<std::ptrdiff_t>(at) + 1,
              blanked.begin() + static_cast<std::ptrdiff_t>(end) - 1, ' ');
    // Stands on the closing quote, and the loop's own step then passes it; otherwise it would be
    // taken for an opening one.
    at = end - 1;
  }
  return blanked;
}

void append_number(std::string& out, value_word number) {
  if (val_is<tag_integer>(number)) {
    out += number_text{val_integer(number)}.view();
  } else {
    out += number_text{val_float(number)}.view();
  }
}

// An error reply is not raised here, only its text is kept, cut at the buffer's size. Callers that
// care must look at the kind of the reply.
void take_reply(const reply_ptr& reply, std::string_view shown) {
  if (reply == nullptr) {
    raise_eval_error(error::no_reply, text_line_excerpt(shown, shown_excerpt_characters));
  }
  if (reply_kind(*reply) == reply_error) {
    error_reply.length = reply_text(*reply).copy(error_reply.bytes, error_reply_bytes);
  }
}

}  // namespace

// Escapes text for the format while shown_ takes it unchanged: "50%" becomes "50%%" in the format
// but stays "50%" in shown_. As format_length() measures shown_, a doubled '%' counts once.
void command_text::add_literal(std::string_view text) {
  shown_ += text;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t special = text.find_first_of(std::string_view{"%\0", 2}, at);
    // When nothing special is left, special is npos and substr clamps the huge count to the rest
    // of the text.
    format_ += text.substr(at, special - at);
    if (special == std::string_view::npos) break;
    if (text[special] == '%') {
      format_ += "%%";
    } else {
      // A NUL cannot stand in the format, so it travels as a text of its own in its word.
      format_ += "%b";
      pieces_.emplace_back(store_.size(), 1);
      store_ += '\0';
    }
    at = special + 1;
  }
}

void command_text::add_separate(std::string_view text) {
  format_ += "%b";
  shown_ += "%s";
  // The offset is taken before the store grows. Pieces hold offsets, not pointers, because growth
  // may move the store's bytes.
  pieces_.emplace_back(store_.size(), text.size());
  store_ += text;
}

void command_text::add_words(std::string_view text) { add_literal(text); }

void command_text::add_command_text(std::string_view text) {
  while (!text.empty()) {
    const std::size_t open = text.find_first_of("\"'");
    if (open == std::string_view::npos) break;
    add_literal(text.substr(0, open));
    const std::size_t end = find_closing_quote(text, open + 1, text[open]);
    if (end == std::string_view::npos) raise_eval_error(error::unclosed_quote_in_command);
    // `end` is one behind the closing quote, so both quotes come off the length. In `SET k "a b"`
    // open is 6 and end is 11, which leaves the 3 bytes `a b`. Backslashes in the content are
    // kept.
    const std::string_view content = text.substr(open + 1, end - open - 2);
    if (needs_own_word(content)) {
      if (++quoted_arguments_ > max_quoted_arguments) {
        raise_eval_error(error::too_many_quoted_arguments);
      }
      add_separate(content);
    } else {
      // Without a blank, '%' or backslash the content can join the literal text around it, and
      // only the quotes are dropped.
      add_literal(content);
    }
    text.remove_prefix(end);
  }
  add_literal(text);
}

void command_text::add_data(std::string_view text) {
  if (needs_separate_text(text)) {
    add_separate(text);
  } else {
    add_literal(text);
  }
}

void command_text::append(const command_text& other) {
  // Taken before store_ grows: the other command's offsets count from its own store and must be
  // shifted by what is already here.
  const std::size_t base = store_.size();
  format_ += other.format_;
  shown_ += other.shown_;
  store_ += other.store_;
  for (const auto& [offset, length] : other.pieces_) pieces_.emplace_back(base + offset, length);
}

std::span<const text_piece> command_text::piece_list(
    std::span<text_piece, max_command_pieces> out) const {
  // The cap protects the fixed array. A command with more pieces would leave directives in the
  // format without a text, so check is_sendable() or the count before sending.
  const std::size_t count = std::min(pieces_.size(), max_command_pieces);
  for (std::size_t index = 0; index < count; ++index) {
    // These point into store_, so the command must stay alive and unchanged while the pieces are
    // in use.
    out[index] = {store_.data() + pieces_[index].first, pieces_[index].second};
  }
  return out.first(count);
}

reply_ptr command_text::send(redis_context* context) const {
  text_piece pieces[max_command_pieces];
  return rds_call_library(context, format_.c_str(), piece_list(pieces));
}

bool command_text::send_ahead(redis_context* context) const {
  text_piece pieces[max_command_pieces];
  return rds_send_ahead(context, format_.c_str(), piece_list(pieces));
}

bool command_text::is_sendable() const {
  return format_length() <= max_format_bytes && separate_count() <= max_command_pieces;
}

std::string_view rds_error_reply_text() { return {error_reply.bytes, error_reply.length}; }

reply_ptr rds_send(const connection_ref& connection, const command_text& command,
                   std::string_view shown) {
  // This comes before the kept error text is cleared, so a command refused for its length leaves
  // the earlier text readable.
  if (command.format_length() > max_format_bytes) raise_eval_error(error::command_too_long);
  redis_context* context = rds_context(connection);
  error_reply.length = 0;
  if (command.separate_count() > max_command_pieces) {
    raise_eval_error(error::too_many_text_arguments);
  }
  reply_ptr reply = command.send(context);
  take_reply(reply, shown.empty() ? command.shown() : shown);
  return reply;
}

void rds_receive(const reply_ptr& reply, const command_text& command) {
  // Cleared first, so that after a reply that is no error the kept text is empty.
  error_reply.length = 0;
  take_reply(reply, command.shown());
}

scanned_binds rds_scan_binds(value_word string, open_quote open) {
  if (!val_is<tag_string>(string) || as_string(string).length == 0 ||
      as_string(string).length > max_scanned_bytes) {
    raise_eval_error(error::bad_scanned_text);
  }
  // The result owns a copy of the text, and its segments are offsets into that copy.
  scanned_binds scanned{.text = std::string{val_text(string)}, .segments = {}};
  // Placeholders are sought in the blanked copy, so a quoted '%' is literal and no closed quoted
  // string is split between segments.
  const std::string blanked = blank_quoted(scanned.text, open);
  std::size_t literal_start = 0;
  for (std::size_t at = blanked.find('%'); at != std::string::npos; at = blanked.find('%', at)) {
    if (at > literal_start) {
      scanned.segments.push_back({static_cast<std::uint32_t>(literal_start),
                                  static_cast<std::uint32_t>(at - literal_start), -1});
    }
    std::int32_t number = 0;
    std::size_t digits = at + 1;
    for (; digits < blanked.size() && is_digit(blanked[digits]); ++digits) {
      // The cap keeps the next step within 32 bits: 99999999 * 10 + 9 still fits. A '%' without
      // digits gets number 0.
      number = std::min(number * 10 + (blanked[digits] - '0'), 99999999);
    }
    // For `GET k%1 x` the segments, as offset, length and bind, are {0, 5, -1}, {5, 2, 1} and {7,
    // 2, -1}, and highest is 1.
    scanned.segments.push_back(
        {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(digits - at), number});
    scanned.highest = std::max(scanned.highest, number);
    literal_start = at = digits;
  }
  // The tail is added only behind a placeholder, because an empty list is what tells callers that
  // the text has none.
  if (!scanned.segments.empty() && literal_start < blanked.size()) {
    scanned.segments.push_back({static_cast<std::uint32_t>(literal_start),
                                static_cast<std::uint32_t>(blanked.size() - literal_start), -1});
  }
  return scanned;
}

// Appends to `out` without clearing it. An Array of 1 and `a b` gives `1, "a b"`, and an empty
// Array gives nothing. An Array inside an Array is refused.
void rds_append_bind_value(std::string& out, value_word value) {
  if (val_is_number(value)) return append_number(out, value);
  if (val_is<tag_string>(value)) {
    out += val_text(value);
    return;
  }
  if (!val_is<tag_array>(value)) raise_eval_error(error::bad_bind_value);
  const std::span<value_word> elements = val_elements(value);
  for (std::size_t index = 0; index < elements.size(); ++index) {
    if (index > 0) out += ", ";
    const value_word element = elements[index];
    if (val_is_number(element)) {
      append_number(out, element);
    } else if (val_is<tag_string>(element)) {
      out += '"';
      out += val_text(element);
      out += '"';
    } else {
      raise_eval_error(error::bad_bind_element);
    }
  }
}

command_text rds_fill_binds(const scanned_binds& scanned, value_word row, error::plain short_row) {
  const std::span<value_word> elements = val_elements(row);
  if (elements.size() < static_cast<std::size_t>(scanned.highest)) raise_eval_error(short_row);
  command_text command;
  std::string value;
  for (const bind_segment& segment : scanned.segments) {
    if (segment.bind < 0) {
      command.add_command_text(scanned.segment_text(segment));
      continue;
    }
    // Number 0 passes the length check above but would index in front of the row.
    if (segment.bind == 0) raise_eval_error(short_row);
    value.clear();
    rds_append_bind_value(value, val_elements(row)[segment.bind - 1]);
    command.add_data(value);
  }
  return command;
}

// The value is written out once and put at every placeholder whatever its number, so callers check
// `highest` beforehand.
command_text rds_fill_binds_with_value(const scanned_binds& scanned, value_word value) {
  std::string text;
  rds_append_bind_value(text, value);
  command_text command;
  for (const bind_segment& segment : scanned.segments) {
    if (segment.bind < 0) {
      command.add_command_text(scanned.segment_text(segment));
    } else {
      command.add_data(text);
    }
  }
  return command;
}

value_word rds_command_with_bind_row(const connection_ref& connection, const scanned_binds& scanned,
                                     value_word row) {
  // The reply is held until the conversion is done and freed on return. An error reply reaches the
  // conversion like any other.
  const reply_ptr reply = rds_send(connection, rds_fill_binds(scanned, row));
  return rds_reply_to_value(*reply);
}

}  // namespace morv
