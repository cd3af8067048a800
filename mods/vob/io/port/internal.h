// The kinds of port that the module's main defines.
#pragma once

namespace vob::ports {

void define_file_ports();
void define_string_ports();

}  // namespace vob::ports
