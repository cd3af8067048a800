/*
 * Writes text with one `puts` where that is as built, otherwise with a `put` per character.
 */
#include "vob/support/ports.h"

namespace vob {

void put_each(Value port, std::string_view text) {
  const bool built_in_port = port.is_exactly(FileOutPort) || port.is_exactly(StrOutPort);
  if (text.size() > 1 && built_in_port && all_as_built(put, puts)) {
    puts(port, text);
  } else {
    for (const char c : text) put(port, c);
  }
}

}  // namespace vob
