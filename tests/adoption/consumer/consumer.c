/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* A C99 caller of qv_strutils.  The build tree runs it as its check of the
 * header in C; package_test.sh builds it again against the installed package.
 *
 *   consumer_c [TEXT COUNT]
 *
 * walks a table of strings and, if given, TEXT, which must hold COUNT words;
 * prints what failed and exits 1 if anything did. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "count_words.h"
#include "qv_strutils.h"

static int failures;

static void expect_words(const char *s, long expected)
{
    long words = qv_count_words(s);
    if (words != expected) {
        printf("FAILED: \"%s\" gave %ld words, expected %ld\n", s, words, expected);
        ++failures;
    }
}

int main(int argc, char **argv)
{
    static const struct {
        const char *text;
        long words;
    } cases[] = {
        {"", 0},
        {" \t \t", 0},
        {"word", 1},
        {"  alpha\tbeta  gamma ", 3},
        {"line\nfeed cr\rvt\vff\fnbsp\xa0" "end", 2},
        {"\x01\x7f\x80\xff", 1},
    };
    char buf[] = " \tword\nnext  last";
    /* A caller who owns the buffer gets a writable result by arithmetic. */
    char *end = buf + (velkns_qv_find_white(velkns_qv_find_non_white(buf)) - buf);
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        expect_words(cases[i].text, cases[i].words);
    *end = '\0';
    if (strcmp(buf, " \tword\nnext") != 0) {
        printf("FAILED: the first word of \" \\tword\\nnext  last\" is not \"word\\nnext\"\n");
        ++failures;
    }
    if (argc == 3)
        expect_words(argv[1], atol(argv[2]));
    else if (argc != 1)
        return 2;
    if (failures == 0)
        printf("c: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
