#include "platform/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace vob::platform {

// What is known of one address. A stream that was opened elsewhere starts out open.
struct StreamHold::Record {
  std::mutex mutex;
  int generation = 0;
  bool closed = false;
};

namespace {

constexpr int generation_count = 1 << 29;  // so that each is a fixnum

// Never destroyed, since threads may still print while the process ends.
std::mutex records_mutex;
auto& records = *new std::unordered_map<std::FILE*, StreamHold::Record>;

// This is asked for every character, so each thread remembers its last answer.
StreamHold::Record& record_of(std::FILE* file) {
  thread_local std::FILE* last_file;
  thread_local StreamHold::Record* last_record;
  if (file != last_file) {
    const std::lock_guard guard(records_mutex);
    last_record = &records[file];
    last_file = file;
  }
  return *last_record;
}

// A new generation for a stream that was just opened at an address that may have been used.
Stream opened(std::FILE* file) {
  StreamHold::Record& record = record_of(file);
  const std::lock_guard guard(record.mutex);
  record.closed = false;
  record.generation = (record.generation + 1) % generation_count;
  return {file, record.generation};
}

}  // namespace

Stream open_stream(const char* path, Direction direction) {
  std::FILE* const file = std::fopen(path, direction == Direction::input ? "re" : "we");
  if (!file) return {};
  struct stat status;
  if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file);
    return {};
  }
  return opened(file);
}

Stream create_stream(const char* path) {
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return {};
  std::FILE* const file = fdopen(descriptor, "w");
  if (!file) {
    const int error_number = errno;
    close(descriptor);
    errno = error_number;
    return {};
  }
  return opened(file);
}

StreamHold::StreamHold(Stream stream) : file_(stream.file), open_(stream.is_console()) {
  if (!file_ || stream.is_console()) return;
  record_ = &record_of(file_);
  record_->mutex.lock();
  open_ = !record_->closed &&
          (stream.generation == record_->generation || stream.generation == any_generation);
}

StreamHold::~StreamHold() {
  if (record_) record_->mutex.unlock();
}

bool StreamHold::close() {
  record_->closed = true;
  open_ = false;
  const bool failed_earlier = std::ferror(file_);
  return std::fclose(file_) == 0 && !failed_earlier;
}

bool flush_stream(std::FILE* stream) {
  const bool arrived = std::fflush(stream) == 0 && !std::ferror(stream);
  std::clearerr(stream);
  return arrived;
}

int read_byte(std::FILE* stream) {
  errno = 0;
  const int byte = std::getc(stream);
  if (byte != EOF || errno != EINTR) return byte;
  std::clearerr(stream);
  return interrupted;
}

}  // namespace vob::platform
