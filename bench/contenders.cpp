// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
#include "contenders.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#ifdef QV_BENCH_HAVE_BOOST
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#endif

// Paired scans, one passing blanks (space and tab) and one passing word bytes, which a caller
// alternates to step through words. The loop, table and C library scans ignore end and rely on a
// zero byte to stop them; the string_view ones are bounded by end alone. boost_split instead
// collects all the pieces in one call.
const char *byte_loop_non_white(const char *p, const char * /*end*/)
{
    // The terminator is no blank, so it ends this loop without a test of its own.
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

const char *byte_loop_white(const char *p, const char * /*end*/)
{
    while (*p != '\0' && *p != ' ' && *p != '\t')
        ++p;
    return p;
}

namespace {
enum : unsigned char { k_end, k_blank, k_other };
struct ClassTable {
    unsigned char cls[256];
    ClassTable()
    {
        std::fill(std::begin(cls), std::end(cls), k_other);
        // Neither k_blank nor k_other, so one comparison per byte stops both table scans at the
        // terminator.
        cls[0] = k_end;
        cls[static_cast<unsigned char>(' ')] = k_blank;
        cls[static_cast<unsigned char>('\t')] = k_blank;
    }
};
const ClassTable table;
} // namespace

const char *table_non_white(const char *p, const char * /*end*/)
{
    // Without the cast, a signed char of 0xE9 would index cls at -23.
    while (table.cls[static_cast<unsigned char>(*p)] == k_blank)
        ++p;
    return p;
}

const char *table_white(const char *p, const char * /*end*/)
{
    while (table.cls[static_cast<unsigned char>(*p)] == k_other)
        ++p;
    return p;
}

const char *strspn_non_white(const char *p, const char * /*end*/) { return p + std::strspn(p, " \t"); }
const char *strcspn_white(const char *p, const char * /*end*/) { return p + std::strcspn(p, " \t"); }

const char *string_view_non_white(const char *p, const char *end)
{
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    // No match gives npos, which min turns into the size: two blanks yield p + 2, which is end.
    return p + std::min(rest.find_first_not_of(" \t"), rest.size());
}

const char *string_view_white(const char *p, const char *end)
{
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    return p + std::min(rest.find_first_of(" \t"), rest.size());
}

#ifdef QV_BENCH_HAVE_BOOST
void boost_split(std::vector<boost::iterator_range<const char *>> &parts, const char *begin, const char *end)
{
    // Adjacent blanks merge into one separator.
    boost::split(parts, boost::make_iterator_range(begin, end), boost::is_any_of(" \t"), boost::token_compress_on);
}
#endif
