// Files and directories by name. A function that answers false or null leaves the reason in errno.
#pragma once

#include <cstdint>
#include <string_view>

namespace vob::platform {

enum class FileKind { regular, directory, other };

struct FileStatus {
  FileKind kind;
  // The time of the last change, counted from the start of 1970.
  std::int64_t modified_seconds;
  std::int64_t modified_nanoseconds;  // within that second
  std::uint64_t device;
  std::uint64_t inode;

  bool is_same_file(const FileStatus& other) const {
    return device == other.device && inode == other.inode;
  }
};

// Follows symbolic links.
bool read_file_status(const char* path, FileStatus& status);

// Whether the error number says only that nothing has the name.
bool means_absent(int error_number);

// Whether both names exist and lead to one file.
bool is_same_file(const char* path, const char* other_path);

bool make_directory(const char* path);

// Makes a directory that only this user can enter. The pattern ends in "XXXXXX", which is replaced
// in place by characters that cannot be guessed.
bool make_private_directory(char* pattern);

// Whether the name leads, through no link, to a directory that this user owns and that nobody else
// may write to.
bool is_private_directory(const char* path);

// Like read_file_status, but false unless the name leads, through no link, to a regular file that
// nobody but its owner may write to, and that this user or the owner of `beside` owns.
bool read_guarded_file_status(const char* path, const char* beside, FileStatus& status);

// Whether no regular file in the directory whose name ends in `suffix` changed after `status` says
// its file did.
bool is_no_older_than_files_in(const FileStatus& status, const char* directory,
                               std::string_view suffix);

bool remove_file(const char* path);

// The directory that holds the running executable, links resolved; "." if the system won't tell.
const char* executable_directory();

}  // namespace vob::platform
