// The C library's buffered streams, with what it leaves out: a reference to a closed stream is
// harmless, whichever thread closed it, and an interrupted read is told from the end of input.
#pragma once

#include <cstdio>

namespace vob::platform {

// The C library hands a closed stream's address out again. The generation tells apart the streams
// that have had one address.
inline constexpr int any_generation = -1;
struct Stream {
  std::FILE* file = nullptr;
  int generation = any_generation;

  bool is_console() const { return file == stdin || file == stdout; }
};

enum class Direction { input, output };

// No file if it cannot be opened or is a directory. Programs started later don't inherit it.
Stream open_stream(const char* path, Direction direction);

// An output stream on a new file that only this user may read and write, or no file, with the
// reason in errno, if the name is taken, even by a link that leads nowhere. Written through the
// descriptor that made it, the file is not taken for one emptied to be replaced, which some file
// systems write out on closing. Programs started later don't inherit it.
Stream create_stream(const char* path);

// Keeps other threads from closing the stream. Nothing may signal while one exists.
class StreamHold {
 public:
  explicit StreamHold(Stream stream);
  StreamHold(const StreamHold&) = delete;
  ~StreamHold();

  bool is_open() const { return open_; }

  // Answers as `flush_stream` does. The stream must be open, and not the console.
  bool close();

  struct Record;

 private:
  std::FILE* file_;
  Record* record_ = nullptr;
  bool open_;
};

// Answers whether everything written to the stream arrived, as far as not reported before.
bool flush_stream(std::FILE* stream);

// A byte, EOF, or `interrupted` when a signal ended the wait.
inline constexpr int interrupted = EOF - 1;
int read_byte(std::FILE* stream);

}  // namespace vob::platform
