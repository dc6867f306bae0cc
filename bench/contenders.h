// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// The contenders' scanning code, compiled in contenders.cpp apart from the
// walks in qv_bench.cpp: like the library's functions, each is a call that
// the compiler can neither inline into the walk nor see through.  Every scan
// takes the end of the text, which only string_view uses, and returns the
// position where it stopped, the end when nothing stopped it.

#ifndef QV_BENCH_CONTENDERS_H
#define QV_BENCH_CONTENDERS_H

#include <vector>

#ifdef QV_BENCH_HAVE_BOOST
#include <boost/range/iterator_range.hpp>
#endif

// A plain loop that reads and tests one byte per iteration.
const char *byte_loop_non_white(const char *p, const char *end);
const char *byte_loop_white(const char *p, const char *end);

// The portable C approach: a 256-entry class table.
const char *table_non_white(const char *p, const char *end);
const char *table_white(const char *p, const char *end);

// The C library's strspn and strcspn.
const char *strspn_non_white(const char *p, const char *end);
const char *strcspn_white(const char *p, const char *end);

// std::string_view's find_first_not_of and find_first_of.
const char *string_view_non_white(const char *p, const char *end);
const char *string_view_white(const char *p, const char *end);

#ifdef QV_BENCH_HAVE_BOOST
// boost::split with token_compress_on: all the words of [begin, end) at once,
// with empty ones at either end.
void boost_split(std::vector<boost::iterator_range<const char *>> &parts, const char *begin, const char *end);
#endif

#endif
