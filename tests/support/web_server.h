// Web servers on free loopback ports, running the programs of a site as CGI programs: lighttpd,
// and Apache with the deployment guide's own example.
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
  // POST to /morv with this body in chunks, which carries no Content-Length.
  http_answer post_chunked(const std::string& body) const;

  std::string error_log() const;
  // What the programs wrote to standard error.
  std::string programs_log() const;

 private:
  std::filesystem::path directory_;
  int port_ = 0;
  std::unique_ptr<process> server_;
};

// The two ways Apache runs CGI programs: mod_cgi forks them from a prefork child, mod_cgid from a
// daemon of its own that the threaded MPMs ask through a socket.
enum class apache_cgi { prefork_mod_cgi, event_mod_cgid };

// Debian's Apache with a configuration and logs of its own, never the system's. What it serves is
// the Apache example of docs/deploy.md, read from the document with the site in place of its
// folder, so that the example cannot change without this rig's tests seeing it.
class apache_server {
 public:
  apache_server(const site& where, apache_cgi module);
  apache_server(const apache_server&) = delete;
  ~apache_server();

  // POST to the example's URL of morv, with this query string when it is not empty, and the body
  // in chunks when `chunked` is set.
  http_answer post(const std::string& body, const std::string& query = "",
                   bool chunked = false) const;

  // Apache's ErrorLog, which gets what the programs write to standard error.
  std::string error_log() const;

 private:
  // All but making the folder, which the constructor removes again when this fails.
  void start(const site& where, apache_cgi module);

  std::filesystem::path directory_;
  int port_ = 0;
  std::unique_ptr<process> server_;
};

}  // namespace morv::test
