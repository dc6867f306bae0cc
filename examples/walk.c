/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The word walk: print each word of a string in brackets. */
#include <stdio.h>

#include "qv_strutils.h"

int main(void)
{
    const char *text = "  alpha\tbeta  gamma";
    const char *p;
    for (p = velkns_qv_find_non_white(text); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        const char *end = velkns_qv_find_white(p);
        printf("[%.*s]\n", (int)(end - p), p);
        p = end;
    }
    return 0;
}
