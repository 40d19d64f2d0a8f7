// A private Redis server on a free loopback port, without persistence, stopped with the object.
// It takes DEBUG from loopback clients: DEBUG PROTOCOL answers with a reply of the kind it names.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/process.h"

namespace morv::test {

class redis_server {
 public:
  redis_server();
  redis_server(const redis_server&) = delete;
  ~redis_server();

  int port() const { return port_; }
  // The connection text that openDb takes.
  std::string address() const { return "redis://127.0.0.1/" + std::to_string(port_); }

  // Script code that defines `hiredis` (the client library's path), `server` (the address) and
  // fresh(), which connects and empties the server.
  std::string prelude(const std::string& library = MORV_HIREDIS_PATH) const;

  // Stops the server at once, as a crash would.
  void kill();

 private:
  std::filesystem::path directory_;
  int port_ = 0;
  std::unique_ptr<process> server_;
};

}  // namespace morv::test
