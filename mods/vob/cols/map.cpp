#include "vob/cols/map.h"

#include "define/define.h"
#include "vob/boot.h"

namespace vob {

VOB_MAIN("vob/cols/map") { define_class(Map, {Col}); }

}  // namespace vob
