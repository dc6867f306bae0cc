/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
#ifndef QV_PARENT_COUNT_H
#define QV_PARENT_COUNT_H
/* The number of blank-separated words of the text string s, or -1 if the
 * word walk does not end. */
int qv_parent_count_words(const char *s);
#endif
