#include "support/redis_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace morv::test {
namespace {

namespace fs = std::filesystem;

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port that nobody listened on a moment ago.
int free_port() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(probe);
    throw std::runtime_error{"no free port"};
  }
  close(probe);
  return ntohs(address.sin_port);
}

bool accepts(int port) {
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopback(port);
  const bool connected =
      connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(client);
  return connected;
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
