#include "support/redis_server.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/loopback.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

bool accepts(int port) {
  const int client = connect_to(port);
  if (client >= 0) close(client);
  return client >= 0;
}

}  // namespace

redis_server::redis_server() {
  std::string pattern = fs::temp_directory_path() / "morv-redis-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error{"cannot make a directory"};
  directory_ = pattern;
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_port();
    server_ = std::make_unique<process>(command{
        .program = "redis-server",
        .arguments = {"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                      "--save", "", "--appendonly", "no", "--dir", directory_.string()},
    });
    for (int wait = 0; wait < 500; ++wait) {
      if (accepts(port_)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    server_.reset();
  }
  throw std::runtime_error{"redis-server does not start"};
}

redis_server::~redis_server() {
  server_.reset();
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

std::string redis_server::prelude(const std::string& library) const {
  return "var hiredis = '" + library + "';\nvar server = '" + address() +
         "';\nfunction fresh() { var db = openDb(0, hiredis, server);"
         " redis_command(db, 'FLUSHALL'); return db; }\n";
}

void redis_server::kill() { server_.reset(); }

}  // namespace morv::test
