/*
 * Finds the handler that reads a keyword's construct, and reads the built-in calls itself.
 * parse_classify_keyword looks a word up in an index computed from keyword_handler_table, and
 * gives the row that holds the handler and its operation. The handlers of built-in calls go
 * through read_builtin_call, which reads the bracketed arguments, checks their number against
 * call_counts and makes a node with the row's operation. Reserved words have rows too, but their
 * handler only raises an error. The tables are constant, so what changes while parsing is the
 * state of the parser that is passed along.
 */
#include "engine/parse/keywords.h"

#include <array>
#include <utility>

#include "engine/parse/argument_counts.h"

namespace morv {
namespace {

// By operation_index: the fewest and the most arguments of each built-in call.
constexpr auto call_counts = [] {
  // An operation without a row in builtin_call_table keeps the counts 0 and 0, so a keyword that
  // used it here could take no arguments.
  std::array<std::pair<std::size_t, std::size_t>, op_last + 1> counts{};
  for (const builtin_call_row& row : builtin_call_table) {
    counts[row.op] = {row.minimum, row.maximum};
  }
  return counts;
}();

// A call that is a keyword. `bad_form` is raised without a '(', `bad_count` for a wrong count.
value_word read_builtin_call(parser& p, const keyword_row& keyword, const construct_start& start,
                             std::size_t room, error::with_text bad_form,
                             error::with_text bad_count, std::size_t count_excerpt = 120) {
  if (p.skip_blanks() != '(') raise_parse_error(bad_form, excerpt(start.text));
  word_list arguments{p};
  // A list that reaches `room` values raises too_many_values in here, before the counts of the
  // call are looked at.
  parse_bracketed_list(p, arguments, room);
  const auto [minimum, maximum] = call_counts[keyword.op];
  // Both ends are allowed: with counts of 1 and 2, a call with one or two arguments passes, and
  // one with none or three is refused.
  if (arguments.size() < minimum || arguments.size() > maximum) {
    raise_parse_error(bad_count, excerpt(start.text, count_excerpt));
  }
  return p.node(keyword.op, arguments.words(), start.position);
}

value_word parse_call_statement(parser& p, const keyword_row& keyword,
                                const construct_start& start) {
  // The room lets 255 arguments through, and a missing '(' raises the same error as a wrong count.
  return read_builtin_call(p, keyword, start, 256, error::builtin_argument_count,
                           error::builtin_argument_count);
}

value_word parse_call1_statement(parser& p, const keyword_row& keyword,
                                 const construct_start& start) {
  // Here a missing '(' and a wrong count raise different errors, and the excerpt for the count is
  // shorter than the default.
  return read_builtin_call(p, keyword, start, 256, error::builtin_without_arguments,
                           error::builtin_needs_one_argument, 100);
}

value_word parse_parse_int(parser& p, const keyword_row& keyword, const construct_start& start) {
  return read_builtin_call(p, keyword, start, 80, error::bad_parse_int, error::bad_parse_int);
}

value_word parse_alert_to_front(parser& p, const keyword_row& keyword,
                                const construct_start& start) {
  return read_builtin_call(p, keyword, start, 80, error::bad_alert_to_front,
                           error::bad_alert_to_front);
}

// The form of a single argument is checked on the finished node, once the count is known to be
// right. `sendToFront(a)` and `sendToFront("a")` pass, but `sendToFront(a + b)` is refused because
// an operation gives no name. With more arguments their form is not checked here.
value_word parse_send_to_front(parser& p, const keyword_row& keyword,
                               const construct_start& start) {
  const value_word call =
      read_builtin_call(p, keyword, start, 80, error::bad_send_to_front, error::bad_send_to_front);
  // A single argument is both the name and the variable to send.
  if (as_node(call).count == 1 && !val_is<tag_string, tag_atom>(as_node(call).left())) {
    raise_parse_error(error::bad_send_to_front, excerpt(start.text));
  }
  return call;
}

// Raises as soon as the word is met, so nothing behind it is read and no value is given.
value_word parse_refuse_statement(parser&, const keyword_row&, const construct_start& start) {
  raise_parse_error(error::reserved_word, excerpt(start.text));
}

// The operation stays op_nop, as no node is made from such a row.
constexpr keyword_row reserved(std::string_view word) { return {word, parse_refuse_statement}; }

// clang-format off
constexpr keyword_row keyword_handler_table[] = {
    {"var",                parse_var_statement,      op_var},
    {"let",                parse_let_const,          op_let},
    {"const",              parse_let_const,          op_const},
    {"function",           parse_function},
    {"if",                 parse_if_statement},
    {"while",              parse_while_statement},
    {"do",                 parse_do_while_statement},
    {"for",                parse_for_statement},
    {"switch",             parse_switch_statement},
    {"try",                parse_try_statement},
    {"throw",              parse_throw_statement},
    {"break",              parse_jump_statement,     op_break},
    {"continue",           parse_jump_statement,     op_continue},
    {"return",             parse_return_statement},

    {"eval",               parse_call1_statement,    op_eval},
    {"parseInt",           parse_parse_int,          op_parse_int},
    {"parseFloat",         parse_call1_statement,    op_parse_float},
    {"decodeURI",          parse_call1_statement,    op_decode_uri},
    {"decodeURIComponent", parse_call1_statement,    op_decode_uri_component},
    {"encodeURI",          parse_call1_statement,    op_encode_uri},
    {"encodeURIComponent", parse_call1_statement,    op_encode_uri_component},
    {"sendToFront",        parse_send_to_front,      op_send_to_front},
    {"alertToFront",       parse_alert_to_front,     op_alert_to_front},
    {"openDb",             parse_call_statement,     op_open_db},
    {"closeDb",            parse_call_statement,     op_close_db},
    {"record_map",         parse_call_statement,     op_record_map},
    {"record_hash",        parse_call_statement,     op_record_hash},
    {"redis_command",      parse_call_statement,     op_redis_command},
    {"redis_aggregate",    parse_call_statement,     op_redis_aggregate},
    {"redis_keys",         parse_call_statement,     op_redis_keys},
    {"redis_get",          parse_call_statement,     op_redis_get},
    {"redis_execute",      parse_call_statement,     op_redis_execute},
    {"redis_delete",       parse_call_statement,     op_redis_delete},
    {"redis_lremove",      parse_call_statement,     op_redis_lremove},
    {"redis_linsert",      parse_call_statement,     op_redis_linsert},

    // Reserved for database interfaces that this runtime does not have.
    reserved("execute"), reserved("select"), reserved("selectHash"), reserved("selectInto"),
    reserved("selectToFront"), reserved("selectHashToFront"), reserved("selectExists"),
    reserved("sql_aggregate"), reserved("mongo_find"), reserved("mongo_count"),
    reserved("mongo_insert"), reserved("mongo_update_one"), reserved("mongo_update_many"),
    reserved("mongo_delete_one"), reserved("mongo_delete_many"), reserved("mongo_drop_collection"),
    reserved("mongo_transaction"), reserved("mongo_rename_collection"),
    reserved("mongo_get_collection"), reserved("mongo_collection_name"), reserved("mongo_use_db"),
    reserved("mongo_current_db"), reserved("mongo_drop_db"), reserved("mongo_collection_names"),
    reserved("mongo_get_database"), reserved("mongo_rollback"), reserved("mongo_commit"),
    reserved("mongo_find_hash"), reserved("mongo_aggregate"), reserved("mongo_create_collection"),
    reserved("mongo_exists_collection"), reserved("mongoc_read_command"),
    reserved("mongoc_write_command"),
};
// clang-format on

// A hash table of the rows, built while compiling. Most identifiers meet an empty place at once.
constexpr std::size_t index_size = 512;
// Marks an empty place, so it cannot also be a row number: the table may have at most 255 rows,
// numbered 0 to 254.
constexpr std::uint8_t no_row = 0xFF;

// The word must not be empty. For `if` the sum is 105 * 31 + 102 * 7 + 2 * 67 = 4103, which gives
// place 7. word.size() makes the sum unsigned, so a character with a negative value wraps around
// and the place is still below 512.
constexpr std::size_t first_place(std::string_view word) {
  return (word.front() * 31 + word.back() * 7 + word.size() * 67) % index_size;
}

// A row whose place is taken moves to the next free one, going from 511 back to 0.
// `mongo_update_one` and `mongo_delete_one` have the same length and the same first and last
// letter, so both start at place 38 and the later row moves on. There must be more places than
// rows: an unknown word is only given up at an empty place.
constexpr auto keyword_index = [] {
  std::array<std::uint8_t, index_size> places{};
  places.fill(no_row);
  for (std::uint8_t row = 0; const keyword_row& keyword : keyword_handler_table) {
    std::size_t at = first_place(keyword.word);
    while (places[at] != no_row) at = (at + 1) % index_size;
    // Stores the row's position in the table, which the lookup uses as its subscript.
    places[at] = row++;
  }
  return places;
}();

}  // namespace

// Takes the same steps from the same first place as the building of the index, so the first empty
// place proves that the word has no row. A change to the steps must be made in both.
const keyword_row* parse_classify_keyword(std::string_view word) {
  for (std::size_t at = first_place(word); keyword_index[at] != no_row;
       at = (at + 1) % index_size) {
    const keyword_row& keyword = keyword_handler_table[keyword_index[at]];
    // Words that share a place differ in their text, so the whole word is compared, and case
    // counts. The pointer stays valid for the whole run, as the table has static storage.
    if (keyword.word == word) return &keyword;
  }
  return nullptr;
}

}  // namespace morv
