#include "support/redis_server.h"

#include <stdexcept>

#include "support/loopback.h"
#include "support/site.h"

namespace morv::test {

namespace fs = std::filesystem;

redis_server::redis_server() {
  directory_ = fresh_directory("morv-redis");
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_port();
    server_ = std::make_unique<process>(command{
        .program = "redis-server",
        .arguments = {"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                      "--save", "", "--appendonly", "no", "--dir", directory_.string(),
                      "--enable-debug-command", "local"},
    });
    if (wait_for_listener(port_)) return;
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
