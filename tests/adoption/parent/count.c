/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
#include "count.h"

#include <string.h>

#include "qv_strutils.h"

/* The word walk, bounded by the length of s: -1 if the scans stand still. */
int qv_parent_count_words(const char *s)
{
    const size_t limit = strlen(s);
    size_t words = 0;
    const char *p;
    for (p = velkns_qv_find_non_white(s); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        if (++words > limit)
            return -1;
        p = velkns_qv_find_white(p);
    }
    return (int)words;
}
