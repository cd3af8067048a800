#include "platform/stream.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <unordered_set>

namespace vob::platform {
namespace {

// The addresses of closed streams, until one is handed out again. Never destroyed, since threads
// may still print while the process ends.
std::mutex closed_mutex;
auto& closed_streams = *new std::unordered_set<std::FILE*>;
std::atomic<unsigned long> closings;

}  // namespace

std::FILE* open_stream(const char* path, Direction direction) {
  std::FILE* const stream = std::fopen(path, direction == Direction::input ? "re" : "we");
  if (!stream) return nullptr;
  struct stat status;
  if (fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(stream);
    return nullptr;
  }
  const std::lock_guard guard(closed_mutex);
  closed_streams.erase(stream);
  return stream;
}

bool flush_stream(std::FILE* stream) {
  const bool arrived = std::fflush(stream) == 0 && !std::ferror(stream);
  std::clearerr(stream);
  return arrived;
}

bool close_stream(std::FILE* stream) {
  {
    const std::lock_guard guard(closed_mutex);
    if (!closed_streams.insert(stream).second) return true;
    ++closings;
  }
  const bool failed_earlier = std::ferror(stream);
  return std::fclose(stream) == 0 && !failed_earlier;
}

bool is_closed(std::FILE* stream) {
  if (stream == stdin || stream == stdout) return false;

  // This is asked for every character, so each thread remembers its last open stream.
  thread_local std::FILE* known_open;
  thread_local unsigned long known_at;
  if (stream == known_open && known_at == closings) return false;

  const std::lock_guard guard(closed_mutex);
  if (closed_streams.contains(stream)) return true;
  known_open = stream;
  known_at = closings;
  return false;
}

int read_byte(std::FILE* stream) {
  errno = 0;
  const int byte = std::getc(stream);
  if (byte != EOF || errno != EINTR) return byte;
  std::clearerr(stream);
  return interrupted;
}

}  // namespace vob::platform
