/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * Wrong objects of the library, for the object checks (check_object.sh,
 * check_wasm_object.sh, check_dll_exports.sh) to refuse, each for its own
 * rule.  The two functions are plain loops and the object carries the
 * identification string as the library's does; one definition adds one fault:
 *
 *   QV_BROKEN_EXTRA_FUNCTION  a third function, exported with the two;
 *   QV_BROKEN_DATA            a count of calls: zero-filled data;
 *   QV_BROKEN_CALL            find_white calls find_non_white: a call that
 *                             refers to nothing outside the object;
 *   QV_BROKEN_OUTSIDE_SYMBOL  find_non_white calls a function defined
 *                             elsewhere;
 *   QV_BROKEN_NO_IDENT        no identification string;
 *   QV_BROKEN_WRONG_IDENT     an identification string of another commit.
 */
#if !defined(QV_BROKEN_EXTRA_FUNCTION) && !defined(QV_BROKEN_DATA) && !defined(QV_BROKEN_CALL) && \
    !defined(QV_BROKEN_OUTSIDE_SYMBOL) && !defined(QV_BROKEN_NO_IDENT) && !defined(QV_BROKEN_WRONG_IDENT)
#error "define one of the faults"
#endif

#include <stddef.h>

#include "qv_strutils.h"

#if defined(QV_BROKEN_WRONG_IDENT)
#define QV_BROKEN_IDENT "$Id: qv_strutils.cpp 0000000 1970/01/01 00:00:00 nobody Exp $"
#elif !defined(QV_BROKEN_NO_IDENT)
#include "qv_strutils/ident.h"
#define QV_BROKEN_IDENT QV_STRUTILS_IDENT
#endif
#if defined(QV_BROKEN_IDENT)
#if defined(__ELF__)
__asm__(".ident \"" QV_BROKEN_IDENT "\"");
#elif defined(__wasm__)
__asm__(".section .custom_section.qv_ident,\"\",@\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text");
#else
__asm__(".section .comment,\"n\"\n\t.asciz \"" QV_BROKEN_IDENT "\"\n\t.text");
#endif
#endif

#if defined(QV_BROKEN_DATA)
static unsigned long calls;
#define QV_FAULT() (++calls)
#elif defined(QV_BROKEN_OUTSIDE_SYMBOL)
void qv_broken_outside(void);
#define QV_FAULT() qv_broken_outside()
#else
#define QV_FAULT() ((void)0)
#endif

#if defined(QV_BROKEN_CALL)
__attribute__((noinline))
#endif
const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
    QV_FAULT();
    /* cppcheck-suppress ctunullpointer ; the null of tests/header/null_argument.c, never run */
    while (p[i] == ' ' || p[i] == '\t')
        ++i;
    return p + i;
}

const char *velkns_qv_find_white(const char *p)
{
#if defined(QV_BROKEN_CALL)
    if (velkns_qv_find_non_white(p) != p)
        return p;
#endif
    size_t i = 0;
    /* cppcheck-suppress ctunullpointer ; the null of tests/header/null_argument.c, never run */
    while (p[i] != ' ' && p[i] != '\t' && p[i] != '\0')
        ++i;
    return p + i;
}

#if defined(QV_BROKEN_EXTRA_FUNCTION)
#if defined(QV_STRUTILS_BUILDING) && defined(_WIN32)
#define QV_BROKEN_EXPORT __declspec(dllexport)
#elif defined(QV_STRUTILS_BUILDING)
#define QV_BROKEN_EXPORT __attribute__((visibility("default")))
#else
#define QV_BROKEN_EXPORT
#endif
QV_BROKEN_EXPORT const char *velkns_qv_broken_extra(const char *p);
QV_BROKEN_EXPORT const char *velkns_qv_broken_extra(const char *p)
{
    return p + 1;
}
#endif
