// A debugger for the tests: it listens on a free loopback port, takes morv-debug's connection and
// speaks the link's frames, acknowledging as the runtime does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morv::test {

class debug_peer {
 public:
  debug_peer();
  debug_peer(const debug_peer&) = delete;
  ~debug_peer();

  int port() const { return port_; }

  // False when no connection came within the wait.
  bool accept(int wait_ms = 20000);

  // The next payload, acknowledged. Fails the test on a timeout or a hang-up.
  std::string receive();
  // The next payload, without the acknowledgement.
  std::string receive_unanswered();
  // Sends a frame and checks the acknowledgement.
  void send(std::string_view payload);
  // Bytes as they are, without waiting for anything.
  void send_raw(std::string_view bytes);
  // True when the runtime closed the connection, within the wait.
  bool closed_by_runtime(int wait_ms = 20000);
  void hang_up();

  // Answers a module request: the content, then the lists.
  void deliver(std::string_view content, std::string_view lists = "&&&&");

 private:
  std::string read_exact(std::size_t count);
  std::size_t read_number();

  int listener_;
  int link_ = -1;
  int port_ = 0;
};

std::string number_frame(std::size_t number);
std::string base64(std::string_view bytes);

// A CGI request body that names the modules and the TOP call.
std::string request_body(const std::vector<std::string>& modules, std::string_view top);

}  // namespace morv::test
