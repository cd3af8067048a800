/* The boot module's raw makers and accessors, for compiled code; vrt.h includes this. None of them
 * checks anything. Most are macros, which cost nothing unless they are used. */
#ifndef VOB_BOOTVRT_H
#define VOB_BOOTVRT_H

/* ---- Words of objects; a setter takes the value first ---- */

#define SLOT1(object) RAWELT(object, 1)
#define SLOT2(object) RAWELT(object, 2)
#define SLOT3(object) RAWELT(object, 3)
#define FUNENV(function) RAWELT(function, VOB_FUN_ENV)
#define SLOT1_SET(value, object) (RAWELT(object, 1) = (value))
#define SLOT2_SET(value, object) (RAWELT(object, 2) = (value))
#define SLOT3_SET(value, object) (RAWELT(object, 3) = (value))
#define FUNENV_SET(env, function) (FUNENV(function) = (env))
#define SLOT5_SET(value, object) (RAWELT(object, 5) = (value))
#define SLOT6_SET(value, object) (RAWELT(object, 6) = (value))
#define YPclass_children_setter(value, klass) (RAWELT(klass, 7) = (value))
#define YPclass_gens_setter(value, klass) (RAWELT(klass, 8) = (value))
#define YPclass_mets_setter(value, klass) (RAWELT(klass, 9) = (value))
#define YPclass_forward_setter(value, klass) (RAWELT(klass, 10) = (value))
#define YPclass_id_setter(value, klass) (RAWELT(klass, VOB_CLASS_ID) = (value))
#define YPclass_row_setter(value, klass) (RAWELT(klass, VOB_CLASS_ROW) = (value))

/* ---- Makers; each takes the props in order ---- */

P vob_boot_object(int class_id, const P* props);
#define VOB_BOOT_OBJECT(class_id, ...) vob_boot_object(class_id, (const P[]){__VA_ARGS__})

#define YPclass(...) VOB_BOOT_OBJECT(VOB_CLASS, __VA_ARGS__)
#define YPsym(...) VOB_BOOT_OBJECT(VOB_SYM, __VA_ARGS__)
#define YPsingleton(...) VOB_BOOT_OBJECT(VOB_SINGLETON, __VA_ARGS__)
#define YPproduct(...) VOB_BOOT_OBJECT(VOB_PRODUCT, __VA_ARGS__)
#define YPPprop(...) VOB_BOOT_OBJECT(VOB_PROP, __VA_ARGS__)
#define YPgen_cache(...) VOB_BOOT_OBJECT(VOB_GEN_CACHE, __VA_ARGS__)
#define YPopts_tup(...) VOB_BOOT_OBJECT(VOB_OPTS_TUP, __VA_ARGS__)
/* The code is a word as `fun-code` gives it. */
#define YPgen(...) VOB_BOOT_OBJECT(VOB_GEN, __VA_ARGS__)
P YPfab_genScode(P function, P sig, P name, P names, P src_loc);

/* Length 0 gives the shared empty block. */
P STRFAB(P count, P byte);
P TUPFAB(P count, P fill);
P REPFAB(P count, P fill);
#define FLOBOX YPflo

/* ---- The boot's own steps and list operations ---- */

P YPPlen(P list); /* a C integer */
P YPrevX(P list);
P YPcat2(P first, P second);
P YPstr_eqQ(P first, P second);
P YOadd(P list, P x);
P YOadd_new(P list, P x);
P YOsingleton_isaQ(P x, P singleton);
P YPfab_sym(P name);
P YPcompute_ancestors(P klass);
P YPdefine_parents(P klass, P parents);
P YPpatch_early_generics(void);

/* ---- Registers ---- */

#define YPvsp() (tregs->auxiliary[0])
#define YPvfp() (tregs->auxiliary[1])
#define YPvpc() (tregs->auxiliary[2])
#define YPvfn() (tregs->auxiliary[3])
#define YPvnm() (tregs->auxiliary[4])
#define YPvsp_setter(value) (YPvsp() = (value))
#define YPvfp_setter(value) (YPvfp() = (value))
#define YPvpc_setter(value) (YPvpc() = (value))
#define YPvfn_setter(value) (YPvfn() = (value))
#define YPvnm_setter(value) (YPvnm() = (value))

/* A C truth value: whether the stack is held to its first limit. Clearing it lets the stack grow by
 * one step of its reserve. */
#define YPstack_check_regQ() ((P)(tregs->overflow_level == 0))
P YPstack_check_regQ_setter(P armed);
#define stack_check(regs) (vob_must_trap(regs, (regs)->sp) ? vob_trap(regs) : PNUL)

/* The arguments of the call on top of the stack, as a list. */
P call_arguments(void);

#ifndef __cplusplus
/* A form's operands are all of type P: code as `fun-code` gives it, a register block's address. */
#define VOB_AS_CODE(code) _Generic(code, P : (VOB_CODE)((P)(code) >> 16), default : code)
#define YPmet(code, ...) YPmet(VOB_AS_CODE(code), __VA_ARGS__)
#define YPfab_met(code, ...) YPfab_met(VOB_AS_CODE(code), __VA_ARGS__)
#define YPfab_met_inlineable(code, ...) YPfab_met_inlineable(VOB_AS_CODE(code), __VA_ARGS__)
#define YPPcheck_call_types(regs) YPPcheck_call_types((REGS*)(regs))
#define YPcheck_type(regs, ...) YPcheck_type((REGS*)(regs), __VA_ARGS__)
#define YPfun_val_check_type(regs, ...) YPfun_val_check_type((REGS*)(regs), __VA_ARGS__)
#endif

#endif
