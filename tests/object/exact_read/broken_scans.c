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
 *                          windows longer than 24 bytes show it;
 *   QV_BROKEN_READ_AHEAD   after it stops, find_non_white also reads the
 *                          byte 128 bytes on, find_white the byte 1 KiB on,
 *                          where that byte lies in the stopping byte's
 *                          4 KiB block (so on its page): reads far past the
 *                          window, beyond the next 64-byte words;
 *   QV_BROKEN_PAGE_WORDS   once 100 bytes or more past its argument, reads
 *                          the first 8 bytes of each 4 KiB block it enters as
 *                          one aligned word, before it looks at them byte by
 *                          byte: it reads up to 7 bytes past a stopping byte
 *                          among them, which only windows that cross a page
 *                          boundary 100 bytes or more in show.
 *
 * qv_broken_faulty(which, p, stop) says, from the copy's fault alone, whether
 * the copy commits it in the window [p, p + stop] of scan which (0:
 * find_non_white, 1: find_white): the harness announces each such window,
 * and the check must find the fault in exactly those (one byte unread in
 * each, for the copy that leaves bytes unread).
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
 * QV_PASSES(white, p, i) reads the byte at p + i and tells whether the scan
 * passes it, QV_AFTER(white, q) after it stopped at q. */
#define QV_BEFORE(p) ((void)0)
#define QV_AFTER(white, q) ((void)0)
#define QV_PASSES(white, p, i) passes(white, (p)[i])

/* The 4 KiB blocks of QV_BROKEN_READ_AHEAD and QV_BROKEN_PAGE_WORDS: every
 * page boundary is one, as pages are 4 KiB or larger. */
#define QV_BLOCK 4096u

int qv_broken_faulty(int which, const char *p, size_t stop);

#if defined(QV_BROKEN_PRIOR_BYTE)
#undef QV_BEFORE
#define QV_BEFORE(p)                                                                              \
    do {                                                                                          \
        if ((size_t)(p) % 8u == 3u)                                                               \
            (void)*(const volatile char *)((p)-1);                                                \
    } while (0)
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    (void)which, (void)stop;
    return (size_t)p % 8u == 3u;
}
#elif defined(QV_BROKEN_PAST_STOP)
#undef QV_AFTER
#define QV_AFTER(white, q)                                                                        \
    do {                                                                                          \
        if ((size_t)((q) + 1) % 16u != 0u)                                                        \
            (void)*(const volatile char *)((q) + 1);                                              \
    } while (0)
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    (void)which;
    return (size_t)(p + stop + 1) % 16u != 0u;
}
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
#define QV_PASSES(white, p, i)                                                                    \
    (passes(white, qv_broken_outside_byte((p) + (i))) && ((void)*(const volatile char *)((p) + (i)), 1))
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    (void)which, (void)p, (void)stop;
    return 1;
}
#elif defined(QV_BROKEN_WHOLE_WORDS)
/* The byte at q, after the aligned word that holds it. */
#undef QV_PASSES
#define QV_PASSES(white, p, i)                                                                    \
    ((void)*(const volatile size_t *)(const void *)((p) + (i) - (size_t)((p) + (i)) % sizeof(size_t)), \
     passes(white, (p)[i]))
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    (void)which;
    return (size_t)p % sizeof(size_t) != 0u || (size_t)(p + stop + 1) % sizeof(size_t) != 0u;
}
#elif defined(QV_BROKEN_LONG_WORDS)
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    /* Where its word loop starts: the first 8-byte boundary 24 bytes or more
     * in; it reads on to the end of the word that holds the stopping byte. */
    const size_t words = 24u + (8u - (size_t)(p + 24) % 8u) % 8u;
    return which == 1 && stop >= words && (size_t)(p + stop + 1) % 8u != 0u;
}
#elif defined(QV_BROKEN_READ_AHEAD)
#undef QV_AFTER
#define QV_AHEAD(white) ((white) ? 1024u : 128u)
#define QV_AFTER(white, q)                                                                        \
    do {                                                                                          \
        if ((size_t)(q) % QV_BLOCK < QV_BLOCK - QV_AHEAD(white))                                  \
            (void)*(const volatile char *)((q) + QV_AHEAD(white));                                \
    } while (0)
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    return (size_t)(p + stop) % QV_BLOCK < QV_BLOCK - QV_AHEAD(which);
}
#elif defined(QV_BROKEN_PAGE_WORDS)
#undef QV_PASSES
#define QV_PASSES(white, p, i)                                                                    \
    (((i) >= 100u && (size_t)((p) + (i)) % QV_BLOCK == 0u                                         \
          ? (void)*(const volatile unsigned long long *)(const void *)((p) + (i))                 \
          : (void)0),                                                                             \
     passes(white, (p)[i]))
int qv_broken_faulty(int which, const char *p, size_t stop)
{
    /* The first block it enters 100 bytes or more in; the windows are
     * shorter than a block, so it enters no other. */
    const size_t block = 100u + (QV_BLOCK - (size_t)(p + 100) % QV_BLOCK) % QV_BLOCK;
    (void)which;
    return stop >= block && stop - block < 7u;
}
#else
#error "define one of the QV_BROKEN_ macros"
#endif

const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
    QV_BEFORE(p);
    while (QV_PASSES(0, p, i))
        ++i;
    QV_AFTER(0, p + i);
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
    while (QV_PASSES(1, p, i))
        ++i;
    QV_AFTER(1, p + i);
    return p + i;
}
#endif
