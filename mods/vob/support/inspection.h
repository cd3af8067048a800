// Looking at an object must not change it. While a thread does so, its reads of required props that
// are unset answer #f and store nothing.
#pragma once

namespace vob {

// How many objects the running thread is in the middle of printing.
inline thread_local int prop_inspections = 0;

}  // namespace vob
