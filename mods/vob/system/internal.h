// What the sources of vob/system share.
#pragma once

#include "vob/support/text.h"
#include "vob/system.h"

namespace vob {

// The system's times count from the start of 2001; the platform's, from that of 1970.
inline constexpr long seconds_from_1970_to_2001 = 978'307'200;

// Signals that an operation of the platform failed, for the reason in errno.
void report_system_failure(const char* operation, const char* subject);

void define_process_functions();
void define_paths();
void define_file_functions();
void define_library_loading();
void define_pathname_components();
void define_module_file_search();

}  // namespace vob
