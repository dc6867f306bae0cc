/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * Wrong copies of the library, each linked in its place into the contract
 * test, which must fail on each and name the cases it fails on, exactly the
 * cases wrong_copies.txt lists.  One is chosen by its macro:
 *
 *   QV_WRONG_LINE_FEED_BLANK  both functions take a line feed for a blank;
 *   QV_WRONG_ZERO_NO_STOP     find_white passes the zero byte and stops at
 *                             the next blank only, reading past the string;
 *   QV_WRONG_STEP_SKIPPED     find_non_white tests three bytes of each four
 *                             and passes the fourth untested;
 *   QV_WRONG_PAST_STOP        both read the byte after the one they stop at;
 *   QV_WRONG_PRIOR_BYTE       both read the byte before their argument;
 *   QV_WRONG_HEAP_PAST_STOP   both read the byte after the one they stop at,
 *                             unless it starts a 4 KiB page, where a guard
 *                             page could see it: only a heap block of exactly
 *                             the string's size under AddressSanitizer or
 *                             memory tagging catches it;
 *   QV_WRONG_RANDOM_ONLY      find_white ends a word at the second line feed
 *                             of a line feed, a carriage return and a line
 *                             feed, which only the random rounds hold (first
 *                             in round 82 of the 3,000).
 */
#include <stddef.h>

#include "qv_strutils.h"

static int blank(char c)
{
#if defined(QV_WRONG_LINE_FEED_BLANK)
    return c == ' ' || c == '\t' || c == '\n';
#else
    return c == ' ' || c == '\t';
#endif
}

/* The byte after the stop at q, read as a wrong copy reads it. */
static void after_stop(const char *q)
{
#if defined(QV_WRONG_PAST_STOP)
    (void)*(const volatile char *)(q + 1);
#elif defined(QV_WRONG_HEAP_PAST_STOP)
    if ((size_t)(q + 1) % 4096u != 0u)
        (void)*(const volatile char *)(q + 1);
#else
    (void)q;
#endif
}

const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
#if defined(QV_WRONG_PRIOR_BYTE)
    (void)*(const volatile char *)(p - 1);
#endif
#if defined(QV_WRONG_STEP_SKIPPED)
    for (;; i += 4) {
        if (!blank(p[i]))
            break;
        if (!blank(p[i + 1])) {
            i += 1;
            break;
        }
        if (!blank(p[i + 2])) {
            i += 2;
            break;
        }
    }
#else
    while (blank(p[i]))
        ++i;
#endif
    after_stop(p + i);
    return p + i;
}

const char *velkns_qv_find_white(const char *p)
{
    size_t i = 0;
#if defined(QV_WRONG_PRIOR_BYTE)
    (void)*(const volatile char *)(p - 1);
#endif
    for (;; ++i) {
#if !defined(QV_WRONG_ZERO_NO_STOP)
        if (p[i] == '\0')
            break;
#endif
        if (blank(p[i]))
            break;
#if defined(QV_WRONG_RANDOM_ONLY)
        if (i >= 2 && p[i] == '\n' && p[i - 1] == '\r' && p[i - 2] == '\n')
            break;
#endif
    }
    after_stop(p + i);
    return p + i;
}
