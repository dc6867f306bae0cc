/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * Wrong copies of the library, for the exact-read check to catch.  Each
 * returns the right positions, and none crosses into a page it may not read,
 * so the contract test and the guard pages pass them; only a check of every
 * byte the library's code reads sees what they do.  One is chosen by its
 * macro:
 *
 *   QV_BROKEN_PRIOR_BYTE   also reads the byte before the argument when the
 *                          argument is 3 modulo 8;
 *   QV_BROKEN_PAST_STOP    also reads the byte after the stopping byte,
 *                          unless that byte starts a 16-byte block (so never
 *                          the first byte of a page);
 *   QV_BROKEN_STOP_UNREAD  reads the stopping byte only through
 *                          qv_broken_outside_byte, a function outside the
 *                          library's symbols, whose reads the plugin does
 *                          not count as the library's: the library's own
 *                          code leaves that byte unread (on WebAssembly the
 *                          function is imported, and the runner reads the
 *                          byte outside the module);
 *   QV_BROKEN_WHOLE_WORDS  reads the aligned word that holds each byte, as a
 *                          processor without byte loads does, up to 7 bytes
 *                          on either side;
 *   QV_BROKEN_LONG_WORDS   find_white reads byte by byte for 24 bytes, then
 *                          by aligned 8-byte words until one holds the
 *                          stopping byte, which it then finds byte by byte:
 *                          it reads up to 7 bytes past that byte, and only
 *                          windows longer than 24 bytes show it.
 */
/* Addresses are taken as size_t, as wide as a pointer on every target here:
 * no <stdint.h>, which the targets without a C library lack. */
#include <stddef.h>

#include "qv_strutils.h"

/* Whether scan white (0: find_non_white, 1: find_white) passes c. */
static int passes(int white, char c)
{
    return white ? c != '\0' && c != ' ' && c != '\t' : c == ' ' || c == '\t';
}

/* The parts each copy changes: QV_BEFORE(p) before the scan starts at p,
 * QV_PASSES(white, q) reads the byte at q and tells whether the scan passes
 * it, QV_AFTER(q) after it stopped at q. */
#define QV_BEFORE(p) ((void)0)
#define QV_AFTER(q) ((void)0)
#define QV_PASSES(white, q) passes(white, *(q))

#if defined(QV_BROKEN_PRIOR_BYTE)
#undef QV_BEFORE
#define QV_BEFORE(p)                                                                              \
    do {                                                                                          \
        if ((size_t)(p) % 8u == 3u)                                                               \
            (void)*(const volatile char *)((p)-1);                                                \
    } while (0)
#elif defined(QV_BROKEN_PAST_STOP)
#undef QV_AFTER
#define QV_AFTER(q)                                                                               \
    do {                                                                                          \
        if ((size_t)((q) + 1) % 16u != 0u)                                                        \
            (void)*(const volatile char *)((q) + 1);                                              \
    } while (0)
#elif defined(QV_BROKEN_STOP_UNREAD)
#if defined(__wasm__)
__attribute__((import_module("env"), import_name("qv_broken_outside_byte"))) char
qv_broken_outside_byte(const char *q);
#else
/* Its own function, never inlined, for its read to stay its own (a clone a
 * compiler might make of it has a name of its own too). */
__attribute__((noinline)) char qv_broken_outside_byte(const char *q);
char qv_broken_outside_byte(const char *q) { return *(const volatile char *)q; }
#endif
/* The library's code reads a byte only once it is known to pass. */
#undef QV_PASSES
#define QV_PASSES(white, q)                                                                       \
    (passes(white, qv_broken_outside_byte(q)) && ((void)*(const volatile char *)(q), 1))
#elif defined(QV_BROKEN_WHOLE_WORDS)
/* The byte at q, after the aligned word that holds it. */
#undef QV_PASSES
#define QV_PASSES(white, q)                                                                       \
    ((void)*(const volatile size_t *)(const void *)((q) - (size_t)(q) % sizeof(size_t)),          \
     passes(white, *(q)))
#elif !defined(QV_BROKEN_LONG_WORDS)
#error "define one of the QV_BROKEN_ macros"
#endif

const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
    QV_BEFORE(p);
    while (QV_PASSES(0, p + i))
        ++i;
    QV_AFTER(p + i);
    return p + i;
}

#if defined(QV_BROKEN_LONG_WORDS)
/* Whether a byte of w is c, whatever the byte order. */
static int has_byte(unsigned long long w, unsigned char c)
{
    const unsigned long long ones = 0x0101010101010101ULL, x = w ^ ones * c;
    return ((x - ones) & ~x & ones << 7) != 0;
}

const char *velkns_qv_find_white(const char *p)
{
    size_t i = 0;
    for (; i < 24 || (size_t)(p + i) % 8u != 0u; ++i)
        if (!passes(1, p[i]))
            return p + i;
    for (;; i += 8) {
        const unsigned long long w = *(const volatile unsigned long long *)(const void *)(p + i);
        if (has_byte(w, '\0') || has_byte(w, '\t') || has_byte(w, ' '))
            break;
    }
    while (passes(1, p[i]))
        ++i;
    return p + i;
}
#else
const char *velkns_qv_find_white(const char *p)
{
    size_t i = 0;
    QV_BEFORE(p);
    while (QV_PASSES(1, p + i))
        ++i;
    QV_AFTER(p + i);
    return p + i;
}
#endif
