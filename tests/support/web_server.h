// lighttpd on a free loopback port, running the programs of a site as CGI programs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/process.h"
#include "support/site.h"

namespace morv::test {

struct http_answer {
  int status = 0;
  std::string headers;  // As they came, lines ending in CR LF.
  std::string body;
};

class web_server {
 public:
  // The settings are lines added to the server's configuration.
  explicit web_server(const site& where, std::string_view settings = "");
  web_server(const web_server&) = delete;
  ~web_server();

  int port() const { return port_; }

  // POST to /PROGRAM (morv or morv-debug) with this body.
  http_answer post(const std::string& body, const std::string& program = "morv") const;

  std::string error_log() const;
  // What the programs wrote to standard error.
  std::string programs_log() const;

 private:
  std::filesystem::path directory_;
  int port_ = 0;
  std::unique_ptr<process> server_;
};

}  // namespace morv::test
