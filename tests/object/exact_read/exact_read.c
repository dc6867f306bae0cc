/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * The harness of the byte-level exact-read check.  It calls both functions
 *   - on every string over {0x00, 0x09, 0x20, 'a'} of length 0 to
 *     QV_EXACT_MAX_LEN (default 10), and on every byte value 0x01 to 0xff at
 *     positions 0 to 15 after bytes the scan passes, each placed at the 16
 *     alignments, once with the argument just after a no-access page and once
 *     with the stopping byte just before one;
 *   - on long windows: each stopping byte of a set (below) at every position
 *     0 to LONG_LEN - 1 of a run that the scan passes, the run starting at
 *     each of the 16 alignments 128 bytes and 16 bytes before the boundary
 *     between two accessible pages, so that the windows cross it, at the
 *     first byte after a no-access page, and ending on the last byte before
 *     one.  The loops take 4 and 8 bytes a round as written; unrolled 8
 *     times more, or vectorised with 64-byte registers, they would take 64,
 *     and the windows hold four such rounds in every phase.  A scan that
 *     reads aligned words once it is some way into a string reads past the
 *     stop here, where the guard pages cannot see it (an aligned word never
 *     crosses a page).
 * Where the target has no pages, the same placements lie in a plain buffer
 * of two 4 KiB "pages".
 * Around each call it announces the window [p, stop] that the call must read
 * to exact_read_plugin.c, through the marker functions below, and it checks
 * the result itself.  Built with QV_EXACT_BROKEN, for a wrong copy of
 * broken_scans.c, it also announces each window where the copy commits its
 * fault, as the copy's qv_broken_faulty() says, for the plugin to find it in
 * exactly those.  It prints the number of windows, of wrong results and of
 * windows faulty by design; the plugin prints what the calls read.
 */
#include <stddef.h>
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
void qv_exact_faulty(const volatile char *p);
void qv_exact_done(const volatile char *f);
QV_MARKER void qv_exact_frame(const volatile char *f) { (void)*f; }
QV_MARKER void qv_exact_open(const volatile char *p) { (void)*p; }
QV_MARKER void qv_exact_close(const volatile char *stop) { (void)*stop; }
QV_MARKER void qv_exact_faulty(const volatile char *p) { (void)*p; }
QV_MARKER void qv_exact_done(const volatile char *f) { (void)*f; }

#if defined(QV_EXACT_BROKEN)
int qv_broken_faulty(int which, const char *p, size_t stop); /* broken_scans.c */
#endif

/* The wrong copies and the other builds' objects take every short string
 * up to a shorter length (the long windows are the same for all). */
#ifndef QV_EXACT_MAX_LEN
#define QV_EXACT_MAX_LEN 10
#endif
enum {
    MAX_LEN = QV_EXACT_MAX_LEN, ALIGNMENTS = 16, MAX_POS = 16, SLOT = 32, MAX_REPORTS = 10,
    LONG_LEN = 256, /* the long windows: 1 to LONG_LEN bytes */
    CROSS_FAR = 128, CROSS_NEAR = 16 /* where their runs start, before a page boundary */
};

typedef const char *(*scan_fn)(const char *);
static const scan_fn scans[2] = {velkns_qv_find_non_white, velkns_qv_find_white};
static const char *const scan_names[2] = {"velkns_qv_find_non_white", "velkns_qv_find_white"};

static char *aligned_slots; /* ALIGNMENTS slots of SLOT bytes, 16-byte aligned */
static char *after_guard;   /* first byte after a no-access page (or of a buffer) */
static char *before_guard;  /* one past the last byte before a no-access page */
static char *page_cross;    /* the first byte of an accessible page after another */

/* The long windows.  find_white stops at its three bytes; its runs cycle
 * through word bytes that take each way through its loop: above the space
 * (0x21, 'a', and 0x80 and 0xff, negative where char is signed) and at or
 * below it but neither blank nor zero (0x01, 0x0a, 0x1f).  find_non_white
 * passes spaces and tabs; it stops at a byte that is not a blank where
 * c - 9 wraps (the zero byte, 0x08 just below the tab), where it lies
 * between the blanks (0x0a and 0x1f, the ends of the range the mask
 * decides), just above the space (0x21), and where char is negative (0x80,
 * 0xff).  The cycles are 3 and 7 bytes long, so every byte of a cycle falls
 * at every offset of an 8-byte round. */
static const char long_stops_white[] = {'\0', '\t', ' '};
static const char long_stops_non_white[] = {'\0', '\x08', '\x0a', '\x1f', '\x21', '\x80', '\xff'};
static const char *const long_stops[2] = {long_stops_non_white, long_stops_white};
static const size_t long_stop_count[2] = {sizeof long_stops_non_white, sizeof long_stops_white};
static const char run_non_white[3] = {' ', '\t', ' '};
static const char run_white[7] = {'a', '\x01', '\x80', '\x1f', '\xff', '\x0a', '\x21'};
static const char *const runs[2] = {run_non_white, run_white};
static const size_t run_length[2] = {sizeof run_non_white, sizeof run_white};

/* The counts live on the stack: on sparc64 the procedure linkage table is
 * code in the data segment, and a store to a page that holds translated
 * code costs qemu a fault. */
struct tally {
    unsigned long windows, wrong, faulty;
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
#if defined(QV_EXACT_BROKEN)
    if (qv_broken_faulty(which, p, stop)) {
        ++t->faulty;
        qv_exact_faulty(p);
    }
#endif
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

/* The run that scan which passes, from p for n bytes. */
static void fill_run(int which, char *p, size_t n)
{
    size_t i;
    for (i = 0; i < n; ++i)
        p[i] = runs[which][i % run_length[which]];
}

/* Each stopping byte at each position of a run from p. */
static void check_positions(struct tally *t, int which, char *p)
{
    size_t k, pos;
    fill_run(which, p, LONG_LEN);
    for (k = 0; k < long_stop_count[which]; ++k) {
        for (pos = 0; pos < LONG_LEN; ++pos) {
            const char passed = p[pos];
            p[pos] = long_stops[which][k];
            check(t, which, p, pos);
            p[pos] = passed;
        }
    }
}

static void check_long(struct tally *t, int which)
{
    size_t k, pos;
    for (k = 0; k < ALIGNMENTS; ++k) {
        check_positions(t, which, page_cross - CROSS_FAR + k);
        check_positions(t, which, page_cross - CROSS_NEAR + k);
    }
    check_positions(t, which, after_guard);
    /* The stopping byte on the last byte before a no-access page. */
    for (k = 0; k < long_stop_count[which]; ++k) {
        for (pos = 0; pos < LONG_LEN; ++pos) {
            char *const p = before_guard - 1 - pos;
            fill_run(which, p, pos);
            p[pos] = long_stops[which][k];
            check(t, which, p, pos);
        }
    }
}

static int set_up(void)
{
#if defined(__linux__)
    /* A no-access page, two pages of data, and another no-access page. */
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    /* cppcheck-suppress invalidFunctionArg ; MAP_ANONYMOUS wants fd -1 */
    char *map = mmap(NULL, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED || mprotect(map, page, PROT_NONE) != 0 ||
        mprotect(map + 3 * page, page, PROT_NONE) != 0) {
        printf("exact_read: no guard pages\n");
        return 0;
    }
    /* The first data page: the long windows after the guard from its start,
     * the aligned slots from its middle, the windows across into the second
     * from its end; the second page ends at the other guard.  Pages are 4 KiB
     * or more. */
    after_guard = map + page;
    aligned_slots = map + page + page / 2;
    page_cross = map + 2 * page;
    before_guard = map + 3 * page;
#else
    /* No pages here: the same placements in a plain buffer of two 4 KiB
     * "pages", aligned as pages are, so that a wrong copy that goes by 4 KiB
     * blocks meets them where it would on Linux, and its reads stay in the
     * buffer. */
    static char base[2 * 4096] __attribute__((aligned(4096)));
    after_guard = base;
    aligned_slots = base + 2048;
    page_cross = base + 4096;
    before_guard = base + 2 * 4096;
#endif
    return 1;
}

int main(void)
{
    static const char alphabet[4] = {'\0', '\t', ' ', 'a'};
    static const char blanks[2] = {' ', '\t'};
    static const char word[MAX_POS + 1] = "abcdefghijklmnop";
    volatile char frame = 0;
    struct tally t = {0, 0, 0};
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

    for (which = 0; which < 2; ++which)
        check_long(&t, which);

    printf("exact_read: %lu windows run, %lu wrong results, %lu faulty by design\n", t.windows, t.wrong, t.faulty);
    fflush(stdout);
    qv_exact_done(&frame);
    return t.wrong == 0 ? 0 : 1;
}
