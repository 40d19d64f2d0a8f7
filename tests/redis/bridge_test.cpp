// What script cases cannot show of the Redis bridge: message texts, the COMMAND lines of the
// configuration, how many commands a batch takes and which, a server that goes away mid-call, and
// one whose replies nest deeper than any value. The tests of RedisBridge run with every client
// library.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/client_libraries.h"
#include "support/loopback.h"
#include "support/process.h"
#include "support/redis_server.h"
#include "support/site.h"

namespace morv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The server's command counts, through a script: INFO's own reply is a verbatim text in the third
// protocol, which the bridge refuses, while a script's is a plain string in either.
constexpr const char* command_stats = R"js(
  function stats(db) { return redis_command(db, 'EVAL "return redis.call(\'INFO\', \'commandstats\')" 0'); }
)js";

// The script runs main() after the prelude; its output is returned.
std::string run_script(const site& here, const redis_server& server, const std::string& body,
                       const std::string& library) {
  return here.console(server.prelude(library) + command_stats + "function main() {\n" + body +
                      "\n}\n");
}

// How often the server ran a command since the last CONFIG RESETSTAT.
std::string calls_of(const std::string& command) {
  return "var all = stats(db), at = all.indexOf('cmdstat_" + command +
         ":calls='); console.log(all.substring(at, all.indexOf(',', at)));";
}

// Whether the server holds the key, asked on a connection of its own.
bool server_holds(int port, const std::string& key) {
  const int client = connect_to(port);
  if (client < 0) return false;
  const std::string ask = "EXISTS " + key + "\r\n";
  char answer[16] = {};
  const bool holds = write(client, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size()) &&
                     read(client, answer, sizeof answer - 1) > 0 &&
                     std::string_view{answer}.starts_with(":1");
  close(client);
  return holds;
}

// The commands that a server runs from the moment this connection asks to see them, each as
// MONITOR shows its words: "RPUSH" "l" "a".
class watched_commands {
 public:
  explicit watched_commands(int port) : socket_{connect_to(port)} {
    const std::string ask = "MONITOR\r\n";
    if (socket_ < 0 || write(socket_, ask.data(), ask.size()) != static_cast<ssize_t>(ask.size())) {
      throw std::runtime_error{"no MONITOR connection"};
    }
    while (seen_.find("+OK\r\n") == std::string::npos) {
      if (!read_more()) throw std::runtime_error{"MONITOR is not answered"};
    }
    seen_.erase(0, seen_.find("+OK\r\n") + 5);
  }
  watched_commands(const watched_commands&) = delete;
  ~watched_commands() { close(socket_); }

  // The commands seen up to the first that holds `last`, or up to a silence of five seconds.
  std::vector<std::string> until(const std::string& last) {
    std::vector<std::string> commands;
    do {
      for (std::size_t end = seen_.find("\r\n"); end != std::string::npos;
           end = seen_.find("\r\n")) {
        const std::string line = seen_.substr(0, end);
        seen_.erase(0, end + 2);
        const std::size_t words = line.find("] ");
        commands.push_back(words == std::string::npos ? line : line.substr(words + 2));
        if (commands.back().find(last) != std::string::npos) return commands;
      }
    } while (read_more());
    return commands;
  }

 private:
  bool read_more() {
    pollfd wanted{socket_, POLLIN, 0};
    char bytes[4096];
    if (poll(&wanted, 1, 5000) != 1) return false;
    const ssize_t count = read(socket_, bytes, sizeof bytes);
    if (count <= 0) return false;
    seen_.append(bytes, static_cast<std::size_t>(count));
    return true;
  }

  int socket_;
  std::string seen_;
};

// A server that answers GET with a reply nested deeper than any value, as its key names: whole,
// cut short by the server closing the connection, broken by a line that is no reply, or pushed
// ahead of the real reply. Every other command is answered +OK.
class deep_server {
 public:
  explicit deep_server(std::size_t depth) : depth_{depth} {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error{"no deep server"};
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread{[this] { serve(); }};
  }
  deep_server(const deep_server&) = delete;
  ~deep_server() {
    stopping_ = true;
    thread_.join();
    close(listener_);
  }

  std::string address() const { return "redis://127.0.0.1/" + std::to_string(port_); }

 private:
  struct client {
    int socket;
    std::string read;
  };

  void serve() {
    std::vector<client> clients;
    while (!stopping_) {
      std::vector<pollfd> wanted{{listener_, POLLIN, 0}};
      for (const client& each : clients) wanted.push_back({each.socket, POLLIN, 0});
      if (poll(wanted.data(), wanted.size(), 50) <= 0) continue;
      if ((wanted[0].revents & POLLIN) != 0)
        clients.push_back({accept(listener_, nullptr, nullptr), {}});
      for (std::size_t index = 1; index < wanted.size(); ++index) {
        if (wanted[index].revents == 0) continue;
        client& from = clients[index - 1];
        char bytes[4096];
        const ssize_t count = read(from.socket, bytes, sizeof bytes);
        if (count > 0) from.read.append(bytes, static_cast<std::size_t>(count));
        if (count <= 0 || !answer(from)) {
          close(from.socket);
          from.socket = -1;
        }
      }
      std::erase_if(clients, [](const client& each) { return each.socket < 0; });
    }
    for (const client& each : clients) close(each.socket);
  }

  // Answers the commands read whole; false once the connection is to close.
  bool answer(client& from) const {
    for (std::vector<std::string> words; take_command(from.read, words); words.clear()) {
      std::string reply = "+OK\r\n";
      if (words.size() == 2 && words[0] == "GET") {
        std::string nested;
        for (std::size_t level = 0; level < depth_; ++level)
          nested += words[1] == "pushed" ? ">1\r\n" : "*1\r\n";
        if (words[1] == "whole") reply = nested + "$1\r\na\r\n";
        if (words[1] == "cut") reply = nested;
        if (words[1] == "broken") reply = nested + "?\r\n";
        if (words[1] == "pushed") reply = nested + "$1\r\na\r\n$1\r\nv\r\n";
      }
      for (std::size_t sent = 0; sent < reply.size();) {
        const ssize_t count = write(from.socket, reply.data() + sent, reply.size() - sent);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
      }
      if (words.size() == 2 && words[1] == "cut") return false;
    }
    return true;
  }

  // A command as the client library writes it: *n, then n times $length and the bytes.
  static bool take_command(std::string& read, std::vector<std::string>& words) {
    std::size_t at = 0;
    const auto line = [&]() -> std::optional<std::string> {
      const std::size_t end = read.find("\r\n", at);
      if (end == std::string::npos) return {};
      std::string text = read.substr(at, end - at);
      at = end + 2;
      return text;
    };
    const std::optional<std::string> count = line();
    if (!count || count->empty() || (*count)[0] != '*') return false;
    for (int word = 0; word < std::stoi(count->substr(1)); ++word) {
      const std::optional<std::string> length = line();
      if (!length) return false;
      const std::size_t size = std::stoul(length->substr(1));
      if (read.size() < at + size + 2) return false;
      words.push_back(read.substr(at, size));
      at += size + 2;
    }
    read.erase(0, at);
    return true;
  }

  std::size_t depth_;
  int listener_;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// Each test runs with every client library, its site configured for it.
class RedisBridge : public testing::TestWithParam<client_library> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(is_present(GetParam()));
    configure("");
  }

  // The library's configuration lines, then the test's own.
  void configure(const std::string& lines) const {
    here.configure(GetParam().configuration + lines);
  }

  std::string run(const redis_server& server, const std::string& body) const {
    return run_script(here, server, body, GetParam().path);
  }

  const site here;
};

TEST_P(RedisBridge, MessagesShowWhatWentWrong) {
  const redis_server server;
  const std::string output = run(server, R"(
    var db = fresh();
    try { redis_command(db, 'NOSUCH 1'); } catch (e) { console.log(e.message); }
    try { redis_command(db, 'SET k 10%'); } catch (e) { console.log(e.message); }
    try { redis_delete(db, 'k:%1'); } catch (e) { console.log(e.message); }
    try { redis_execute(db, 'RPUSH l', 'x', [1]); } catch (e) { console.log(e.message); }
    try { openDb(0, hiredis, 'redis://127.0.0.1/1'); } catch (e) { console.log(e.message); }
  )");
  EXPECT_THAT(output, HasSubstr("redis関数のcommand replyエラー(ERR unknown command"));
  EXPECT_THAT(output, HasSubstr("(Escapeされていない文字%があります)"));
  EXPECT_THAT(output, HasSubstr("redis関数のcommand文字列不正(文字%でのBindがありません)"));
  EXPECT_THAT(output, HasSubstr("サーバーへの接続エラー(Connection refused)"));
}

// The stand-ins lack a function that every real library of their kind has.
TEST(RedisBinding, MessagesNameThePathAndTheFunction) {
  const site here;
  const redis_server server;
  const std::string output = run_script(here, server,
                                        std::string{R"(
    try { openDb(0, ' /nowhere/client.so ', server); } catch (e) { console.log(e.message); }
    try { openDb(0, ')"} + MORV_PARTIAL_STAND_IN_PATH +
                                            R"(', server); } catch (e) { console.log(e.message); }
    try { openDb(0, ')" + MORV_PUSHING_STAND_IN_PATH +
                                            R"(', server); } catch (e) { console.log(e.message); }
  )",
                                        MORV_HIREDIS_PATH);
  EXPECT_THAT(output, HasSubstr("ダイナミック リンク ライブラリ('/nowhere/client.so')ロード失敗"));
  EXPECT_THAT(output, HasSubstr("ダイナミック リンク ライブラリ関数'redisCommand'へのリンク失敗"));
  EXPECT_THAT(
      output,
      HasSubstr(
          "ダイナミック リンク ライブラリ関数'redisReaderCreateWithFunctions'へのリンク失敗"));
}

// A COMMAND line that switches to the third protocol makes every connection fail with the older
// library, which cannot read the reply.
TEST(RedisBinding, TheOlderLibraryCannotReadTheThirdProtocol) {
  const site here;
  here.configure("COMMAND = HELLO 3\n");
  const redis_server server;
  const std::string output = run_script(here, server, R"(
    try { openDb(0, hiredis, server); } catch (e) { console.log(e.message); }
  )",
                                        MORV_HIREDIS_PATH);
  EXPECT_THAT(output, HasSubstr("redis関数のcommandエラー(HELLO)"));
}

TEST_P(RedisBridge, CommandLinesGoToEveryNewConnection) {
  configure(
      "COMMAND = INCR connects\nCOMMAND = RPUSH seen \"a b\" '%s'\n"
      "COMMAND = AUTH nobody wrong\n");
  const redis_server server;
  const std::string output = run(server, R"(
    var db = openDb(0, hiredis, server);
    closeDb(openDb(0, hiredis, server));
    console.log(redis_command(db, 'GET connects'), redis_command(db, 'LRANGE seen 0 -1'));
  )");
  EXPECT_EQ(output, "(L) \"2\"[\"a b\",\"%s\",\"a b\",\"%s\"]\n");
}

// A new value of a sorted list goes in front of the first member greater than it, which LINSERT
// finds whatever texts repeat among the members and the values. The list is watched from before
// it is read, and the writes go as one transaction.
TEST_P(RedisBridge, SortedInsertsGoInFrontOfTheNextGreaterMember) {
  const redis_server server;
  watched_commands watched{server.port()};
  const std::string output = run(server, R"(
    var db = fresh();
    redis_command(db, 'RPUSH L a b b e');
    redis_command(db, 'ECHO start');
    redis_linsert(db, 'L', ['d', 'c', 'c', 'f']);
    redis_linsert(db, 'L', 'a');
    redis_command(db, 'ECHO done');
    console.log(redis_command(db, 'LRANGE L 0 -1'));
  )");
  std::vector<std::string> commands = watched.until("\"ECHO\" \"done\"");
  commands.erase(commands.begin(), std::ranges::find(commands, R"("ECHO" "start")") + 1);
  EXPECT_THAT(commands,
              testing::ElementsAre(
                  R"("WATCH" "L")", R"("LRANGE" "L" "0" "-1")", R"("MULTI")", R"("RPUSH" "L" "f")",
                  R"("LINSERT" "L" "BEFORE" "e" "c")", R"("LINSERT" "L" "BEFORE" "e" "c")",
                  R"("LINSERT" "L" "BEFORE" "e" "d")", R"("EXEC")", R"("WATCH" "L")",
                  R"("LRANGE" "L" "0" "-1")", R"("UNWATCH")", R"("ECHO" "done")"));
  EXPECT_EQ(output, "(L) [\"a\",\"b\",\"b\",\"c\",\"c\",\"d\",\"e\",\"f\"]\n");
}

// Runs that insert into one list at once leave it sorted: each begins again when another changed
// the list between its read and its writes. They start together, at a key that the test sets.
TEST_P(RedisBridge, SortedInsertsOfRunsAtOnceKeepTheOrder) {
  const redis_server server;
  here.write("insert.js", server.prelude(GetParam().path) + R"(
    function insert(i) {
      var db = openDb(0, hiredis, server);
      while (redis_command(db, 'GET go') === null) {}
      redis_linsert(db, 'L', 'k' + i);
    }
  )");
  const std::string setup = run(server, "var db = fresh(); redis_command(db, 'RPUSH L a m z');");
  ASSERT_EQ(setup, "");
  constexpr int runs = 16;
  std::vector<std::unique_ptr<process>> started;
  for (int i = 1; i <= runs; ++i) {
    started.push_back(std::make_unique<process>(
        here.program({"-e", "insert(" + std::to_string(i) + ")", "insert.js"})));
  }
  const std::string go = run(server, "redis_command(openDb(0, hiredis, server), 'SET go 1');");
  ASSERT_EQ(go, "");
  for (auto& one : started) EXPECT_EQ(output_of(one->wait()), "");
  const std::string output = run(server, R"(
    var list = redis_command(openDb(0, hiredis, server), 'LRANGE L 0 -1');
    var sorted = list.slice(0); sorted.sort();
    console.log(list.length, list.join(' ') === sorted.join(' '));
  )");
  EXPECT_EQ(output, "(L) 19true\n");
}

// The server closes the connection after QUIT, so the next line gets no reply.
TEST_P(RedisBridge, NoSecretOfACommandLineShows) {
  configure("COMMAND = QUIT\nCOMMAND = AUTH sesame open\n");
  const redis_server server;
  const std::string output = run(server, R"(
    try { openDb(0, hiredis, server); } catch (e) { console.log(e.message); }
  )");
  EXPECT_THAT(output, HasSubstr("redis関数のcommandエラー(AUTH)"));
  EXPECT_THAT(output, Not(HasSubstr("sesame")));
}

TEST_P(RedisBridge, BatchesTakeFewCommands) {
  const redis_server server;
  const std::string output = run(server, R"(
    var db = fresh();
    var values = []; for (var i = 0; i < 120; i++) values[i] = 'v' + i;
    redis_command(db, 'CONFIG RESETSTAT');
    redis_execute(db, 'RPUSH l', '%1', values);
    )" + calls_of("rpush") + R"(
    var many = []; for (var i = 0; i < 20000; i++) many[i] = 'key' + i;
    redis_execute(db, 'RPUSH many', '%1', many);
    redis_execute(db, 'MSET', 'k:%1 x', many);
    redis_command(db, 'CONFIG RESETSTAT');
    redis_delete(db, 'k:[many]');
    )" + calls_of("del") + R"(
    console.log(redis_command(db, 'DBSIZE'));
    redis_command(db, 'CONFIG RESETSTAT');
    redis_delete(db, 'k:[none]');
    console.log(stats(db).indexOf('cmdstat_del'));
  )");
  EXPECT_EQ(output, "(L) \"cmdstat_rpush:calls=4\"\n(L) \"cmdstat_del:calls=4\"\n(L) 2\n(L) -1\n");
}

TEST_P(RedisBridge, AServerThatGoesAwayIsAnErrorToCatch) {
  const redis_server server;
  const std::string output = run(server, R"(
    var db = fresh();
    redis_command(db, 'RPUSH ids 1 2 3');
    try {
      record_map(db, 'k:[ids]', 'if (%1 == "2") try { redis_command(db, "SHUTDOWN NOSAVE"); } catch (e) { console.log(e.name); }');
    } catch (e) { console.log(e.name); }
    try { redis_command(db, 'PING'); } catch (e) { console.log(e.name); }
    try { openDb(0, hiredis, server); } catch (e) { console.log(e.name); }
  )");
  EXPECT_EQ(output, "(L) \"6065\"\n(L) \"6065\"\n(L) \"6065\"\n(L) \"6025\"\n");
}

TEST_P(RedisBridge, AServerKilledWhileKeysAreReadIsAnErrorToCatch) {
  redis_server server;
  // Once the keys are in place, the server is stopped while the script reads them over and over:
  // the GETs of a batch are out, and their replies read or owed.
  std::thread killer{[&server] {
    for (int wait = 0; wait < 3000 && !server_holds(server.port(), "filled"); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
    server.kill();
  }};
  const std::string output = run(server, R"(
    var db = fresh();
    var ids = []; for (var i = 0; i < 20000; i++) ids[i] = i;
    redis_execute(db, 'RPUSH ids', '%1', ids);
    redis_execute(db, 'MSET', 'p:%1 %1', ids);
    redis_command(db, 'SET filled 1');
    var code;
    for (var round = 0; round < 5000 && !code; round++) {
      try {
        redis_get(db, 'p:[ids]');
        record_hash(db, 'p:[ids]', 1);
        redis_aggregate(db, 'p:[ids]', {count: 1, sum: 'value'});
      } catch (e) { code = e.name; }
    }
    console.log(code);
    try { redis_command(db, 'PING'); } catch (e) { console.log(e.name); }
  )");
  killer.join();
  EXPECT_EQ(output, "(L) \"6065\"\n(L) \"6065\"\n");
}

TEST_P(RedisBridge, ABodyMayCloseTheConnectionItRunsOn) {
  const redis_server server;
  const std::string output = run(server, R"(
    var db = fresh();
    redis_command(db, 'RPUSH ids 1 2 3');
    try { record_map(db, 'k:[ids]', 'closeDb(db)'); } catch (e) { console.log(e.name); }
    try { redis_get(db, '{closeDb(db); [1, 2]}'); } catch (e) { console.log(e.name); }
    var again = openDb(0, hiredis, server);
    try { redis_keys(again, '{closeDb(again); [1, 2]}:[ids]'); } catch (e) { console.log(e.name); }
    var third = openDb(0, hiredis, server);
    console.log(redis_keys(third, '{redis_command(third, "RPUSH x a"); redis_keys(third, "[x]")}:y'));
  )");
  EXPECT_EQ(output, "(L) \"6340\"\n(L) \"6185\"\n(L) \"6520\"\n(L) [\"a:y\"]\n");
}

// The older library refuses a reply nested more than a few levels deep; the newer one reads any
// depth, and its own freeing of what it has read would recurse as deep. The program runs on a
// small stack, so that a reply of moderate size is deeper than the stack allows.
TEST_P(RedisBridge, RepliesNestedDeeperThanAnyValueAreErrorsToCatch) {
  const redis_server server;
  const deep_server deep{30000};
  here.write("main.js", server.prelude(GetParam().path) + R"(
    function main() {
      var all = [];
      var keys = ['whole', 'pushed', 'broken', 'cut'];
      for (var i = 0; i < keys.length; i++) {
        var db = openDb(0, hiredis, ')" +
                            deep.address() + R"(');
        all[i] = db;
        try { console.log(redis_command(db, 'GET ' + keys[i])); } catch (e) { console.log(e.name); }
      }
      try { console.log(redis_command(all[0], 'PING')); } catch (e) { console.log(e.name); }
      for (var i = 0; i < all.length; i++) closeDb(all[i]);
      console.log('closed');
    }
  )");
  command small_stack = here.program({"-e", "main()", "main.js"});
  small_stack.arguments.insert(small_stack.arguments.begin(),
                               {"sh", "-c", "ulimit -s 512 && exec \"$@\"", "sh"});
  small_stack.program = "sh";
  const std::string output = output_of(morv::test::run(small_stack));
  const bool newer = GetParam().path != MORV_HIREDIS_PATH;
  EXPECT_EQ(output,
            newer
                ? "(L) \"1400\"\n(L) \"v\"\n(L) \"6065\"\n(L) \"6065\"\n(L) true\n(L) \"closed\"\n"
                : "(L) \"6065\"\n(L) \"6065\"\n(L) \"6065\"\n(L) \"6065\"\n(L) \"6065\"\n(L) "
                  "\"closed\"\n");
}

INSTANTIATE_TEST_SUITE_P(, RedisBridge, testing::ValuesIn(client_libraries()), library_name);

}  // namespace
}  // namespace morv::test
