/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * qv_strutils: find where the blank-separated words of a text string begin
 * and end.
 *
 * A text string is a run of bytes ended by a zero byte; no length travels
 * with it.  A blank is exactly a space (0x20) or a horizontal tab (0x09).
 * Every other byte from 0x01 to 0xff is not a blank: line feed, carriage
 * return, vertical tab, form feed and 0xa0 included.  Bytes are compared by
 * value alone, so neither locale, character set nor the signedness of char
 * changes a result.
 *
 * Each function reads exactly the bytes from its argument up to and including
 * the byte at the position it returns.  Neither writes, allocates, keeps state
 * or calls anything, so any number of threads may use them at once, provided
 * nobody changes the string meanwhile.  Neither checks its argument: it must
 * be a non-null pointer to a byte of a string whose terminating zero byte lies
 * at or after it, and anything else is undefined behaviour.  A literal null
 * argument is caught when the call compiles: in C as a -Wnonnull warning,
 * from the nonnull attribute below (on by default in clang, with -Wall in
 * gcc); in C++ as an error, since NULL, 0 and nullptr fit both overloads and
 * the call is ambiguous.
 *
 * The word walk:
 *     for (p = velkns_qv_find_non_white(s); *p; p = velkns_qv_find_non_white(end)) {
 *         end = velkns_qv_find_white(p);     // the word is [p, end)
 *     }
 *
 * C callers get const char * both ways, so a result that points into a
 * read-only string is never writable without a cast.  A caller who owns a
 * writable buffer gets a writable result by arithmetic, with no cast:
 *     char *end = buf + (velkns_qv_find_white(buf) - buf);
 * C++ callers get noexcept overloads, as <cstring> gives for strchr: a char *
 * argument returns char *, a const char * argument returns const char *.  They
 * work wherever the header is included, inside extern "C" { } too.
 *
 * velkns_ is the namespace prefix of the library's exported symbols: the two
 * functions are the only names the library exports, and both carry it.
 *
 * The header compiles as C99 or later and as C++11 or later.  Of its own
 * macros only the version macros below and the include guard QV_STRUTILS_H
 * remain defined; its helpers are undefined at the end.
 */
#ifndef QV_STRUTILS_H
#define QV_STRUTILS_H

/* QV_STRUTILS_ATTRS tells the caller's optimiser what holds for every
 * function here: the result depends only on the argument and the bytes it
 * addresses, neither argument nor result is null, and ignoring the result is
 * a mistake.  Compilers without these attributes get plain declarations. */
#if defined(__has_attribute)
#if __has_attribute(pure) && __has_attribute(nonnull) && \
    __has_attribute(returns_nonnull) && __has_attribute(warn_unused_result)
#define QV_STRUTILS_ATTRS __attribute__((pure, nonnull, returns_nonnull, warn_unused_result))
#endif
#endif
#ifndef QV_STRUTILS_ATTRS
#define QV_STRUTILS_ATTRS
#endif

/* The library's version, the one its build and package carry.  A caller
 * compares QV_STRUTILS_VERSION, major * 10000 + minor * 100 + patch (minor
 * and patch stay below 100), in the preprocessor:
 *     #if QV_STRUTILS_VERSION >= 10000  */
#define QV_STRUTILS_VERSION_MAJOR 1
#define QV_STRUTILS_VERSION_MINOR 0
#define QV_STRUTILS_VERSION_PATCH 0
#define QV_STRUTILS_VERSION \
    (QV_STRUTILS_VERSION_MAJOR * 10000 + QV_STRUTILS_VERSION_MINOR * 100 + QV_STRUTILS_VERSION_PATCH)

/* QV_STRUTILS_API exports the two functions from a shared library and
 * imports them into its callers; for a static library it is empty.  The
 * library's build sets the macros it reads.  A caller sets neither itself,
 * except one that links the shared library and includes this header under
 * #pragma GCC visibility push(hidden): it defines QV_STRUTILS_SHARED. */
#if defined(QV_STRUTILS_SHARED) && (defined(_WIN32) || defined(__CYGWIN__))
#if defined(QV_STRUTILS_BUILDING)
#define QV_STRUTILS_API __declspec(dllexport)
#else
#define QV_STRUTILS_API __declspec(dllimport)
#endif
#elif defined(QV_STRUTILS_SHARED) && defined(__GNUC__)
#define QV_STRUTILS_API __attribute__((visibility("default")))
#else
#define QV_STRUTILS_API
#endif

/* C++ callers need C++11 (noexcept, and the overloads below).  MSVC leaves
 * __cplusplus at 199711L unless told /Zc:__cplusplus; _MSVC_LANG is its
 * true value there. */
#if defined(__cplusplus) && defined(_MSVC_LANG)
#if _MSVC_LANG < 201103L
#error "qv_strutils.h needs C++11 or later: compile with /std:c++14 or a later standard"
#endif
#elif defined(__cplusplus) && __cplusplus < 201103L
#error "qv_strutils.h needs C++11 or later: compile with -std=c++11 or a later standard"
#endif

#ifdef __cplusplus
#define QV_STRUTILS_NOEXCEPT noexcept
extern "C" {
#else
#define QV_STRUTILS_NOEXCEPT
#endif

/* Skips blanks: returns the first position at or after p whose byte is not a
 * blank, which is the first byte of a word or the terminating zero byte, and
 * p itself when its byte is not a blank.  Reads the bytes from p up to and
 * including that one, no other.  Never returns null or a position past the
 * terminating zero byte. */
QV_STRUTILS_API QV_STRUTILS_ATTRS const char *velkns_qv_find_non_white(const char *p) QV_STRUTILS_NOEXCEPT;

/* Skips a word: returns the first position at or after p whose byte is a
 * blank or the terminating zero byte, which is the position just past a word,
 * and p itself when its byte is one of those.  Reads the bytes from p up to
 * and including that one, no other.  Never returns null or a position past
 * the terminating zero byte. */
QV_STRUTILS_API QV_STRUTILS_ATTRS const char *velkns_qv_find_white(const char *p) QV_STRUTILS_NOEXCEPT;

#ifdef __cplusplus
} /* extern "C" */

/* The char * overloads: the same scans, returning a pointer as writable as
 * the argument.  extern "C++" keeps them overloads when a caller includes
 * this header inside extern "C" { }. */
extern "C++" {
QV_STRUTILS_ATTRS inline char *velkns_qv_find_non_white(char *p) noexcept
{
    return p + (velkns_qv_find_non_white(static_cast<const char *>(p)) - p);
}

QV_STRUTILS_ATTRS inline char *velkns_qv_find_white(char *p) noexcept
{
    return p + (velkns_qv_find_white(static_cast<const char *>(p)) - p);
}
} /* extern "C++" */
#endif

#undef QV_STRUTILS_NOEXCEPT
#undef QV_STRUTILS_API
#undef QV_STRUTILS_ATTRS

#endif /* QV_STRUTILS_H */
