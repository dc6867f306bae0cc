/* SPDX-License-Identifier: MIT */
/*
 * The harness of the byte-level exact-read check: it calls both functions on
 * every string over {0x00, 0x09, 0x20, 'a'} of length 0 to 10, and on every
 * byte value 0x01 to 0xff at positions 0 to 15, each placed at the 16
 * alignments, once with the argument just after a no-access page and once
 * with the stopping byte just before one (where the target has pages).
 * Around each call it announces the window [p, stop] that the call must read
 * to exact_read_plugin.c, through the marker functions below, and it checks
 * the result itself.  It prints the number of windows and of wrong results;
 * the plugin prints what the calls read.
 */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "qv_strutils.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

/* The markers must stay real functions, each with its own code, for the
 * plugin to find them by name: no inlining, no cloning, no folding of
 * identical bodies (GCC's noipa says all three). */
#if defined(__GNUC__) && !defined(__clang__)
#define QV_MARKER __attribute__((noipa))
#else
#define QV_MARKER __attribute__((noinline))
#endif

void qv_exact_frame(const volatile char *f);
void qv_exact_open(const volatile char *p);
void qv_exact_close(const volatile char *stop);
void qv_exact_done(const volatile char *f);
QV_MARKER void qv_exact_frame(const volatile char *f) { (void)*f; }
QV_MARKER void qv_exact_open(const volatile char *p) { (void)*p; }
QV_MARKER void qv_exact_close(const volatile char *stop) { (void)*stop; }
QV_MARKER void qv_exact_done(const volatile char *f) { (void)*f; }

/* The wrong copies are caught at once, so their runs stop at a shorter
 * length. */
#ifndef QV_EXACT_MAX_LEN
#define QV_EXACT_MAX_LEN 10
#endif
enum { MAX_LEN = QV_EXACT_MAX_LEN, ALIGNMENTS = 16, MAX_POS = 16, SLOT = 32, MAX_REPORTS = 10 };

typedef const char *(*scan_fn)(const char *);
static const scan_fn scans[2] = {velkns_qv_find_non_white, velkns_qv_find_white};
static const char *const scan_names[2] = {"velkns_qv_find_non_white", "velkns_qv_find_white"};

static char *aligned_slots; /* ALIGNMENTS slots of SLOT bytes, 16-byte aligned */
static char *after_guard;   /* first byte after a no-access page (or of a buffer) */
static char *before_guard;  /* one past the last byte before a no-access page */

/* The counts live on the stack: on sparc64 the procedure linkage table is
 * code in the data segment, and a store to a page that holds translated
 * code costs qemu a fault. */
struct tally {
    unsigned long windows, wrong;
};

/* The position each scan must return, the plain way. */
static size_t expected_stop(int which, const char *s)
{
    size_t i = 0;
    if (which == 0) {
        while (s[i] == ' ' || s[i] == '\t')
            ++i;
    } else {
        while (s[i] != '\0' && s[i] != ' ' && s[i] != '\t')
            ++i;
    }
    return i;
}

static void check(struct tally *t, int which, const char *p, size_t stop)
{
    const char *result;
    qv_exact_open(p);
    result = scans[which](p);
    qv_exact_close(p + stop);
    ++t->windows;
    if (result != p + stop && ++t->wrong <= MAX_REPORTS)
        printf("exact_read: %s returned offset %ld, not %lu\n", scan_names[which], (long)(result - p),
               (unsigned long)stop);
}

/* Both scans on the string s of len bytes (a zero byte follows it) at every
 * placement. */
static void check_string(struct tally *t, const char *s, size_t len)
{
    int which;
    size_t k;
    for (k = 0; k < ALIGNMENTS; ++k)
        memcpy(aligned_slots + k * (SLOT + 1), s, len + 1);
    memcpy(after_guard, s, len + 1);
    for (which = 0; which < 2; ++which) {
        const size_t stop = expected_stop(which, s);
        char *const tail = before_guard - stop - 1;
        for (k = 0; k < ALIGNMENTS; ++k)
            check(t, which, aligned_slots + k * (SLOT + 1), stop);
        check(t, which, after_guard, stop);
        memcpy(tail, s, stop + 1); /* nothing past the stopping byte is there to read */
        check(t, which, tail, stop);
    }
}

static int set_up(void)
{
#if defined(__linux__)
    /* A no-access page, a page of data, and another no-access page. */
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    /* cppcheck-suppress invalidFunctionArg ; MAP_ANONYMOUS wants fd -1 */
    char *map = mmap(NULL, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED || mprotect(map, page, PROT_NONE) != 0 ||
        mprotect(map + 2 * page, page, PROT_NONE) != 0) {
        printf("exact_read: no guard pages\n");
        return 0;
    }
    after_guard = map + page;
    before_guard = map + 2 * page;
    aligned_slots = map + page + page / 2;
#else
    /* No pages here: the same placements in a plain buffer. */
    static char buffer[(ALIGNMENTS + 2) * (SLOT + 1) + 64];
    char *const base = buffer + 2 * (SLOT + 1);
    after_guard = buffer;
    aligned_slots = base + (16u - (uintptr_t)base % 16u) % 16u;
    before_guard = buffer + sizeof buffer;
#endif
    return 1;
}

int main(void)
{
    static const char alphabet[4] = {'\0', '\t', ' ', 'a'};
    static const char blanks[2] = {' ', '\t'};
    static const char word[MAX_POS + 1] = "abcdefghijklmnop";
    volatile char frame = 0;
    struct tally t = {0, 0};
    char s[MAX_POS + 2];
    unsigned digits[MAX_LEN];
    size_t len;
    size_t i;
    int which;
    unsigned value;
    unsigned pos;

    if (!set_up())
        return 1;
    qv_exact_frame(&frame);

    /* Every string over the alphabet, each length in turn, in the order of
     * a counter whose digits index the alphabet. */
    for (len = 0; len <= MAX_LEN; ++len) {
        memset(digits, 0, sizeof digits);
        for (;;) {
            for (i = 0; i < len; ++i)
                s[i] = alphabet[digits[i]];
            s[len] = '\0';
            check_string(&t, s, len);
            for (i = 0; i < len && ++digits[i] == 4; ++i)
                digits[i] = 0;
            if (i == len)
                break;
        }
    }

    /* Every non-zero byte value at positions 0 to 15, after bytes that the
     * scan passes: blanks for find_non_white, a word for find_white. */
    for (which = 0; which < 2; ++which) {
        for (value = 1; value <= 0xff; ++value) {
            for (pos = 0; pos < MAX_POS; ++pos) {
                for (i = 0; i < pos; ++i)
                    s[i] = which == 0 ? blanks[i % 2] : word[i];
                s[pos] = (char)value;
                s[pos + 1] = '\0';
                check_string(&t, s, pos + 1);
            }
        }
    }

    printf("exact_read: %lu windows run, %lu wrong results\n", t.windows, t.wrong);
    fflush(stdout);
    qv_exact_done(&frame);
    return t.wrong == 0 ? 0 : 1;
}
