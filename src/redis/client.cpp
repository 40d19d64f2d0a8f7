#include "redis/client.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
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

// The newer generation's reader builds each reply as it arrives, through a table of functions
// that the library lets its user give: one for each kind of item, and one that frees what the
// reader holds when a reply is cut short, by a protocol error or by the context being freed. A
// task is the item being read.
struct read_task_from_1 {
  int type;
  long long elements;
  int idx;  // Its place in the parent's elements.
  void* obj;
  read_task_from_1* parent;
  void* privdata;
};

struct reader_functions_from_1 {
  void* (*create_string)(const read_task_from_1* task, char* bytes, std::size_t length);
  void* (*create_array)(const read_task_from_1* task, std::size_t elements);
  void* (*create_integer)(const read_task_from_1* task, long long value);
  void* (*create_double)(const read_task_from_1* task, double value, char* bytes,
                         std::size_t length);
  void* (*create_nil)(const read_task_from_1* task);
  void* (*create_bool)(const read_task_from_1* task, int value);
  void (*free_object)(void* reply);
};

static_assert(offsetof(reply_before_1, len) == 16 && offsetof(reply_before_1, element) == 40);
static_assert(offsetof(reply_from_1, len) == 24 && offsetof(reply_from_1, vtype) == 40 &&
              offsetof(reply_from_1, elements) == 48 && offsetof(reply_from_1, element) == 56);
static_assert(offsetof(read_task_from_1, elements) == 8 && offsetof(read_task_from_1, obj) == 24 &&
              offsetof(read_task_from_1, parent) == 32);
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
using create_reader_function = void* (*)(const reader_functions_from_1* functions);
using free_reader_function = void (*)(void* reader);

// What the library's functions that return a status return on success.
constexpr int library_ok = 0;

struct library_binding {
  free_reply_function free_reply;
  connect_function connect;
  free_context_function free_context;
  command_function command;
  append_function append;  // Null, with read, for a library that cannot send ahead.
  read_function read;
  // Of the newer generation: every connection reads through a reader of ours (below).
  set_push_function set_push;
  create_reader_function create_reader;
  free_reader_function free_reader;
  bool is_from_1;
};

constinit library_binding bound{};

// Looked up in this order; the first that is missing is reported.
constexpr const char* function_names[] = {"freeReplyObject", "redisConnect", "redisFree",
                                          "redisCommand"};

constexpr const char* append_name = "redisAppendCommand";
constexpr const char* read_name = "redisGetReply";
constexpr const char* set_push_name = "redisSetPushCallback";
// A library with the push callback must have these too.
constexpr const char* reader_function_names[] = {"redisReaderCreateWithFunctions",
                                                 "redisReaderFree"};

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

// The replies that our reader builds are those that the library's own would build, allocated as
// the library allocates by default (it frees them with freeReplyObject), and none of these
// functions recurses. An allocation that fails gives null, which the reader reports as its error.
reply_from_1* new_item(int type) {
  auto* item = static_cast<reply_from_1*>(std::calloc(1, sizeof(reply_from_1)));
  if (item != nullptr) item->type = type;
  return item;
}

void* attached(const read_task_from_1& task, reply_from_1* item) {
  if (item != nullptr && task.parent != nullptr) {
    static_cast<reply_from_1*>(task.parent->obj)->element[task.idx] = item;
  }
  return item;
}

// Its text, with a NUL behind it.
reply_from_1* with_text(reply_from_1* item, std::string_view text) {
  if (item == nullptr) return nullptr;
  item->str = static_cast<char*>(std::malloc(text.size() + 1));
  if (item->str == nullptr) {
    std::free(item);
    return nullptr;
  }
  text.copy(item->str, text.size());
  item->str[text.size()] = '\0';
  item->len = text.size();
  return item;
}

// A verbatim text begins with its format, three letters and ':', which the reply keeps apart.
constexpr std::size_t verbatim_format_bytes = 3;

void* create_text_item(const read_task_from_1* task, char* bytes, std::size_t length) {
  std::string_view text{bytes, length};
  char format[verbatim_format_bytes + 1] = {};
  if (task->type == reply_verbatim && text.size() > verbatim_format_bytes) {
    text.copy(format, verbatim_format_bytes);
    text.remove_prefix(verbatim_format_bytes + 1);
  }
  reply_from_1* item = with_text(new_item(task->type), text);
  if (item != nullptr) std::memcpy(item->vtype, format, sizeof format);
  return attached(*task, item);
}

void* create_list_item(const read_task_from_1* task, std::size_t elements) {
  reply_from_1* item = new_item(task->type);
  if (item == nullptr || elements == 0) return attached(*task, item);
  // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of places, each a pointer to a reply.
  item->element = static_cast<reply_from_1**>(std::calloc(elements, sizeof(reply_from_1*)));
  if (item->element == nullptr) {
    std::free(item);
    return nullptr;
  }
  item->elements = elements;
  return attached(*task, item);
}

void* create_integer_item(const read_task_from_1* task, long long value) {
  reply_from_1* item = new_item(task->type);
  if (item != nullptr) item->integer = value;
  return attached(*task, item);
}

void* create_double_item(const read_task_from_1* task, double value, char* bytes,
                         std::size_t length) {
  reply_from_1* item = with_text(new_item(task->type), {bytes, length});
  if (item != nullptr) item->dval = value;
  return attached(*task, item);
}

void* create_nil_item(const read_task_from_1* task) { return attached(*task, new_item(reply_nil)); }

void* create_bool_item(const read_task_from_1* task, int value) {
  reply_from_1* item = new_item(reply_bool);
  if (item != nullptr) item->integer = value != 0 ? 1 : 0;
  return attached(*task, item);
}

constexpr reader_functions_from_1 flat_reader_functions{
    .create_string = create_text_item,
    .create_array = create_list_item,
    .create_integer = create_integer_item,
    .create_double = create_double_item,
    .create_nil = create_nil_item,
    .create_bool = create_bool_item,
    .free_object = free_newer_reply,
};

// The older generation refuses a reply nested more than a few levels deep; the newer one takes
// any depth, and frees what its reader holds, and the pushes that it drops, by recursing. So a
// new connection's reader, fresh and empty, is replaced by one that frees through the flat free,
// made by the library's own function for readers with their own reply functions; the pushes it
// drops go there too. Only a library with the push callback is taken to lay its context out so.
// False when no reader could be made.
bool guard_reader(context_from_1* context) {
  if (bound.set_push == nullptr) return true;
  bound.set_push(context, free_pushed_reply);
  void* const reader = bound.create_reader(&flat_reader_functions);
  if (reader == nullptr) return false;
  bound.free_reader(std::exchange(context->reader, reader));
  return true;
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
  void* const set_push = library_function(library, set_push_name);
  void* reader_functions[std::size(reader_function_names)] = {};
  for (std::size_t row = 0; set_push != nullptr && row < std::size(reader_function_names); ++row) {
    reader_functions[row] = library_function(library, reader_function_names[row]);
    if (reader_functions[row] == nullptr) {
      raise_eval_error(error::library_function_missing, reader_function_names[row]);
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
      .set_push = reinterpret_cast<set_push_function>(set_push),
      .create_reader = reinterpret_cast<create_reader_function>(reader_functions[0]),
      .free_reader = reinterpret_cast<free_reader_function>(reader_functions[1]),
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
    if (!result.refused && !guard_reader(static_cast<context_from_1*>(context))) {
      bound.free_context(context);
      result.context = nullptr;
    }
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
