// Preloaded into a program under test: every pause ends at once and adds a byte to the file that
// MORV_SLEEP_COUNT names, so that a test can count a program's waits without waiting for them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

extern "C" int nanosleep(const timespec*, timespec*) {
  if (const char* path = std::getenv("MORV_SLEEP_COUNT")) {
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0) {
      [[maybe_unused]] const ssize_t written = write(file, ".", 1);
      close(file);
    }
  }
  return 0;
}
