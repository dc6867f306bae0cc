/* The header as a C caller sees it: one declaration per function, const char *
 * both ways, linked against the library. */
#include "qv_strutils.h"

#include <stdio.h>
#include <string.h>

static int failures;

static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

int main(void)
{
    char buf[] = " \tword\nnext  last";
    const char *start = velkns_qv_find_non_white(buf);
    const char *end = velkns_qv_find_white(start);
    /* A caller who owns the buffer gets a writable pointer by arithmetic. */
    char *writable_end = buf + (velkns_qv_find_white(buf + 2) - buf);

    expect(start == buf + 2, "find_non_white skips a space and a tab");
    expect(end == buf + 11, "line feed is not a blank");
    expect(writable_end == buf + 11, "writable result by arithmetic");
    *writable_end = '\0';
    expect(strcmp(start, "word\nnext") == 0, "the word is [start, end)");
    expect(velkns_qv_find_non_white("") [0] == '\0', "empty string");
    if (failures == 0)
        printf("c caller: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
