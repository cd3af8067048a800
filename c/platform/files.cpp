/*
 * Asks the system about names and condenses each answer into a FileStatus, which the comparisons
 * of identity and age then use. The guarded checks look at a link itself, the plain ones at what
 * it leads to. Apart from the executable's directory, found once and kept, nothing is cached, so
 * an answer holds only for the moment of the call.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vob::platform {
namespace {

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  return S_ISDIR(mode) ? FileKind::directory : FileKind::other;
}

FileStatus status_of(const struct stat& found) {
  return {kind_of(found.st_mode), found.st_mtim.tv_sec, found.st_mtim.tv_nsec, found.st_dev,
          found.st_ino};
}

// Equal times are not later; nanoseconds decide only within the same second.
bool is_later(const FileStatus& one, const FileStatus& other) {
  return one.modified_seconds != other.modified_seconds
             ? one.modified_seconds > other.modified_seconds
             : one.modified_nanoseconds > other.modified_nanoseconds;
}

const char* find_executable_directory() {
  static char path[PATH_MAX];
  // readlink writes no terminator; the byte held back stays zero because the array is static.
  if (readlink("/proc/self/exe", path, sizeof path - 1) <= 0) return ".";
  *std::strrchr(path, '/') = '\0';
  return path;
}

}  // namespace

bool read_file_status(const char* path, FileStatus& status) {
  struct stat found;
  if (stat(path, &found) != 0) return false;
  status = status_of(found);
  return true;
}

// ENOTDIR arises when a leading part of the path is a file, as in "a.txt/b".
bool means_absent(int error_number) { return error_number == ENOENT || error_number == ENOTDIR; }

bool is_same_file(const char* path, const char* other_path) {
  FileStatus one, other;
  return read_file_status(path, one) && read_file_status(other_path, other) &&
         one.is_same_file(other);
}

bool make_directory(const char* path) { return mkdir(path, 0777) == 0; }

bool make_private_directory(char* pattern) { return mkdtemp(pattern) != nullptr; }

bool is_private_directory(const char* path) {
  struct stat found;
  return lstat(path, &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid() &&
         !(found.st_mode & (S_IWGRP | S_IWOTH));
}

bool read_guarded_file_status(const char* path, const char* beside, FileStatus& status) {
  struct stat found, neighbour;
  if (lstat(path, &found) != 0 || !S_ISREG(found.st_mode) || found.st_mode & (S_IWGRP | S_IWOTH))
    return false;
  // `beside` is looked up only when another user owns the file, so it need not exist otherwise.
  if (found.st_uid != geteuid() &&
      (stat(beside, &neighbour) != 0 || found.st_uid != neighbour.st_uid))
    return false;
  status = status_of(found);
  return true;
}

bool is_no_older_than_files_in(const FileStatus& status, const char* directory,
                               std::string_view suffix) {
  // A directory that cannot be opened counts as holding something newer.
  DIR* const entries = opendir(directory);
  if (!entries) return false;
  bool is_current = true;
  // Ends at the first later file; with no matching file the answer stays true.
  while (const dirent* const entry = is_current ? readdir(entries) : nullptr) {
    struct stat found;
    // The name is resolved against the open directory, and links are followed. An entry whose
    // status cannot be read is passed over.
    if (std::string_view(entry->d_name).ends_with(suffix) &&
        fstatat(dirfd(entries), entry->d_name, &found, 0) == 0 && S_ISREG(found.st_mode))
      is_current = !is_later(status_of(found), status);
  }
  closedir(entries);
  return is_current;
}

bool remove_file(const char* path) { return unlink(path) == 0; }

const char* executable_directory() {
  static const char* const directory = find_executable_directory();
  return directory;
}

}  // namespace vob::platform
