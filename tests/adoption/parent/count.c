/* SPDX-License-Identifier: MIT */
#include "count.h"

#include "qv_strutils.h"

int qv_parent_count_words(const char *s)
{
    const char *p;
    int words = 0;
    for (p = velkns_qv_find_non_white(s); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        p = velkns_qv_find_white(p);
        ++words;
    }
    return words;
}
