/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * The two scanning loops, then the identification string.  Each loop reads
 * one byte at a time and tests it before reading the next, so it never
 * touches a byte past the one that stops it.
 *
 * The file is written in the common subset of C99 and C++11: a C compiler,
 * a C++ compiler and the prover (proof/) all read it as it stands.  The
 * @-comments are the loop invariants for the proof: p stays in the caller's
 * string and never passes the byte that stops it.
 */

#include "qv_strutils.h"

#if defined(__cplusplus)
#define QV_NOEXCEPT noexcept
#else
#define QV_NOEXCEPT
#endif

/* The hints tell the compiler which way each test mostly goes.  A compiler
 * without __builtin_expect takes the test as it is. */
#if defined(__GNUC__)
#define QV_RARELY(x) __builtin_expect(!!(x), 0)
#else
#define QV_RARELY(x) (x)
#endif

/* The steps of both unrolled loops are macros rather than helper functions:
 * at -O0 a helper is a real call for every byte, and clang wraps a call to a
 * helper that is not itself noexcept in a handler that refers to the C++
 * runtime, which a C program linking the static library does not have.  Each
 * step tests its byte before the next step reads it, and the hints lay a
 * round out as a straight line that the bytes it passes fall through. */

/* velkns_qv_find_non_white is, four bytes a round,
 *     while (*p == ' ' || *p == '\t') ++p;  return p;
 * A blank is a tab (0x09) or a space (0x20): d = c - 9 is then 0 or 23, so
 * a byte is a blank when d is at most 23 and bit d of 0x800001 is set.  A
 * byte below the tab wraps d past 23, the zero byte among them, so it stops
 * the loop like any other byte that is not a blank.  The mask is 32 bits
 * wide, so every processor shifts it inline.
 * The step makes the two tests one after the other, and they must stay two:
 * the first keeps the shift by d below the mask's width.  The proof reads
 * both operands of a || as if both were evaluated (proof/CMakeLists.txt says
 * why), so with the tests folded into one condition the shift by any d is a
 * goal it cannot prove. */
#define QV_RETURN_IF_BLANKS_END_AT(i)                                          \
    {                                                                          \
        const unsigned d = (unsigned)(unsigned char)p[i] - 9U;                 \
        if (QV_RARELY(d > 23U))                                                \
            return p + (i);                                                    \
        if (QV_RARELY(((0x800001U >> d) & 1U) == 0U))                          \
            return p + (i);                                                    \
    }

const char *velkns_qv_find_non_white(const char *p) QV_NOEXCEPT
{
    /*@ loop invariant \base_addr(p) == \base_addr(\at(p, Pre));
        loop invariant \at(p, Pre) <= p <= \at(p, Pre) + qv_blank_len(\at(p, Pre));
        loop assigns p;
        loop variant \at(p, Pre) + qv_blank_len(\at(p, Pre)) - p; */
    for (;; p += 4) {
        QV_RETURN_IF_BLANKS_END_AT(0)
        QV_RETURN_IF_BLANKS_END_AT(1)
        QV_RETURN_IF_BLANKS_END_AT(2)
        QV_RETURN_IF_BLANKS_END_AT(3)
    }
}

/* velkns_qv_find_white is, eight bytes a round,
 *     while (*p != ' ' && *p != '\t' && *p != '\0') ++p;  return p;
 * A word ends at a space, a tab or the zero byte, all at or below 0x20,
 * while most bytes of a word lie above it: one unsigned compare passes each
 * of those, and only a byte at or below 0x20 is tested against the three
 * values.  Eight bytes a round make a long word cost one taken branch per
 * eight bytes, not one per byte. */
#define QV_RETURN_IF_WORD_ENDS_AT(i)                                           \
    if (QV_RARELY((unsigned char)p[i] <= ' ')) {                               \
        if (QV_RARELY(p[i] == ' ') || QV_RARELY(p[i] == '\t') ||               \
            QV_RARELY(p[i] == '\0'))                                           \
            return p + (i);                                                    \
    }

const char *velkns_qv_find_white(const char *p) QV_NOEXCEPT
{
    /*@ loop invariant \base_addr(p) == \base_addr(\at(p, Pre));
        loop invariant \at(p, Pre) <= p <= \at(p, Pre) + qv_word_len(\at(p, Pre));
        loop assigns p;
        loop variant \at(p, Pre) + qv_word_len(\at(p, Pre)) - p; */
    for (;; p += 8) {
        QV_RETURN_IF_WORD_ENDS_AT(0)
        QV_RETURN_IF_WORD_ENDS_AT(1)
        QV_RETURN_IF_WORD_ENDS_AT(2)
        QV_RETURN_IF_WORD_ENDS_AT(3)
        QV_RETURN_IF_WORD_ENDS_AT(4)
        QV_RETURN_IF_WORD_ENDS_AT(5)
        QV_RETURN_IF_WORD_ENDS_AT(6)
        QV_RETURN_IF_WORD_ENDS_AT(7)
    }
}

#undef QV_RETURN_IF_BLANKS_END_AT
#undef QV_RETURN_IF_WORD_ENDS_AT
#undef QV_RARELY
#undef QV_NOEXCEPT

/* The identification string goes to a section that is never loaded: ELF's
 * .comment, next to the compiler's own; on Windows a link-remove section
 * that the object and the static library keep and a DLL or program leaves
 * out; in Mach-O a debug section of the __DWARF segment, which the object
 * and the static library keep and the linker leaves out of a dylib or
 * program, as it does the debug information; in WebAssembly a custom
 * section, which the linker keeps and an engine never instantiates.  No
 * symbol refers to it.  The build generates qv_strutils/ident.h from git; a
 * copy of the two files compiled by another build has no such header and
 * carries the string with its fields unknown.  clang targeting the Microsoft
 * ABI takes the same assembler statements but does not define __GNUC__. */
#if !defined(__FRAMAC__) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__ELF__) || defined(_WIN32) || defined(__wasm__) || (defined(__APPLE__) && defined(__MACH__)))
#if defined(__has_include)
#if __has_include("qv_strutils/ident.h")
#include "qv_strutils/ident.h"
#endif
#endif
#ifndef QV_STRUTILS_IDENT
#define QV_STRUTILS_IDENT "$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $"
#endif
#if defined(__ELF__)
__asm__(".ident \"" QV_STRUTILS_IDENT "\"");
#elif defined(__wasm__)
__asm__(".section .custom_section.qv_ident,\"\",@\n\t.asciz \"" QV_STRUTILS_IDENT "\"\n\t.text");
#elif defined(__APPLE__) && defined(__MACH__)
__asm__(".section __DWARF,__qv_ident,regular,debug\n\t.asciz \"" QV_STRUTILS_IDENT "\"\n\t.text");
#else
__asm__(".section .comment,\"n\"\n\t.asciz \"" QV_STRUTILS_IDENT "\"\n\t.text");
#endif
#endif
