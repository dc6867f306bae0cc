/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Which bytes the contract test's table (contract_cases.h) shows to be
 * blanks and which not, one line for each byte it shows, in order:
 *
 *   0x09 blank
 *   0x0a other
 *
 * A case's bytes before the offset velkns_qv_find_non_white returns are
 * blanks and the byte there, unless it is the zero byte, is not; the bytes
 * before the offset velkns_qv_find_white returns are not blanks and the byte
 * there, unless zero, is.  The manual page and the README must name the same
 * blanks (docs_contract_test.sh).  A byte shown both ways is an error in the
 * table: exit status 1. */
#include <stdio.h>

#include "../contract/contract_cases.h"

enum { UNKNOWN, BLANK, OTHER, BOTH };

static void mark(int *seen, unsigned char byte, int what)
{
    if (byte != 0)
        seen[byte] = seen[byte] == UNKNOWN || seen[byte] == what ? what : BOTH;
}

int main(void)
{
    int seen[256] = {UNKNOWN};
    size_t i;
    int b;
    int k;
    int status = 0;
    for (i = 0; i < sizeof qv_contract_cases / sizeof qv_contract_cases[0]; i++) {
        const struct qv_contract_case *c = &qv_contract_cases[i];
        const unsigned char *s = (const unsigned char *)c->bytes;
        for (k = 0; k < c->non_white; k++)
            mark(seen, s[k], BLANK);
        mark(seen, s[c->non_white], OTHER);
        for (k = 0; k < c->white; k++)
            mark(seen, s[k], OTHER);
        mark(seen, s[c->white], BLANK);
    }
    for (b = 1; b < 256; b++) {
        if (seen[b] == BOTH) {
            printf("0x%02x both\n", b);
            status = 1;
        } else if (seen[b] != UNKNOWN) {
            printf("0x%02x %s\n", b, seen[b] == BLANK ? "blank" : "other");
        }
    }
    return status;
}
