#include "redis/client.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/error/raise.h"
#include "engine/text/ascii.h"
#include "platform/library.h"
#include "redis/codes.h"

namespace morv {
namespace {

// The reply and the start of the connection context of each generation, field for field.
struct reply_before_1 {
  int type;
  long long integer;
  std::size_t len;
  char* str;
  std::size_t elements;
  reply_before_1** element;
};

struct reply_from_1 {
  int type;
  long long integer;
  double dval;
  std::size_t len;
  char* str;
  char vtype[4];
  std::size_t elements;
  reply_from_1** element;
};

constexpr std::size_t context_error_bytes = 128;

struct context_before_1 {
  int err;
  char errstr[context_error_bytes];
};

struct context_from_1 {
  const void* funcs;
  int err;
  char errstr[context_error_bytes];
  int fd;
  int flags;
  char* obuf;
  void* reader;
};

// The newer generation's reader builds each reply as it arrives, and frees what it holds through
// a table of functions: a reply cut short by a protocol error, or by the context being freed.
using free_object_function = void (*)(void* reply);
struct reader_functions_from_1 {
  void* create[6];  // Strings, arrays, integers, doubles, nil and booleans.
  free_object_function free_object;
};
// Where the reader keeps its table: behind the limit of elements since 1.0.1, before that in its
// place.
constexpr std::size_t reader_table_places[] = {200, 192};

static_assert(offsetof(reply_before_1, len) == 16 && offsetof(reply_before_1, element) == 40);
static_assert(offsetof(reply_from_1, len) == 24 && offsetof(reply_from_1, vtype) == 40 &&
              offsetof(reply_from_1, elements) == 48 && offsetof(reply_from_1, element) == 56);
static_assert(offsetof(context_before_1, errstr) == 4 && offsetof(context_from_1, err) == 8 &&
              offsetof(context_from_1, errstr) == 12 && offsetof(context_from_1, reader) == 160);

using free_reply_function = void (*)(void* reply);
using connect_function = void* (*)(const char* host, int port);
using free_context_function = void (*)(void* context);
using command_function = void* (*)(void* context, const char* format, ...);
using append_function = int (*)(void* context, const char* format, ...);
using read_function = int (*)(void* context, void** reply);
using push_function = void (*)(void* private_data, void* reply);
using set_push_function = push_function (*)(void* context, push_function push);

// What the library's functions that return a status return on success.
constexpr int library_ok = 0;

struct library_binding {
  free_reply_function free_reply;
  connect_function connect;
  free_context_function free_context;
  command_function command;
  append_function append;  // Null, with read, for a library that cannot send ahead.
  read_function read;
  set_push_function set_push;  // Of the newer generation.
  bool is_from_1;
};

constinit library_binding bound{};

// Looked up in this order; the first that is missing is reported.
constexpr const char* function_names[] = {"freeReplyObject", "redisConnect", "redisFree",
                                          "redisCommand"};

constexpr const char* append_name = "redisAppendCommand";
constexpr const char* read_name = "redisGetReply";
constexpr const char* set_push_name = "redisSetPushCallback";

// Only the newer generation can connect with options.
constexpr const char* newer_generation_mark = "redisConnectWithOptions";

constexpr std::size_t load_path_bytes = 255;

template <class Context>
void read_connect_error(const void* context, connect_result& result) {
  const auto& fields = *static_cast<const Context*>(context);
  result.refused = fields.err != 0;
  const std::size_t length = strnlen(fields.errstr, sizeof fields.errstr);
  std::memcpy(result.error_text, fields.errstr, length);
  result.error_text[length] = '\0';
}

// The text and then the length of each piece, as %b reads them.
template <std::size_t Index>
auto piece_argument(const text_piece* all) {
  if constexpr (Index % 2 == 0) {
    return all[Index / 2].bytes;
  } else {
    return all[Index / 2].length;
  }
}

template <class Function, std::size_t... Index>
auto call_with_pieces(Function function, void* context, const char* format,
                      std::span<const text_piece> pieces, std::index_sequence<Index...>) {
  // The library reads as many pairs as the format asks for; the others are there unread.
  text_piece all[max_command_pieces]{};
  const std::span<const text_piece> used =
      pieces.first(std::min(pieces.size(), max_command_pieces));
  std::copy(used.begin(), used.end(), all);
  return function(context, format, piece_argument<Index>(all)...);
}

constexpr auto every_piece = std::make_index_sequence<2 * max_command_pieces>{};

}  // namespace

int reply_kind(const redis_reply& reply) { return reinterpret_cast<const int&>(reply); }

long long reply_number(const redis_reply& reply) {
  return bound.is_from_1 ? reinterpret_cast<const reply_from_1&>(reply).integer
                         : reinterpret_cast<const reply_before_1&>(reply).integer;
}

double reply_real(const redis_reply& reply) {
  return bound.is_from_1 ? reinterpret_cast<const reply_from_1&>(reply).dval : 0.0;
}

std::string_view reply_text(const redis_reply& reply) {
  if (bound.is_from_1) {
    const auto& fields = reinterpret_cast<const reply_from_1&>(reply);
    return fields.str != nullptr ? std::string_view{fields.str, fields.len} : std::string_view{};
  }
  const auto& fields = reinterpret_cast<const reply_before_1&>(reply);
  return fields.str != nullptr ? std::string_view{fields.str, fields.len} : std::string_view{};
}

std::span<redis_reply* const> reply_elements(const redis_reply& reply) {
  if (bound.is_from_1) {
    const auto& fields = reinterpret_cast<const reply_from_1&>(reply);
    if (fields.element == nullptr) return {};
    return {reinterpret_cast<redis_reply* const*>(fields.element), fields.elements};
  }
  const auto& fields = reinterpret_cast<const reply_before_1&>(reply);
  if (fields.element == nullptr) return {};
  return {reinterpret_cast<redis_reply* const*>(fields.element), fields.elements};
}

namespace {

template <class Reply>
bool holds_elements(const Reply* reply) {
  return reply != nullptr && reply->element != nullptr && reply->elements > 0;
}

// The library frees a reply by recursing through its elements, as deep as they nest, which a
// server can make deeper than any stack. So every nested reply that holds elements of its own is
// detached from its parent first and freed in its turn, from a list.
template <class Reply>
void free_reply_flat(Reply* reply) {
  const std::span<Reply*> top{reply->element, reply->element != nullptr ? reply->elements : 0};
  if (std::ranges::none_of(top, holds_elements<Reply>)) return bound.free_reply(reply);
  try {
    std::vector<Reply*> pending{reply};
    while (!pending.empty()) {
      Reply* const next = pending.back();
      pending.pop_back();
      for (Reply*& element : std::span<Reply*>{next->element, next->elements}) {
        if (!holds_elements(element)) continue;
        pending.push_back(element);
        element = nullptr;  // Both generations pass over an empty place.
      }
      bound.free_reply(next);
    }
  } catch (const std::bad_alloc&) {
    // What is not freed yet stays allocated: the memory is lost, the process is not.
  }
}

}  // namespace

void reply_deleter::operator()(redis_reply* reply) const noexcept {
  if (reply == nullptr) return;
  if (bound.is_from_1) {
    free_reply_flat(reinterpret_cast<reply_from_1*>(reply));
  } else {
    free_reply_flat(reinterpret_cast<reply_before_1*>(reply));
  }
}

namespace {

void free_newer_reply(void* reply) {
  if (reply != nullptr) free_reply_flat(static_cast<reply_from_1*>(reply));
}

void free_pushed_reply(void* /*private_data*/, void* reply) { free_newer_reply(reply); }

constinit reader_functions_from_1 guarded_functions{};

// The older generation refuses a reply nested more than a few levels deep; the newer one takes
// any depth, and frees what its reader holds, and the pushes that it drops, by recursing. Both go
// through the flat free instead. Only a library that has the push callback is taken to lay its
// context out so, and the reader's table is taken only where it is the one expected: the
// library's own, which frees with freeReplyObject.
void guard_reader(context_from_1* context) {
  if (bound.set_push == nullptr) return;
  bound.set_push(context, free_pushed_reply);
  if (context->reader == nullptr) return;
  auto* const reader = static_cast<char*>(context->reader);
  for (const std::size_t place : reader_table_places) {
    auto*& table = *reinterpret_cast<reader_functions_from_1**>(reader + place);
    if (table == &guarded_functions) return;
    if (table == nullptr || table->free_object != bound.free_reply) continue;
    guarded_functions = *table;
    guarded_functions.free_object = free_newer_reply;
    table = &guarded_functions;
    return;
  }
}

}  // namespace

void rds_bind_library(std::string_view path) {
  path = path.substr(0, path.find_last_not_of(' ') + 1);
  if (path.empty()) raise_eval_error(error::no_library_path);
  path.remove_prefix(path.find_first_not_of(' '));
  char load_path[load_path_bytes + 1];
  load_path[path.copy(load_path, load_path_bytes)] = '\0';

  const library_handle library = library_load(load_path);
  if (library == nullptr) raise_eval_error(error::library_not_loaded, load_path);
  void* functions[std::size(function_names)];
  for (std::size_t row = 0; row < std::size(function_names); ++row) {
    functions[row] = library_function(library, function_names[row]);
    if (functions[row] == nullptr) {
      raise_eval_error(error::library_function_missing, function_names[row]);
    }
  }
  void* append = library_function(library, append_name);
  void* read = library_function(library, read_name);
  if (append == nullptr || read == nullptr) append = read = nullptr;
  bound = {
      .free_reply = reinterpret_cast<free_reply_function>(functions[0]),
      .connect = reinterpret_cast<connect_function>(functions[1]),
      .free_context = reinterpret_cast<free_context_function>(functions[2]),
      .command = reinterpret_cast<command_function>(functions[3]),
      .append = reinterpret_cast<append_function>(append),
      .read = reinterpret_cast<read_function>(read),
      .set_push = reinterpret_cast<set_push_function>(library_function(library, set_push_name)),
      .is_from_1 = library_function(library, newer_generation_mark) != nullptr,
  };
}

bool rds_library_bound() { return bound.connect != nullptr; }

void rds_connect(const char* host, int port, connect_result& result) {
  void* context = bound.connect(host, port);
  result.context = static_cast<redis_context*>(context);
  result.refused = false;
  result.error_text[0] = '\0';
  if (context == nullptr) return;
  if (bound.is_from_1) {
    read_connect_error<context_from_1>(context, result);
    if (!result.refused) guard_reader(static_cast<context_from_1*>(context));
  } else {
    read_connect_error<context_before_1>(context, result);
  }
}

void rds_free_context(redis_context* context) noexcept { bound.free_context(context); }

reply_ptr rds_call_library(redis_context* context, const char* format,
                           std::span<const text_piece> pieces) {
  return reply_ptr{static_cast<redis_reply*>(
      call_with_pieces(bound.command, context, format, pieces, every_piece))};
}

bool rds_can_send_ahead() { return bound.append != nullptr; }

bool rds_send_ahead(redis_context* context, const char* format,
                    std::span<const text_piece> pieces) {
  return call_with_pieces(bound.append, context, format, pieces, every_piece) == library_ok;
}

reply_ptr rds_read_reply(redis_context* context) {
  void* reply = nullptr;
  const int status = bound.read(context, &reply);
  reply_ptr read{static_cast<redis_reply*>(reply)};
  if (status != library_ok) read.reset();
  return read;
}

}  // namespace morv
