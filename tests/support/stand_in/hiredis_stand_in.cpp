// A stand-in for the 1.x Redis client library, for what no real library and server show. It
// connects to nothing: each command names the reply it wants.
//
//   REPLY item          one reply: s:text, i:number, d:number, anything else nil
//   MAP item...         a map of them, keys and values in turn, also of odd length
//   GET key             map... a map, dbl... a double, drop... no reply, any other key a string
//                       of the key itself
//   LRANGE key 0 -1     dbls: two doubles; any other key: an empty array
// Connecting to the host "null" makes no context. Commands may be sent ahead of their replies,
// which come in turn. Built with MORV_STAND_IN_WITHOUT_COMMAND, it lacks redisCommand; with
// MORV_STAND_IN_WITHOUT_AHEAD, the two functions that send ahead; with MORV_STAND_IN_WITH_PUSH, it
// has the push callback of the real 1.x, but not the functions that make and free readers.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

struct reply {
  int type;
  long long integer;
  double dval;
  std::size_t len;
  char* str;
  char vtype[4];
  std::size_t elements;
  reply** element;
};

struct context {
  const void* funcs;
  int err;
  char errstr[128];
  std::deque<reply*>* owed;  // The replies not yet read, null for those that never come.
};

constexpr int status_ok = 0;
constexpr int status_error = -1;

reply* new_reply(int type, const std::string& text = {}) {
  auto* made = static_cast<reply*>(std::calloc(1, sizeof(reply)));
  made->type = type;
  if (!text.empty() || type == 1 || type == 5 || type == 6 || type == 7) {
    made->str = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(made->str, text.data(), text.size());
    made->str[text.size()] = '\0';
    made->len = text.size();
  }
  return made;
}

reply* new_container(int type, const std::vector<reply*>& items) {
  reply* made = new_reply(type);
  made->elements = items.size();
  made->element = static_cast<reply**>(std::calloc(items.size() + 1, sizeof(reply*)));
  for (std::size_t index = 0; index < items.size(); ++index) made->element[index] = items[index];
  return made;
}

reply* item(const std::string& word) {
  const std::string rest = word.size() > 2 ? word.substr(2) : std::string{};
  if (word.starts_with("s:")) return new_reply(1, rest);
  if (word.starts_with("i:")) {
    reply* made = new_reply(3);
    made->integer = std::strtoll(rest.c_str(), nullptr, 10);
    return made;
  }
  if (word.starts_with("d:")) {
    reply* made = new_reply(7, rest);
    made->dval = std::strtod(rest.c_str(), nullptr);
    return made;
  }
  return new_reply(4);
}

// The words of a command, as the library's format rules make them.
[[maybe_unused]] std::vector<std::string> words_of(const char* format, va_list arguments) {
  std::vector<std::string> words;
  std::string word;
  bool touched = false;
  for (const char* at = format; *at != '\0'; ++at) {
    if (*at == ' ') {
      if (touched) words.push_back(word);
      word.clear();
      touched = false;
      continue;
    }
    touched = true;
    if (*at != '%' || at[1] == '\0') {
      word += *at;
      continue;
    }
    ++at;
    if (*at == 'b') {
      const char* bytes = va_arg(arguments, const char*);
      const std::size_t length = va_arg(arguments, std::size_t);
      word.append(bytes, length);
    } else if (*at == 's') {
      word += va_arg(arguments, const char*);
    } else if (*at == '%') {
      word += '%';
    }
  }
  if (touched) words.push_back(word);
  return words;
}

[[maybe_unused]] reply* answer(const std::vector<std::string>& words) {
  if (words.empty()) return new_reply(6, "ERR empty");
  const std::string& name = words[0];
  std::vector<reply*> items;
  if (name == "MAP") {
    for (std::size_t index = 1; index < words.size(); ++index) items.push_back(item(words[index]));
    return new_container(9, items);
  }
  if (name == "REPLY" && words.size() == 2) return item(words[1]);
  if (name == "GET" && words.size() == 2) {
    if (words[1].starts_with("drop")) return nullptr;
    if (words[1].starts_with("map")) return new_container(9, {item("s:k"), item("s:v")});
    if (words[1].starts_with("dbl")) return item("d:1.5");
    return new_reply(1, words[1]);
  }
  if (name == "LRANGE" && words.size() == 4) {
    if (words[1] == "dbls") return new_container(2, {item("d:1.5"), item("d:2")});
    return new_container(2, {});
  }
  return new_reply(6, "ERR unknown command");
}

[[maybe_unused]] void queue_answer(void* connection, const char* format, va_list arguments) {
  static_cast<context*>(connection)->owed->push_back(answer(words_of(format, arguments)));
}

[[maybe_unused]] int next_reply(void* connection, void** out) {
  std::deque<reply*>& owed = *static_cast<context*>(connection)->owed;
  *out = nullptr;
  if (owed.empty()) return status_error;
  *out = owed.front();
  owed.pop_front();
  return *out != nullptr ? status_ok : status_error;
}

}  // namespace

extern "C" {

void freeReplyObject(void* object) {
  auto* freed = static_cast<reply*>(object);
  if (freed == nullptr) return;
  for (std::size_t index = 0; index < freed->elements; ++index)
    freeReplyObject(freed->element[index]);
  std::free(freed->element);
  std::free(freed->str);
  std::free(freed);
}

void* redisConnect(const char* host, int) {
  if (std::strcmp(host, "null") == 0) return nullptr;
  auto* made = static_cast<context*>(std::calloc(1, sizeof(context)));
  made->funcs = made;
  made->owed = new std::deque<reply*>;
  return made;
}

// Only the newer generation has it; the bridge looks for it to know the layouts.
void* redisConnectWithOptions(const void*) { return nullptr; }

void redisFree(void* connection) {
  auto* freed = static_cast<context*>(connection);
  for (reply* left : *freed->owed) freeReplyObject(left);
  delete freed->owed;
  std::free(freed);
}

#ifndef MORV_STAND_IN_WITHOUT_COMMAND
void* redisCommand(void* connection, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  queue_answer(connection, format, arguments);
  va_end(arguments);
  void* first = nullptr;
  next_reply(connection, &first);
  return first;
}
#endif

#ifndef MORV_STAND_IN_WITHOUT_AHEAD
int redisAppendCommand(void* connection, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  queue_answer(connection, format, arguments);
  va_end(arguments);
  return status_ok;
}

int redisGetReply(void* connection, void** out) { return next_reply(connection, out); }
#endif

#ifdef MORV_STAND_IN_WITH_PUSH
using push_callback = void (*)(void*, void*);
push_callback redisSetPushCallback(void*, push_callback) { return nullptr; }
#endif

}  // extern "C"
