// The entry of both programs.
#pragma once

namespace morv {

int host_main(int argc, char** argv);

}  // namespace morv
