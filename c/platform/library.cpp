#include "platform/library.h"

#ifndef GC_THREADS
#define GC_THREADS
#endif
#include <dlfcn.h>
#include <gc.h>
#include <gc/gc_mark.h>
#include <link.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/files.h"

namespace vob::platform {
namespace {

// Every function typed at the top level is a library. The collector's own table of roots holds a
// few thousand ranges and aborts when it is full, so the libraries' variables are listed here.
struct DataSegment {
  char* start;
  char* end;
  const DataSegment* next;
};

std::atomic<const DataSegment*> data_segments = nullptr;
GC_push_other_roots_proc push_thread_stacks = nullptr;

void push_roots() {
  for (const DataSegment* segment = data_segments; segment; segment = segment->next) {
    GC_push_all_eager(segment->start, segment->end);
  }
  if (push_thread_stacks) push_thread_stacks();
}

int is_the_executable(const char* object_name, void*, std::size_t) { return *object_name == '\0'; }

void* take_over_library_roots(void*) {
  push_thread_stacks = GC_get_push_other_roots();
  GC_set_push_other_roots(push_roots);
  GC_register_has_static_roots_callback(is_the_executable);
  return nullptr;
}

int list_data_segments(dl_phdr_info* object, std::size_t, void* wanted) {
  if (object->dlpi_addr != static_cast<const link_map*>(wanted)->l_addr) return 0;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const auto& header = object->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || !(header.p_flags & PF_W)) continue;
    char* const start = reinterpret_cast<char*>(object->dlpi_addr + header.p_vaddr);
    data_segments = new DataSegment{start, start + header.p_memsz, data_segments};
  }
  return 1;
}

void add_roots(void* library) {
  static std::once_flag first_library;
  std::call_once(first_library, GC_call_with_alloc_lock, take_over_library_roots, nullptr);
  link_map* map;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0) dl_iterate_phdr(list_data_segments, map);
}

// Whether the library itself defines the symbol, which a look-up would also find in the libraries
// it needs.
bool defines(void* library, const char* name) {
  link_map *map, *owner;
  Dl_info place;
  void* const address = dlsym(library, name);
  return address && dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 &&
         dladdr1(address, &place, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) &&
         owner == map;
}

}  // namespace

void* load_library_entry(const char* path, const char* entry_name, const char* maker,
                         const char* mark) {
  static auto& source_files = *new std::map<void*, FileStatus>;
  static std::mutex guard;
  const std::lock_guard hold(guard);

  FileStatus file;
  if (!read_file_status(path, file) || file.kind != FileKind::regular) return nullptr;

  // The loader knows a library by the spelling of its path. When that brings back an earlier file
  // of the same name, the path is spelled another way.
  for (std::string name = *path == '/' ? path : std::string("./") + path;;
       name.insert(name.rfind('/'), "/.")) {
    void* const library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    const auto [known, is_new] = source_files.try_emplace(library, file);
    if (is_new) add_roots(library);
    if (!known->second.is_same_file(file)) continue;
    return defines(library, maker) && !defines(library, mark) ? nullptr
                                                              : dlsym(library, entry_name);
  }
}

}  // namespace vob::platform
