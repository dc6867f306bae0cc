/* SPDX-License-Identifier: MIT */
/* The contract test in portable C, for targets where the GoogleTest suite
 * does not run: bare-metal Cortex-M (newlib), the 8-bit AVR (avr-libc) and
 * Windows (MinGW).  It needs only printf, malloc, strspn and strcspn, counts
 * in long so that a 16-bit int never overflows, and ends with the summary
 * line its runner requires:
 *     contract: N passed, M failed
 * A program that dies early prints no such line, and fails.
 *
 * It checks the contract's edge cases (the table in contract_cases.h),
 * every byte value, random strings at every offset against strspn/strcspn,
 * and, where the target can forbid access to memory (Windows pages, the
 * Cortex-M3 MPU), that nothing outside the bytes the contract allows is read.
 *
 * QV_EXPECT_PLATFORM, when not empty, is what the binary must be: "signed
 * char, 16-bit, little-endian" and the like. */
#include "qv_strutils.h"

#include "contract_cases.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef QV_EXPECT_PLATFORM
#define QV_EXPECT_PLATFORM ""
#endif

static long passed, failed;

static void check(int ok, const char *what, long detail)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        if (failed <= 20)
            printf("FAILED: %s (%ld)\n", what, detail);
    }
}

static long non_white_at(const char *s) { return (long)(velkns_qv_find_non_white(s) - s); }
static long white_at(const char *s) { return (long)(velkns_qv_find_white(s) - s); }

/* A heap copy of exactly size bytes and a terminating zero byte. */
static char *exact_copy(const char *bytes, size_t size)
{
    char *buf = (char *)malloc(size + 1);
    if (buf == NULL) {
        printf("FAILED: no memory for %lu bytes\n", (unsigned long)size + 1);
        exit(1);
    }
    memcpy(buf, bytes, size);
    buf[size] = '\0';
    return buf;
}

static void platform(void)
{
    const unsigned int one = 1;
    unsigned char first_byte = 0;
    char text[64];
    memcpy(&first_byte, &one, 1);
    /* cppcheck-suppress knownConditionTrueFalse ; true or false by target */
    sprintf(text, "%s char, %u-bit, %s-endian", (char)-1 < 0 ? "signed" : "unsigned",
            (unsigned)(sizeof(void *) * CHAR_BIT), first_byte == 1 ? "little" : "big");
    printf("platform: %s\n", text);
    if (QV_EXPECT_PLATFORM[0] != '\0')
        check(strcmp(text, QV_EXPECT_PLATFORM) == 0, "platform is not " QV_EXPECT_PLATFORM, 0);
}

static void edge_cases(void)
{
    size_t i;
    for (i = 0; i < sizeof qv_contract_cases / sizeof qv_contract_cases[0]; ++i) {
        const struct qv_contract_case *c = &qv_contract_cases[i];
        char *s = exact_copy(c->bytes, c->size);
        const char *nw = velkns_qv_find_non_white(s);
        const char *w = velkns_qv_find_white(s);
        if (nw - s != c->non_white || w - s != c->white)
            printf("FAILED: %s: non_white %ld, white %ld\n", c->name, (long)(nw - s), (long)(w - s));
        check(nw - s == c->non_white, "edge case, velkns_qv_find_non_white", (long)i);
        check(w - s == c->white, "edge case, velkns_qv_find_white", (long)i);
        /* Each function leaves its own result where it is. */
        check(velkns_qv_find_non_white(nw) == nw, "edge case, non_white of its result", (long)i);
        check(velkns_qv_find_white(w) == w, "edge case, white of its result", (long)i);
        free(s);
    }
}

static void every_byte_value(void)
{
    int b;
    for (b = 1; b <= 0xff; ++b) {
        const int blank = b == 0x20 || b == 0x09;
        char s[3], t[2];
        s[0] = (char)b, s[1] = 'x', s[2] = '\0';
        t[0] = (char)b, t[1] = '\0';
        check(non_white_at(s) == (blank ? 1 : 0), "byte value, velkns_qv_find_non_white", b);
        check(white_at(t) == (blank ? 0 : 1), "byte value, velkns_qv_find_white", b);
    }
}

/* A small generator of its own, the same sequence on every target. */
static unsigned long rng_state = 20261222UL;
static unsigned rng(unsigned bound)
{
    rng_state = (rng_state * 1103515245UL + 12345UL) & 0xffffffffUL;
    return (unsigned)((rng_state >> 16) % bound);
}

static void random_strings(void)
{
    /* Blanks, zero bytes and the bytes most easily mistaken for blanks are
     * drawn far more often than their share of 256. */
    static const char alphabet[] = {' ',  ' ',  '\t', '\t',   '\0',   'a',    'Z',    '\n',
                                    '\r', '\v', '\f', '\x01', '\x08', '\x1f', '\x21', '~',
                                    '\x7f', '\x80', '\xa0', '\xe9', '\xff'};
    char bytes[48];
    int round;
    for (round = 0; round < 1000; ++round) {
        const size_t size = rng(sizeof bytes + 1);
        size_t at;
        char *s;
        for (at = 0; at < size; ++at)
            bytes[at] = alphabet[rng(sizeof alphabet)];
        s = exact_copy(bytes, size);
        for (at = 0; at <= size; ++at) {
            const char *p = s + at;
            check(velkns_qv_find_non_white(p) == p + strspn(p, " \t"), "random, velkns_qv_find_non_white", round);
            check(velkns_qv_find_white(p) == p + strcspn(p, " \t"), "random, velkns_qv_find_white", round);
        }
        free(s);
    }
}

/* Guarded memory: *size readable bytes from the returned pointer, with the
 * byte before them and the byte after them inaccessible, so that reading
 * either faults.  Null where the target cannot forbid access. */
#if defined(_WIN32)
#include <windows.h>
static char *qv_test_guarded(size_t min_size, size_t *size)
{
    SYSTEM_INFO info;
    DWORD old;
    size_t page;
    char *base;
    GetSystemInfo(&info);
    page = info.dwPageSize;
    *size = (min_size + page - 1) / page * page;
    base = (char *)VirtualAlloc(NULL, *size + 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (base == NULL || !VirtualProtect(base, page, PAGE_NOACCESS, &old) ||
        !VirtualProtect(base + page + *size, page, PAGE_NOACCESS, &old))
        return NULL;
    return base + page;
}
#elif defined(QV_TEST_GUARD_HOOK)
char *qv_test_guarded(size_t min_size, size_t *size); /* the target's harness */
#else
static char *qv_test_guarded(size_t min_size, size_t *size)
{
    (void)min_size, (void)size;
    return NULL;
}
#endif

static void exact_reads(void)
{
    enum { max_run = 4096 };
    static const char *const before[] = {"", " ", "\t x", "x y", "\n"};
    static const char blanks[] = " \t  \t\t ";
    static const char non_blanks[] = "a\n\r\x80\xff\xa0Z~\x01\x1f\x21\x08\x0a\x7f";
    static const struct {
        int white; /* velkns_qv_find_white, else velkns_qv_find_non_white */
        const char *run;
        char stop;
    } kinds[] = {{0, blanks, '\0'}, {0, blanks, 'x'},      {0, blanks, '\n'},    {0, blanks, '\xa0'},
                 {1, non_blanks, '\0'}, {1, non_blanks, ' '}, {1, non_blanks, '\t'}};
    size_t size, i;
    long run;
    char *begin = qv_test_guarded(max_run + 1, &size), *last, *p;
    if (begin == NULL) {
        printf("exact reads: no memory protection on this target, not checked\n");
        return;
    }
    /* Nothing before the argument is read. */
    for (i = 0; i < sizeof before / sizeof before[0]; ++i) {
        strcpy(begin, before[i]);
        check(non_white_at(begin) == (long)strspn(begin, " \t"), "guarded start, velkns_qv_find_non_white", (long)i);
        check(white_at(begin) == (long)strcspn(begin, " \t"), "guarded start, velkns_qv_find_white", (long)i);
    }
    /* Nothing after the stopping byte is read: it sits on the last readable
     * byte, and every run length up to max_run leads to it. */
    last = begin + size - 1;
    for (i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
        const size_t run_len = strlen(kinds[i].run);
        for (p = begin; p < last; ++p)
            *p = kinds[i].run[(size_t)(p - begin) % run_len];
        *last = kinds[i].stop;
        for (run = 0; run <= max_run; ++run) {
            const char *from = last - run;
            const char *got = kinds[i].white ? velkns_qv_find_white(from) : velkns_qv_find_non_white(from);
            check(got == last, "guarded end", run);
        }
    }
    printf("exact reads: guarded on both sides, runs of 0 to %d bytes\n", (int)max_run);
}

int main(void)
{
    platform();
    edge_cases();
    every_byte_value();
    random_strings();
    exact_reads();
    printf("contract: %ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
