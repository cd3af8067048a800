// Dynamic libraries. A loaded library stays for good, and the collector scans its variables.
#pragma once

namespace vob::platform {

// Loads the library at the path (there is no search) and answers the address of its entry. Null
// when it cannot be loaded, refers to a symbol that nothing defines, or has no such entry; and
// when it defines `maker` but not `mark`, as a library of ours that an earlier build made. A file
// that is loaded already is not loaded again; a new file under an old name is.
void* load_library_entry(const char* path, const char* entry_name, const char* maker,
                         const char* mark);

}  // namespace vob::platform
