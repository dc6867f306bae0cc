/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The edge cases of the contract as one table, which the contract test runs
 * on every target; a new edge case is a new line here.  Each string ends at
 * its first zero byte; size counts the bytes of the literal, zero bytes
 * inside it included, so that a test can copy them to a buffer of exactly
 * size + 1 bytes and a read past the end leaves it.
 *
 * The 15- and 31-byte runs make 16- and 32-byte copies, which end on a
 * memory-tagging granule: there a read of one byte past the zero byte is a
 * tag fault. */
#ifndef QV_CONTRACT_CASES_H
#define QV_CONTRACT_CASES_H

#include <stddef.h>

struct qv_contract_case {
    const char *name;
    const char *bytes;
    size_t size;
    int non_white; /* offset that velkns_qv_find_non_white returns */
    int white;     /* offset that velkns_qv_find_white returns */
};

#define QV_CASE(name, literal, non_white, white) {name, literal, sizeof literal - 1, non_white, white}

static const struct qv_contract_case qv_contract_cases[] = {
    QV_CASE("empty", "", 0, 0),
    QV_CASE("two spaces then abc", "  abc", 2, 0),
    QV_CASE("abc", "abc", 0, 3),
    QV_CASE("three spaces", "   ", 3, 0),
    QV_CASE("space and tab", " \t", 2, 0),
    QV_CASE("tab tab space x", "\t\t x", 3, 0),
    QV_CASE("ab tab cd", "ab\tcd", 0, 2),
    QV_CASE("line feed then abc", "\nabc", 0, 4),
    QV_CASE("carriage return then abc", "\rabc", 0, 4),
    QV_CASE("vertical tab then abc", "\vabc", 0, 4),
    QV_CASE("form feed then abc", "\fabc", 0, 4),
    QV_CASE("0xa0 then abc", "\xa0" "abc", 0, 4),
    QV_CASE("ab line feed cd", "ab\ncd", 0, 5),
    QV_CASE("0x80 then space", "\x80 ", 0, 1),
    QV_CASE("abc zero space def", "abc\0 def", 0, 3),
    QV_CASE("blanks zero blanks x", "  \0  x", 2, 0),
    QV_CASE("15 blanks, a 16-byte copy", " \t \t \t \t \t \t \t ", 15, 0),
    QV_CASE("15 non-blanks, a 16-byte copy", "abc\n\r\v\f\x01\x1f\x21\x7f\x80\xa0\xff~", 0, 15),
    QV_CASE("31 blanks, a 32-byte copy", "\t                             \t", 31, 0),
    QV_CASE("31 non-blanks, a 32-byte copy", "0123456789abcdefghijklmnopqrstu", 0, 31),
};

#undef QV_CASE

#endif /* QV_CONTRACT_CASES_H */
