/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The contract test: one C99 program that every target that runs programs
 * runs (docs/targets.md lists them and how each runs it).  It needs only
 * printf, malloc, strspn and strcspn where the target has nothing more,
 * counts in long so that a 16-bit int never overflows, and ends with the
 * summary line its runner
 * (tests/targets/run_contract.sh) requires:
 *     contract: N passed, M failed
 * A program that dies early prints no such line, and fails.
 *
 * It checks that the program runs on the platform the build asked for, the
 * contract's edge cases (the table in contract_cases.h), the word walk, every
 * byte value, random strings at every offset against strspn/strcspn
 * (contract_reference.h), and, where the target can forbid access to memory,
 * that nothing outside the bytes the contract allows is read (guard pages,
 * memory protection regions or memory tagging, as docs/targets.md says per
 * target).  The checks that only C++ can make
 * are in contract_cxx_test.cpp beside it.
 *
 * QV_EXPECT_PLATFORM, when not empty, is what the binary must be: "signed
 * char, 16-bit, little-endian" and the like. */
#if defined(__unix__) && !defined(_DEFAULT_SOURCE)
/* mmap's MAP_ANONYMOUS and sysconf, under -std=c99 */
#define _DEFAULT_SOURCE 1 /* NOLINT(bugprone-reserved-identifier) */
#endif

#include "qv_strutils.h"

#include "contract_cases.h"
#include "contract_reference.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) && !defined(QV_TEST_GUARD_HOOK)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__linux__) && defined(__aarch64__) && __STDC_HOSTED__
#include <sys/prctl.h>
#endif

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

/* A heap copy of exactly size bytes and a terminating zero byte, so that a
 * read past the end leaves the allocation. */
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

/* The build may say which char signedness, pointer width and byte order it
 * targets, and whether the heap is tagged; this proves the binary has them. */
static void platform(void)
{
    const unsigned int one = 1;
    unsigned char first_byte = 0;
    const char *tagged = "";
    char text[80];
    memcpy(&first_byte, &one, 1);
#if defined(PR_GET_TAGGED_ADDR_CTRL) && defined(PR_MTE_TCF_SYNC)
    {
        /* The C library tags heap blocks and the processor checks every access. */
        const int tagging = prctl(PR_GET_TAGGED_ADDR_CTRL, 0, 0, 0, 0);
        if (tagging != -1 && (tagging & PR_MTE_TCF_SYNC) != 0)
            tagged = ", memory tagging";
    }
#endif
    /* cppcheck-suppress knownConditionTrueFalse ; true or false by target */
    sprintf(text, "%s char, %u-bit, %s-endian%s", (char)-1 < 0 ? "signed" : "unsigned",
            (unsigned)(sizeof(void *) * CHAR_BIT), first_byte == 1 ? "little" : "big", tagged);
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
            printf("FAILED: %s: velkns_qv_find_non_white expected %ld, returned %ld; "
                   "velkns_qv_find_white expected %ld, returned %ld\n",
                   c->name, (long)c->non_white, (long)(nw - s), (long)c->white, (long)(w - s));
        check(nw - s == c->non_white, "edge case, velkns_qv_find_non_white", (long)i);
        check(w - s == c->white, "edge case, velkns_qv_find_white", (long)i);
        /* Each function leaves its own result where it is. */
        check(velkns_qv_find_non_white(nw) == nw, "edge case, non_white of its result", (long)i);
        check(velkns_qv_find_white(w) == w, "edge case, white of its result", (long)i);
        free(s);
    }
}

/* The word walk, alternating the two functions: each stop in turn, as many
 * steps as there are stops, ending on the zero byte. */
static void word_walk(void)
{
    static const long stops[] = {2, 7, 8, 12, 14};
    char *s = exact_copy("  alpha\tbeta  ", 14);
    const char *p = s;
    size_t i;
    for (i = 0; i < sizeof stops / sizeof stops[0]; ++i) {
        p = i % 2 == 0 ? velkns_qv_find_non_white(p) : velkns_qv_find_white(p);
        check(p - s == stops[i], "word walk, a stop", (long)i);
    }
    check(*p == '\0', "word walk, the last stop is the zero byte", (long)(p - s));
    free(s);
}

static void every_byte_value(void)
{
    int b;
    for (b = 1; b <= 0xff; ++b) {
        const int blank = b == 0x20 || b == 0x09;
        const char s[3] = {(char)b, 'x', '\0'};
        const char t[2] = {(char)b, '\0'};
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
    for (round = 0; round < 3000; ++round) {
        const size_t size = rng(sizeof bytes + 1);
        size_t at;
        char *s;
        for (at = 0; at < size; ++at)
            bytes[at] = alphabet[rng(sizeof alphabet)];
        s = exact_copy(bytes, size);
        for (at = 0; at <= size; ++at) {
            const char *p = s + at;
            check(velkns_qv_find_non_white(p) == qv_reference_non_white(p), "random, velkns_qv_find_non_white", round);
            check(velkns_qv_find_white(p) == qv_reference_white(p), "random, velkns_qv_find_white", round);
        }
        free(s);
    }
}

/* Guarded memory: *size readable and writable bytes from the returned
 * pointer, with the byte before them and the byte after them inaccessible, so
 * that reading either faults.  Null where the target cannot forbid access. */
#if defined(_WIN32)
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
#elif defined(__unix__)
#ifndef MAP_ANONYMOUS
#define MAP_ANONYMOUS MAP_ANON
#endif
static char *qv_test_guarded(size_t min_size, size_t *size)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    char *base;
    void *m;
    *size = (min_size + page - 1) / page * page;
    /* cppcheck-suppress invalidFunctionArg ; MAP_ANONYMOUS wants fd -1 */
    m = mmap(NULL, *size + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return NULL;
    base = (char *)m;
    if (mprotect(base + page, *size, PROT_READ | PROT_WRITE) != 0)
        return NULL;
    return base + page;
}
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
    size_t size = 0;
    size_t i;
    long run;
    char *const begin = qv_test_guarded(max_run + 1, &size);
    char *last;
    char *p;
    if (begin == NULL) {
        printf("exact reads: no memory protection on this target, not checked\n");
        return;
    }
    /* Nothing before the argument is read. */
    for (i = 0; i < sizeof before / sizeof before[0]; ++i) {
        memcpy(begin, before[i], strlen(before[i]) + 1);
        check(velkns_qv_find_non_white(begin) == qv_reference_non_white(begin),
              "guarded start, velkns_qv_find_non_white", (long)i);
        check(velkns_qv_find_white(begin) == qv_reference_white(begin), "guarded start, velkns_qv_find_white",
              (long)i);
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
#if defined(__EMSCRIPTEN__)
    /* Emscripten's mmap and mprotect forbid no access: a read past either
     * end would go unseen, so only the results at both ends were checked. */
    printf("exact reads: not guarded (mprotect forbids nothing here), results at both ends, runs of 0 to %d bytes\n",
           (int)max_run);
#else
    printf("exact reads: guarded on both sides, runs of 0 to %d bytes\n", (int)max_run);
#endif
}

int main(void)
{
    platform();
    edge_cases();
    word_walk();
    every_byte_value();
    random_strings();
    exact_reads();
    printf("contract: %ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
