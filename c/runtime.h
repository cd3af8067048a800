// What the run-time's sources share with each other and with the kernel modules.
#pragma once

#include "threads.h"
#include "vrt.h"

extern "C" {

// The boot variables through which the run-time reaches the modules above it. It calls what each
// was built with, at `VOB_BUILT`.
extern P Yerror[], Yarity_error[], Ynarity_error[], Yargument_type_error[], Yreturn_type_error[],
    Ytype_error[], Yunknown_function_error[], Ystack_overflow_error[], Ykeyboard_interrupt[];
extern P YisaQ[], Yfab_sym[], YPdispatch[], YPPmacro[], YOlit[];
extern P YPclasses_readyQ, YPsymbols_readyQ, YPTused_symbols_too_earlyT, YPTstart_running_atT;
extern P YTmacros_okQT, YTboot_macro_module_namesT, YTboot_macro_namesT, YTboot_macro_expandersT;

void print_object(P x, int depth);
}

namespace vob::runtime {

inline constexpr int max_dynamic_variables = 256;

// The words of boot objects that only the run-time's sources read by position.
enum { head_word = 1, tail_word };
enum { sig_specs_word = 1, sig_nary_word, sig_arity_word };
enum { class_prop_len_word = 1, class_name_word };
enum { gen_mets_word = 4, gen_cache_word };

inline bool has_class(P x, int boot_class_id) {
  return !TAGBITS(x) && RAWELT(x, 0) == VOB_BOOT_CLASS(boot_class_id);
}

template <class... Props>
P make_boot_object(int boot_class_id, Props... props) {
  P* const object = vob_allocate(tregs, 1 + sizeof...(props));
  P* next = object;
  *next++ = VOB_BOOT_CLASS(boot_class_id);
  ((*next++ = props), ...);
  return P(object);
}

inline P text(const char* characters) { return YPsb(P(characters)); }
inline P signal_error(const char* message) {
  return vob_call1(tregs, 1, Yerror[VOB_BUILT], text(message));
}

inline constexpr char out_of_memory[] = "Out of memory.";

void start_collector();
// Memory that the collector scans but keeps until it is released.
void* allocate_root(unsigned long bytes);
void release_root(void* block);
// Zeroed memory outside the heap that the collector scans whole until it is released. Pages that
// are never touched cost nothing.
void* allocate_scanned_area(unsigned long bytes);
void release_scanned_area(void* start, unsigned long bytes);
// How many words the heap block of `object` has room for.
long capacity_in_words(P object);
// Calls `visit`, which must not allocate, on each live block that can hold values.
void for_each_block(void (*visit)(P block, long words, P data), P data);

extern REGS* main_regs;
void install_interrupt_handler();
// Makes the calling thread signal "Out of memory." at its next safe point.
void report_memory_shortage();
// Clears what finished calls have left on the calling thread's language stack.
void forget_dead_frames();
// Lowers the stack limits again after an exit has left the frames of an overflow.
void rearm_overflow_check(REGS* regs);
// Whether both stacks plainly have room for the frames of `words` more, up to 200: a test by the
// limits of the present step alone, which may say no where there is room. A limit that is cleared
// to stop the program at its next check says no.
[[gnu::always_inline]] inline bool has_ample_room(const REGS* regs, long words) {
  const char* const c_sp = static_cast<char*>(__builtin_frame_address(0));
  return words <= 200 && regs->sp + words <= regs->stack_limit &&
         c_sp - regs->c_stack_limit > (regs->c_stack_size >> 7);
}

P make_generic(VOB_CODE code, P sig, P info);
// Makes every call of `function` look at its signature.
void check_every_call(P function);
// The same for all functions that share `sig`. Finding them takes a collection.
void check_every_call_against(P sig);
// Whether `x` is a method or generic with code and a signature, unlike a bare instance.
inline bool is_callable(P x) {
  return x && (has_class(x, VOB_MET) || has_class(x, VOB_GEN)) &&
         TAGBITS(RAWELT(x, VOB_FUN_CODE)) == VOB_LOC_TAG &&
         has_class(RAWELT(x, VOB_FUN_SIG), VOB_SIG);
}
bool is_instance(P x, P type);

}  // namespace vob::runtime
