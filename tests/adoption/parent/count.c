/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
#include "count.h"

#include "../consumer/count_words.h"

int qv_parent_count_words(const char *s)
{
    return (int)qv_count_words(s);
}
