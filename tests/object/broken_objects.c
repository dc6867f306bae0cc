/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * Wrong objects of the library, for the object checks (check_object.sh,
 * check_wasm_object.sh, check_dll_exports.sh) to refuse, each for its own
 * rule.  The two functions are plain loops and the object carries the
 * identification string as the library's does; one definition adds one fault:
 *
 *   QV_BROKEN_EXTRA_FUNCTION  a third function, exported with the two;
 *   QV_BROKEN_DATA            a count of calls: zero-filled data;
 *   QV_BROKEN_CALL            find_white calls find_non_white: a call that
 *                             refers to nothing outside the object;
 *   QV_BROKEN_FORWARD_BRANCH  find_white leaves its loop to a static function
 *                             placed after it: a branch (or, unoptimised, a
 *                             call) forward, past the end of find_white;
 *   QV_BROKEN_RODATA, _RODATA_NAMED, _DATA_REL_RO, _SRODATA, _SDATA, _LIT4,
 *   _LIT8, _TOC               two constant bytes in .rodata, .rodata.qv,
 *                             .data.rel.ro, .srodata, .sdata, .lit4, .lit8 or
 *                             .toc, the sections a compiler may put read-only
 *                             data in (small data on MIPS, RISC-V and
 *                             PowerPC, literal pools on MIPS, the table of
 *                             contents on PowerPC), each named by a section
 *                             attribute, so that every target makes each;
 *   QV_BROKEN_OUTSIDE_SYMBOL  find_non_white calls a function defined
 *                             elsewhere;
 *   QV_BROKEN_STRAY_LABEL     a local label in the code past the start of
 *                             its section, named as the arm64 Mach-O
 *                             assembler names the start of a section
 *                             (ltmp99);
 *   QV_BROKEN_NO_IDENT        no identification string;
 *   QV_BROKEN_LOADED_IDENT    (Mach-O) the identification string in its
 *                             section without the debug attribute, so that
 *                             the linker loads it;
 *   QV_BROKEN_WRONG_IDENT     an identification string of another commit;
 *   QV_BROKEN_TWO_IDENTS      the right identification string twice.
 */
#if defined(__APPLE__) && defined(__MACH__)
#define QV_BROKEN_MACHO 1
#endif
#if defined(QV_BROKEN_MACHO) && (defined(QV_BROKEN_SRODATA) || defined(QV_BROKEN_SDATA) || defined(QV_BROKEN_TOC))
#error "Mach-O has no small-data sections and no table of contents"
#elif defined(QV_BROKEN_MACHO) && defined(QV_BROKEN_RODATA)
#define QV_BROKEN_SECTION "__TEXT,__const"
#elif defined(QV_BROKEN_MACHO) && defined(QV_BROKEN_RODATA_NAMED)
#define QV_BROKEN_SECTION "__TEXT,__qv"
#elif defined(QV_BROKEN_MACHO) && defined(QV_BROKEN_DATA_REL_RO)
#define QV_BROKEN_SECTION "__DATA,__const"
#elif defined(QV_BROKEN_MACHO) && defined(QV_BROKEN_LIT4)
#define QV_BROKEN_SECTION "__TEXT,__literal4"
#elif defined(QV_BROKEN_MACHO) && defined(QV_BROKEN_LIT8)
#define QV_BROKEN_SECTION "__TEXT,__literal8"
#elif defined(QV_BROKEN_RODATA)
#define QV_BROKEN_SECTION ".rodata"
#elif defined(QV_BROKEN_RODATA_NAMED)
#define QV_BROKEN_SECTION ".rodata.qv"
#elif defined(QV_BROKEN_DATA_REL_RO)
#define QV_BROKEN_SECTION ".data.rel.ro"
#elif defined(QV_BROKEN_SRODATA)
#define QV_BROKEN_SECTION ".srodata"
#elif defined(QV_BROKEN_SDATA)
#define QV_BROKEN_SECTION ".sdata"
#elif defined(QV_BROKEN_LIT4)
#define QV_BROKEN_SECTION ".lit4"
#elif defined(QV_BROKEN_LIT8)
#define QV_BROKEN_SECTION ".lit8"
#elif defined(QV_BROKEN_TOC)
#define QV_BROKEN_SECTION ".toc"
#endif
#if !defined(QV_BROKEN_EXTRA_FUNCTION) && !defined(QV_BROKEN_DATA) && !defined(QV_BROKEN_CALL) && \
    !defined(QV_BROKEN_FORWARD_BRANCH) && !defined(QV_BROKEN_SECTION) && !defined(QV_BROKEN_OUTSIDE_SYMBOL) && \
    !defined(QV_BROKEN_NO_IDENT) && !defined(QV_BROKEN_WRONG_IDENT) && !defined(QV_BROKEN_TWO_IDENTS) && \
    !defined(QV_BROKEN_STRAY_LABEL) && !defined(QV_BROKEN_LOADED_IDENT)
#error "define one of the faults"
#endif

#include <stddef.h>

#include "qv_strutils.h"

#if defined(QV_BROKEN_WRONG_IDENT)
#define QV_BROKEN_IDENT "$Id: qv_strutils.cpp 0000000 1970/01/01 00:00:00 nobody Exp $"
#elif !defined(QV_BROKEN_NO_IDENT)
#include "qv_strutils/ident.h"
#define QV_BROKEN_IDENT QV_STRUTILS_IDENT
#endif
#if defined(QV_BROKEN_LOADED_IDENT) && !defined(QV_BROKEN_MACHO)
#error "the loaded identification string is a Mach-O fault"
#elif defined(QV_BROKEN_LOADED_IDENT)
#define QV_BROKEN_IDENT_ASM ".section __DWARF,__qv_ident\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text"
#elif defined(QV_BROKEN_IDENT) && defined(__ELF__)
#define QV_BROKEN_IDENT_ASM ".ident \"" QV_BROKEN_IDENT "\""
#elif defined(QV_BROKEN_IDENT) && defined(__wasm__)
#define QV_BROKEN_IDENT_ASM ".section .custom_section.qv_ident,\"\",@\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text"
#elif defined(QV_BROKEN_IDENT) && defined(QV_BROKEN_MACHO)
#define QV_BROKEN_IDENT_ASM ".section __DWARF,__qv_ident,regular,debug\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text"
#elif defined(QV_BROKEN_IDENT)
#define QV_BROKEN_IDENT_ASM ".section .comment,\"n\"\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text"
#endif
#if defined(QV_BROKEN_IDENT_ASM)
__asm__(QV_BROKEN_IDENT_ASM);
#endif
#if defined(QV_BROKEN_TWO_IDENTS)
__asm__(QV_BROKEN_IDENT_ASM);
#endif

#if defined(QV_BROKEN_SECTION)
/* Kept whether or not the code reads it. */
__attribute__((section(QV_BROKEN_SECTION), used)) static const unsigned char qv_broken_constants[2] = {1, 2};
#endif

#if defined(QV_BROKEN_DATA)
static unsigned long calls;
#define QV_FAULT() (++calls)
#elif defined(QV_BROKEN_OUTSIDE_SYMBOL)
void qv_broken_outside(void);
#define QV_FAULT() qv_broken_outside()
#else
#define QV_FAULT() ((void)0)
#endif

/* g++ may emit a static function before the functions that call it: these
 * keep the order they are written in (clang keeps it anyway). */
#if defined(QV_BROKEN_FORWARD_BRANCH) && !defined(__clang__)
#define QV_BROKEN_IN_ORDER __attribute__((no_reorder))
#else
#define QV_BROKEN_IN_ORDER
#endif

#if defined(QV_BROKEN_CALL)
__attribute__((noinline))
#endif
QV_BROKEN_IN_ORDER const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
    QV_FAULT();
    /* cppcheck-suppress ctunullpointer ; the null of tests/header/null_argument.c, never run */
    while (p[i] == ' ' || p[i] == '\t')
        ++i;
    return p + i;
}

#if defined(QV_BROKEN_FORWARD_BRANCH)
static const char *qv_broken_after(const char *p);
QV_BROKEN_IN_ORDER const char *velkns_qv_find_white(const char *p)
{
    return qv_broken_after(p);
}
QV_BROKEN_IN_ORDER __attribute__((noinline)) static const char *qv_broken_after(const char *p)
#else
const char *velkns_qv_find_white(const char *p)
#endif
{
#if defined(QV_BROKEN_CALL)
    if (velkns_qv_find_non_white(p) != p)
        return p;
#endif
    size_t i = 0;
    /* cppcheck-suppress ctunullpointer ; the null of tests/header/null_argument.c, never run */
    while (p[i] != ' ' && p[i] != '\t' && p[i] != '\0')
        ++i;
    return p + i;
}

#if defined(QV_BROKEN_EXTRA_FUNCTION)
#if defined(QV_STRUTILS_BUILDING) && defined(_WIN32)
#define QV_BROKEN_EXPORT __declspec(dllexport)
#elif defined(QV_STRUTILS_BUILDING)
#define QV_BROKEN_EXPORT __attribute__((visibility("default")))
#else
#define QV_BROKEN_EXPORT
#endif
QV_BROKEN_EXPORT const char *velkns_qv_broken_extra(const char *p);
QV_BROKEN_EXPORT const char *velkns_qv_broken_extra(const char *p)
{
    return p + 1;
}
#endif

#if defined(QV_BROKEN_STRAY_LABEL)
/* The compiler writes this before the functions: the label stands after an
 * instruction of its own, past the start of the section. */
__asm__(".text\n\tnop\nltmp99:");
#endif
