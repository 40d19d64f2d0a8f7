// What the host tells the Redis bridge.
#pragma once

#include <span>
#include <string>

namespace morv {

// The COMMAND texts, sent on every new connection. They must outlive the run.
void rds_set_connect_commands(std::span<const std::string> commands);

void rds_close_all_connections() noexcept;

}  // namespace morv
