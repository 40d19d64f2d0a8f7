#include "support/web_server.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/loopback.h"

namespace morv::test {

namespace fs = std::filesystem;

namespace {

std::string request_text(const std::string& target, const std::string& body, bool chunked) {
  if (!chunked) {
    return "POST " + target +
           " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }
  // Two chunks where there are bytes enough, so that the body is no single piece.
  std::string request = "POST " + target +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n";
  for (std::string_view rest = body; !rest.empty();) {
    const std::string_view chunk = rest.substr(0, std::max<std::size_t>(rest.size() / 2, 1));
    char size[20];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    request += size + std::string{chunk} + "\r\n";
    rest.remove_prefix(chunk.size());
  }
  return request + "0\r\n\r\n";
}

// The answer of an HTTP/1.1 server comes chunked: its body is given here as the chunks joined.
std::string unchunked(const std::string& body) {
  std::string joined;
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t line_end = body.find("\r\n", at);
    if (line_end == std::string::npos) break;
    const std::size_t size = std::strtoul(body.c_str() + at, nullptr, 16);
    if (size == 0 || line_end + 2 + size > body.size()) break;
    joined += body.substr(line_end + 2, size);
    at = line_end + 2 + size + 2;
  }
  return joined;
}

http_answer http_post(int port, const std::string& target, const std::string& body,
                      bool chunked = false) {
  const int client = connect_to(port);
  if (client < 0) throw std::runtime_error{"cannot connect"};
  const std::string request = request_text(target, body, chunked);
  for (std::string_view rest = request; !rest.empty();) {
    const ssize_t sent = send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(sent));
  }
  std::string answer;
  char buffer[65536];
  for (ssize_t count; (count = recv(client, buffer, sizeof buffer, 0)) > 0;) {
    answer.append(buffer, static_cast<std::size_t>(count));
  }
  close(client);

  http_answer result;
  const std::size_t head_end = answer.find("\r\n\r\n");
  if (answer.starts_with("HTTP/") && head_end != std::string::npos) {
    result.status = std::atoi(answer.c_str() + answer.find(' ') + 1);
    result.headers = answer.substr(0, head_end + 2);
    result.body = answer.substr(head_end + 4);
    if (result.headers.find("\r\nTransfer-Encoding: chunked\r\n") != std::string::npos) {
      result.body = unchunked(result.body);
    }
  }
  return result;
}

// Debian's places for the server and its modules.
constexpr const char* apache_program = "/usr/sbin/apache2";
constexpr const char* apache_modules = "/usr/lib/apache2/modules";
// Apache started as root serves requests, and runs CGI programs, as the user it names, never as
// root; Debian's user for it.
constexpr const char* apache_user = "www-data";

// The lines of the guide's Apache example, with the site's folder in place of the guide's.
std::string guide_example(const fs::path& folder) {
  const std::string guide = read_file(fs::path{MORV_SOURCE_DIR} / "docs/deploy.md");
  const std::size_t section = guide.find("\n### Apache\n");
  const std::size_t start = guide.find("```\n", section);
  const std::size_t end = guide.find("\n```", start);
  if (section == std::string::npos || start == std::string::npos || end == std::string::npos) {
    throw std::runtime_error{"docs/deploy.md shows no Apache example"};
  }
  std::string example = guide.substr(start + 4, end + 1 - (start + 4));
  const std::string_view shown = "/srv/morv";
  std::size_t replaced = 0;
  for (std::size_t at = example.find(shown); at != std::string::npos;
       at = example.find(shown, at + folder.string().size())) {
    example.replace(at, shown.size(), folder.string());
    ++replaced;
  }
  if (replaced == 0) throw std::runtime_error{"the Apache example names no /srv/morv"};
  return example;
}

// Lets the group of the user that Apache runs as into a folder of root's.
void open_to_group(const fs::path& folder, gid_t group) {
  if (chown(folder.c_str(), static_cast<uid_t>(-1), group) != 0 ||
      chmod(folder.c_str(), 0750) != 0) {
    throw std::runtime_error{"cannot open " + folder.string() + " to Apache's group"};
  }
}

}  // namespace

web_server::web_server(const site& where, std::string_view settings) {
  directory_ = fresh_directory("morv-web");
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_port();
    const fs::path configuration = directory_ / "lighttpd.conf";
    std::FILE* file = std::fopen(configuration.c_str(), "w");
    std::fprintf(file,
                 "server.document-root = \"%s\"\n"
                 "server.bind = \"127.0.0.1\"\n"
                 "server.port = %d\n"
                 "server.modules = (\"mod_cgi\")\n"
                 "server.errorlog = \"%s/error.log\"\n"
                 "server.breakagelog = \"%s/programs.log\"\n"
                 "cgi.assign = (\"/morv\" => \"\", \"/morv-debug\" => \"\")\n"
                 "%.*s",
                 where.path().c_str(), port_, directory_.c_str(), directory_.c_str(),
                 static_cast<int>(settings.size()), settings.data());
    std::fclose(file);
    server_ = std::make_unique<process>(command{
        .program = "lighttpd",
        .arguments = {"lighttpd", "-D", "-f", configuration.string()},
    });
    if (wait_for_listener(port_)) return;
    server_.reset();
  }
  throw std::runtime_error{"lighttpd does not start"};
}

web_server::~web_server() {
  server_.reset();
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

http_answer web_server::post(const std::string& body, const std::string& program) const {
  return http_post(port_, "/" + program, body);
}

http_answer web_server::post_chunked(const std::string& body) const {
  return http_post(port_, "/morv", body, true);
}

std::string web_server::error_log() const { return read_file(directory_ / "error.log"); }

std::string web_server::programs_log() const { return read_file(directory_ / "programs.log"); }

apache_server::apache_server(const site& where, apache_cgi module) {
  directory_ = fresh_directory("morv-apache");
  try {
    start(where, module);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
    throw;
  }
}

void apache_server::start(const site& where, apache_cgi module) {
  const bool prefork = module == apache_cgi::prefork_mod_cgi;
  std::string as_user;
  if (geteuid() == 0) {
    // The user must reach the program, the site's files and, for mod_cgid, the daemon's socket in
    // this rig's folder. The site's files are readable by all; its folder and this one are not.
    // The site's program is a link into the build, which may lie where only root can go: a copy
    // stands in its place, as the guide's layout has it.
    const group* apache_group = getgrnam(apache_user);
    if (apache_group == nullptr) throw std::runtime_error{"no group www-data"};
    open_to_group(where.path(), apache_group->gr_gid);
    open_to_group(directory_, apache_group->gr_gid);
    const fs::path program = where.path() / "morv";
    fs::remove(program);
    fs::copy_file(fs::path{MORV_BINARY_DIR} / "morv", program);
    as_user = std::string{"User "} + apache_user + "\nGroup " + apache_user + "\n";
  }
  const std::string example = guide_example(where.path());
  std::string modules;
  for (const char* name :
       {prefork ? "mpm_prefork" : "mpm_event", "authz_core", "alias", prefork ? "cgi" : "cgid"}) {
    modules +=
        std::string{"LoadModule "} + name + "_module " + apache_modules + "/mod_" + name + ".so\n";
  }
  const fs::path configuration = directory_ / "apache.conf";
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_port();
    std::ofstream{configuration} << "ServerRoot \"" + directory_.string() + "\"\n" +
                                        "DefaultRuntimeDir \"" + directory_.string() + "\"\n" +
                                        "PidFile apache.pid\nErrorLog error.log\n" +
                                        "ServerName 127.0.0.1\n" +
                                        "Listen 127.0.0.1:" + std::to_string(port_) + "\n" +
                                        as_user + modules + example;
    if (attempt == 0) {
      // What Apache says of a directive it refuses goes to its standard error alone.
      const finished check = run({.program = apache_program,
                                  .arguments = {"apache2", "-t", "-f", configuration.string()}});
      if (check.status != 0) throw std::runtime_error{"Apache refuses the example: " + check.err};
    }
    // Without leaving its process, Apache opens a session of its own, whose processes it signals
    // when it stops: with FOREGROUND it would signal those of the tests' group too.
    server_ = std::make_unique<process>(command{
        .program = apache_program,
        .arguments = {"apache2", "-DNO_DETACH", "-f", configuration.string()},
    });
    if (wait_for_listener(port_)) return;
    server_.reset();
  }
  throw std::runtime_error{"Apache does not start: " + error_log()};
}

apache_server::~apache_server() {
  // Stopped, Apache ends its children and cgid's daemon; killed, it would leave them behind.
  if (const pid_t pid = std::atoi(read_file(directory_ / "apache.pid").c_str()); pid > 0) {
    kill(pid, SIGTERM);
    server_->wait();
  }
  server_.reset();
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

http_answer apache_server::post(const std::string& body, const std::string& query,
                                bool chunked) const {
  return http_post(port_, query.empty() ? "/app/morv" : "/app/morv?" + query, body, chunked);
}

std::string apache_server::error_log() const { return read_file(directory_ / "error.log"); }

}  // namespace morv::test
