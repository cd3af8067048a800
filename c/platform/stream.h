// The C library's buffered streams, with what it leaves out: a closed stream is remembered, so that
// a second reference to it is harmless, and an interrupted read is told from the end of input.
#pragma once

#include <cstdio>

namespace vob::platform {

enum class Direction { input, output };

// Null if the file cannot be opened or is a directory. Programs started later don't inherit it.
std::FILE* open_stream(const char* path, Direction direction);

// Answers whether everything written to the stream arrived, as far as not reported before.
bool flush_stream(std::FILE* stream);
bool close_stream(std::FILE* stream);

bool is_closed(std::FILE* stream);

// A byte, EOF, or `interrupted` when a signal ended the wait.
inline constexpr int interrupted = EOF - 1;
int read_byte(std::FILE* stream);

}  // namespace vob::platform
