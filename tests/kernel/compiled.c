/* Hand-written in the manner of generated code, to show that vrt.h is enough for it. */
#include "vrt.h"

extern P YvobSmathYA; /* + */

static P add_captured(REGS* regs) {
  P x;
  LINK_STACK();
  ARG(x, 0);
  x = BOXPUT(CALL2(1, YvobSmathYA, BOXGET(FREEREF(0)), x), FREEREF(0));
  UNLINK_STACK();
  RET(x);
}

/* An accumulator that starts at 100 and is declared to answer fixnums. */
P make_accumulator(void) {
  const P sig = YPfab_sig(YPPlist(1, VOB_BOOT_CLASS(VOB_NUM)), YPfalse, YPib(1),
                          VOB_BOOT_CLASS(VOB_FIXNUM), Ynil);
  const P model = YPfab_met(add_captured, sig, YPPsym((P) "add"), Ynil, YPfalse, YPfalse);
  return FUNFAB(model, 1, BOXFAB(YPib(100)));
}
