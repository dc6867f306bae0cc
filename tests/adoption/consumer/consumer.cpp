// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// A C++11 caller of qv_strutils.  The build tree runs it as its check of the
// header in C++; package_test.sh builds it again against the installed
// package.
//
//   consumer_cxx [TEXT EXPECTED]
//
// upper-cases the first letter of each word in place, through the char *
// overloads, on a table of strings and, if given, on TEXT, which must then
// read EXPECTED; prints what failed and exits 1 if anything did.
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "qv_strutils.h"

namespace {

using std::declval;
using std::is_same;

// Like strchr in <cstring>: constness in is constness out.
static_assert(is_same<decltype(velkns_qv_find_non_white(declval<char *>())), char *>::value &&
                  is_same<decltype(velkns_qv_find_white(declval<char *>())), char *>::value,
              "a char * argument gives a char * result");
static_assert(is_same<decltype(velkns_qv_find_non_white(declval<const char *>())), const char *>::value &&
                  is_same<decltype(velkns_qv_find_white(declval<const char *>())), const char *>::value,
              "a const char * argument gives a const char * result");
static_assert(noexcept(velkns_qv_find_non_white(declval<char *>())) &&
                  noexcept(velkns_qv_find_white(declval<char *>())) &&
                  noexcept(velkns_qv_find_non_white(declval<const char *>())) &&
                  noexcept(velkns_qv_find_white(declval<const char *>())),
              "all four are noexcept");

int failures = 0;

// The word walk in place, bounded by the length of s: a scan that stops on a
// byte it should pass makes the walk stand still, and this returns false at
// once instead of looping forever.
bool capitalize(char *s)
{
    const std::size_t limit = std::strlen(s);
    std::size_t words = 0;
    for (char *p = velkns_qv_find_non_white(s); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        if (++words > limit)
            return false;
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
        p = velkns_qv_find_white(p);
    }
    return true;
}

void expect_capitalized(char *s, const char *expected)
{
    if (!capitalize(s) || std::strcmp(s, expected) != 0) {
        std::printf("FAILED: got \"%s\", expected \"%s\"\n", s, expected);
        ++failures;
    }
}

} // namespace

int main(int argc, char **argv)
{
    char empty[] = "";
    char blanks[] = " \t ";
    char words[] = "  hello\tworld ";
    char line_feed[] = "one\ntwo three";
    expect_capitalized(empty, "");
    expect_capitalized(blanks, " \t ");
    expect_capitalized(words, "  Hello\tWorld ");
    expect_capitalized(line_feed, "One\ntwo Three");

    // The const overloads on a string the caller may not write.
    const char *text = "  to be";
    const char *end = velkns_qv_find_white(velkns_qv_find_non_white(text));
    if (end != text + 4 || velkns_qv_find_non_white(end) != text + 5) {
        std::printf("FAILED: \"  to be\" walked through the const overloads\n");
        ++failures;
    }

    if (argc == 3)
        expect_capitalized(argv[1], argv[2]);
    else if (argc != 1)
        return 2;
    if (failures == 0)
        std::printf("c++: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
