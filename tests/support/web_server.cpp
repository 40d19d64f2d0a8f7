#include "support/web_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/loopback.h"

namespace morv::test {

namespace fs = std::filesystem;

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
  const int client = connect_to(port_);
  if (client < 0) throw std::runtime_error{"cannot connect"};
  std::string request = "POST /" + program + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body;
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
  }
  return result;
}

std::string web_server::error_log() const { return read_file(directory_ / "error.log"); }

std::string web_server::programs_log() const { return read_file(directory_ / "programs.log"); }

}  // namespace morv::test
