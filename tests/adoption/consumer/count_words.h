/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The word walk that the adoption programs count words with: consumer.c
 * (included from beside it) and ../parent/count.c. */
#ifndef QV_ADOPTION_COUNT_WORDS_H
#define QV_ADOPTION_COUNT_WORDS_H

#include <string.h>

#include "qv_strutils.h"

/* The number of words of s, bounded by the length of s: a scan that stops on
 * a byte it should pass makes the walk stand still, and this returns -1 at
 * once instead of looping forever. */
static long qv_count_words(const char *s)
{
    const size_t limit = strlen(s);
    size_t words = 0;
    const char *p;
    for (p = velkns_qv_find_non_white(s); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        if (++words > limit)
            return -1;
        p = velkns_qv_find_white(p);
    }
    return (long)words;
}

#endif
