// The exported copies of the header's inline functions.
#define VOB_INLINE
#include "vrt.h"
