/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
#include <stdio.h>

#include "count.h"

int main(void)
{
    int words = qv_parent_count_words(" one\ttwo  three ");
    printf("parent: %d words\n", words);
    return words == 3 ? 0 : 1;
}
