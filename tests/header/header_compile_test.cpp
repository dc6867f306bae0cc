// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// Compile-only checks of the header in C++; CMakeLists.txt here runs the
// compiler on this file with -fsyntax-only.  As it stands the file must
// compile without a warning: the header included inside extern "C" { }, as
// older code does, then once more, with both overloads still working and no
// helper macro left behind.  Each QV_MISUSE_* part holds mistakes the compiler
// must refuse, one error per call.
#include <cstddef>

extern "C" {
#include "qv_strutils.h"
}
#include "qv_strutils.h" // NOLINT(readability-duplicate-include): the guard's check

#if defined(QV_STRUTILS_ATTRS) || defined(QV_STRUTILS_API) || defined(QV_STRUTILS_NOEXCEPT)
#error "the header left a helper macro defined"
#endif

// These compile only if each argument picks the overload that keeps its
// constness.
char *word_end(char *p)
{
    return velkns_qv_find_white(velkns_qv_find_non_white(p));
}

const char *word_end(const char *p)
{
    return velkns_qv_find_white(velkns_qv_find_non_white(p));
}

// cppcheck would follow these nulls into the library and report them there.
#if defined(QV_MISUSE_NULL_LITERAL) && !defined(__CPPCHECK__)
// A literal null fits both overloads, so each call is ambiguous.
void pass_null()
{
    (void)velkns_qv_find_non_white(nullptr);
    (void)velkns_qv_find_white(0);
    (void)velkns_qv_find_white(NULL);
}
#endif

#if defined(QV_MISUSE_DISCARD_RESULT)
// Each call's result is thrown away.
void discard(char *m, const char *c)
{
    velkns_qv_find_non_white(m);
    velkns_qv_find_white(m);
    velkns_qv_find_non_white(c);
    velkns_qv_find_white(c);
}
#endif

#if defined(QV_MISUSE_NULL_TEST)
// Each result is tested against null, which it never is.
bool test_null(char *m, const char *c)
{
    return velkns_qv_find_non_white(m) == nullptr || velkns_qv_find_white(m) == nullptr ||
           velkns_qv_find_non_white(c) == nullptr || velkns_qv_find_white(c) == nullptr;
}
#endif
