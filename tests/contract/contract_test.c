/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The contract test: one C99 program that every target that runs programs
 * runs (docs/targets.md lists them and how each runs it).  It needs only
 * printf, malloc, strspn and strcspn where the target has nothing more,
 * counts in long so that a 16-bit int never overflows, and ends with the
 * summary line its runner
 * (tests/platforms/run_contract.sh) requires:
 *     contract: N passed, M failed
 * A program that dies early prints no such line, and fails.
 *
 * Each failing case is named once, on the line
 *     FAILED: <what> [<where>]: <case> (<detail>)
 * of its first failure, and counted each time.  Before each call of a
 * function the test records the case it runs, so that where the target
 * reports a fault (a signal on Linux and Windows, the fault handler of the
 * bare-metal boards, AddressSanitizer's report), the line
 *     FAULT: during <what> [<where>]: <case> (<detail>)
 * names the case that faulted.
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
 * char, 16-bit, little-endian" and the like.  QV_EXPECT_GUARDS, when 1, says
 * that the target can forbid access to memory: the test fails if it finds no
 * guard regions. */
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
#if defined(_WIN32) || (defined(__unix__) && !defined(QV_TEST_GUARD_HOOK))
#define QV_TEST_SIGNALS 1 /* a hosted C library: faults come as signals */
#include <signal.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1 /* NOLINT(bugprone-reserved-identifier) clang's name for GCC's macro */
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__linux__) && defined(__aarch64__) && __STDC_HOSTED__
#include <sys/prctl.h>
#endif

#ifndef QV_EXPECT_PLATFORM
#define QV_EXPECT_PLATFORM ""
#endif
#ifndef QV_EXPECT_GUARDS
#define QV_EXPECT_GUARDS 0
#endif

/* The random rounds: a cut in their number shows as a wrong copy that
 * passes (wrong_copies.c). */
enum { random_rounds = 3000 };

/* The case running now: what is checked, where its string lies ("" where
 * that says nothing), the case's name ("" for none) and a number (a round,
 * an offset, a byte value).  Volatile, since a fault handler reads it. */
static const char *volatile case_what = "start-up";
static const char *volatile case_where = "";
static const char *volatile case_name = "";
static volatile long case_detail;

static void running(const char *what, const char *where, const char *name, long detail)
{
    case_what = what;
    case_where = where;
    case_name = name;
    case_detail = detail;
}

/* The cases that failed, each named once. */
enum { max_named = 48 };
static struct {
    const char *what;
    const char *where;
    const char *name;
} named[max_named];
static size_t named_count;
static long passed, failed, unnamed;

static void print_case(void)
{
    printf("%s%s%s%s%s (%ld)\n", case_what, case_where[0] != '\0' ? " " : "", case_where,
           case_name[0] != '\0' ? ": " : "", case_name, case_detail);
}

/* The current case passes if ok. */
static void check(int ok)
{
    size_t i;
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    for (i = 0; i < named_count; ++i)
        if (named[i].what == case_what && named[i].where == case_where && named[i].name == case_name)
            return;
    if (named_count == max_named) {
        ++unnamed;
        return;
    }
    named[named_count].what = case_what;
    named[named_count].where = case_where;
    named[named_count].name = case_name;
    ++named_count;
    printf("FAILED: ");
    print_case();
}

#if defined(QV_TEST_SIGNALS) || defined(QV_TEST_GUARD_HOOK) || defined(__SANITIZE_ADDRESS__)
/* The line that names the case running when the target reports a fault,
 * made without the C library, for a signal handler may call nothing of it.
 * (The AVR and WebAssembly have no fault that a program sees.) */
static char fault_text[256];
static const char *fault_note(void)
{
    const char *const parts[] = {"FAULT: during ", case_what, case_where[0] != '\0' ? " " : "", case_where,
                                 case_name[0] != '\0' ? ": " : "", case_name, " ("};
    char digits[24];
    size_t at = 0;
    size_t i;
    size_t n = 0;
    unsigned long v = case_detail < 0 ? 0UL - (unsigned long)case_detail : (unsigned long)case_detail;
    for (i = 0; i < sizeof parts / sizeof parts[0]; ++i) {
        const char *c;
        for (c = parts[i]; *c != '\0' && at < sizeof fault_text - 28; ++c)
            fault_text[at++] = *c;
    }
    if (case_detail < 0)
        fault_text[at++] = '-';
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        fault_text[at++] = digits[--n];
    fault_text[at++] = ')';
    fault_text[at++] = '\n';
    fault_text[at] = '\0';
    return fault_text;
}
#endif

#if defined(QV_TEST_SIGNALS) || defined(__SANITIZE_ADDRESS__)
static volatile int fault_noted;
static void write_fault_note(void)
{
    const char *text;
    size_t size;
    if (fault_noted)
        return;
    fault_noted = 1;
    text = fault_note();
    size = strlen(text);
#if defined(_WIN32)
    fputs(text, stderr);
    fflush(stderr);
#else
    if (write(2, text, size) < 0)
        return;
#endif
    (void)size;
}
#endif
#if defined(QV_TEST_SIGNALS)
/* The handler names the case and restores the default action: returning
 * makes the faulting instruction fault again, and the program ends as it
 * would have without the handler. */
static void on_fault(int sig)
{
    write_fault_note();
    (void)signal(sig, SIG_DFL);
}
#elif defined(QV_TEST_GUARD_HOOK)
void qv_test_on_fault(const char *(*note)(void)); /* the target's harness */
/* The lines before the fault first: the harness's handler calls this. */
static const char *flushed_fault_note(void)
{
    fflush(stdout);
    return fault_note();
}
#endif

static void name_faults(void)
{
#if defined(QV_TEST_SIGNALS)
    (void)signal(SIGSEGV, on_fault);
#if defined(SIGBUS)
    (void)signal(SIGBUS, on_fault);
#endif
    /* The lines before a fault reach the runner too. */
    setvbuf(stdout, NULL, _IOLBF, BUFSIZ);
#elif defined(QV_TEST_GUARD_HOOK)
    qv_test_on_fault(flushed_fault_note);
#endif
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(write_fault_note);
#endif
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
    running("platform", "", QV_EXPECT_PLATFORM, 0);
    if (QV_EXPECT_PLATFORM[0] != '\0')
        check(strcmp(text, QV_EXPECT_PLATFORM) == 0);
}

/* Where the edge cases lie: at the end of guarded memory (the zero byte on
 * its last readable byte), at its start (the first byte on its first), and
 * in a heap block of exactly their size. */
static const char *const places[] = {"at the end of guarded memory", "at the start of guarded memory", "on the heap"};

/* guarded and guarded_size: the guarded memory, or null. */
static void edge_cases(char *guarded, size_t guarded_size)
{
    size_t i;
    size_t place;
    for (i = 0; i < sizeof qv_contract_cases / sizeof qv_contract_cases[0]; ++i) {
        const struct qv_contract_case *c = &qv_contract_cases[i];
        int shown = 0;
        for (place = guarded == NULL ? 2 : 0; place < 3; ++place) {
            char *s;
            const char *nw;
            const char *w;
            if (place == 0)
                s = guarded + guarded_size - 1 - c->size;
            else if (place == 1)
                s = guarded;
            else
                s = exact_copy(c->bytes, c->size);
            if (place < 2) {
                memcpy(s, c->bytes, c->size);
                s[c->size] = '\0';
            }
            running("edge case, velkns_qv_find_non_white", places[place], c->name, (long)i);
            nw = velkns_qv_find_non_white(s);
            check(nw - s == c->non_white);
            running("edge case, velkns_qv_find_white", places[place], c->name, (long)i);
            w = velkns_qv_find_white(s);
            check(w - s == c->white);
            if ((nw - s != c->non_white || w - s != c->white) && !shown) {
                shown = 1;
                printf("  %s, %s: velkns_qv_find_non_white expected %ld, returned %ld; "
                       "velkns_qv_find_white expected %ld, returned %ld\n",
                       c->name, places[place], (long)c->non_white, (long)(nw - s), (long)c->white, (long)(w - s));
            }
            /* Each function leaves its own result where it is. */
            running("edge case, non_white of its result", places[place], c->name, (long)i);
            check(velkns_qv_find_non_white(nw) == nw);
            running("edge case, white of its result", places[place], c->name, (long)i);
            check(velkns_qv_find_white(w) == w);
            if (place == 2)
                free(s);
        }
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
        running("word walk, a stop", "", "", (long)i);
        p = i % 2 == 0 ? velkns_qv_find_non_white(p) : velkns_qv_find_white(p);
        check(p - s == stops[i]);
    }
    running("word walk, the last stop is the zero byte", "", "", (long)(p - s));
    check(*p == '\0');
    free(s);
}

static void every_byte_value(void)
{
    int b;
    for (b = 1; b <= 0xff; ++b) {
        const int blank = b == 0x20 || b == 0x09;
        const char s[3] = {(char)b, 'x', '\0'};
        const char t[2] = {(char)b, '\0'};
        running("byte value, velkns_qv_find_non_white", "", "", b);
        check(non_white_at(s) == (blank ? 1 : 0));
        running("byte value, velkns_qv_find_white", "", "", b);
        check(white_at(t) == (blank ? 0 : 1));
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
    for (round = 0; round < random_rounds; ++round) {
        const size_t size = rng(sizeof bytes + 1);
        size_t at;
        char *s;
        for (at = 0; at < size; ++at)
            bytes[at] = alphabet[rng(sizeof alphabet)];
        s = exact_copy(bytes, size);
        for (at = 0; at <= size; ++at) {
            const char *p = s + at;
            running("random, velkns_qv_find_non_white", "", "", round);
            check(velkns_qv_find_non_white(p) == qv_reference_non_white(p));
            running("random, velkns_qv_find_white", "", "", round);
            check(velkns_qv_find_white(p) == qv_reference_white(p));
        }
        free(s);
    }
    printf("random: %d rounds\n", (int)random_rounds);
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
#elif defined(__unix__) && !defined(__EMSCRIPTEN__)
/* (Emscripten's mmap and mprotect forbid no access: it has no guarded
 * memory, as WebAssembly under WASI has none.) */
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

enum { max_run = 4096 };

/* begin: the guarded memory, size bytes long. */
static void exact_reads(char *begin, size_t size)
{
    static const char *const before[] = {"", " ", "\t x", "x y", "\n"};
    static const char *const before_names[] = {"empty", "a space", "tab space x", "x space y", "a line feed"};
    static const char blanks[] = " \t  \t\t ";
    static const char non_blanks[] = "a\n\r\x80\xff\xa0Z~\x01\x1f\x21\x08\x0a\x7f";
    static const struct {
        int white; /* velkns_qv_find_white, else velkns_qv_find_non_white */
        const char *run, *name;
        char stop;
    } kinds[] = {{0, blanks, "blanks then the zero byte", '\0'},
                 {0, blanks, "blanks then x", 'x'},
                 {0, blanks, "blanks then a line feed", '\n'},
                 {0, blanks, "blanks then 0xa0", '\xa0'},
                 {1, non_blanks, "non-blanks then the zero byte", '\0'},
                 {1, non_blanks, "non-blanks then a space", ' '},
                 {1, non_blanks, "non-blanks then a tab", '\t'}};
    size_t i;
    long run;
    char *last;
    char *p;
    /* Nothing before the argument is read. */
    for (i = 0; i < sizeof before / sizeof before[0]; ++i) {
        memcpy(begin, before[i], strlen(before[i]) + 1);
        running("guarded start, velkns_qv_find_non_white", "", before_names[i], (long)i);
        check(velkns_qv_find_non_white(begin) == qv_reference_non_white(begin));
        running("guarded start, velkns_qv_find_white", "", before_names[i], (long)i);
        check(velkns_qv_find_white(begin) == qv_reference_white(begin));
    }
    /* Nothing after the stopping byte is read: it sits on the last readable
     * byte, and every run length up to max_run leads to it. */
    last = begin + size - 1;
    for (i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
        const size_t run_len = strlen(kinds[i].run);
        const char *const what =
            kinds[i].white ? "guarded end, velkns_qv_find_white" : "guarded end, velkns_qv_find_non_white";
        for (p = begin; p < last; ++p)
            *p = kinds[i].run[(size_t)(p - begin) % run_len];
        *last = kinds[i].stop;
        for (run = 0; run <= max_run; ++run) {
            const char *from = last - run;
            running(what, "", kinds[i].name, run);
            check((kinds[i].white ? velkns_qv_find_white(from) : velkns_qv_find_non_white(from)) == last);
        }
    }
    printf("exact reads: guarded on both sides, runs of 0 to %d bytes\n", (int)max_run);
}

int main(void)
{
    size_t guarded_size = 0;
    char *guarded;
    name_faults();
    platform();
    guarded = qv_test_guarded(max_run + 1, &guarded_size);
    running("guard regions", "", QV_EXPECT_GUARDS ? "the target has them" : "", 0);
    if (guarded == NULL)
        printf("exact reads: no memory protection on this target, not checked\n");
    check(guarded != NULL || !QV_EXPECT_GUARDS);
    edge_cases(guarded, guarded_size);
    word_walk();
    every_byte_value();
    random_strings();
    if (guarded != NULL)
        exact_reads(guarded, guarded_size);
    if (unnamed != 0)
        printf("FAILED: %ld failures in more cases than the %d named above\n", unnamed, (int)max_named);
    printf("contract: %ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
