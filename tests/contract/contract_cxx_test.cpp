// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// The checks of the contract that only C++ can make, beside the C contract
// test (contract_test.c), which covers everything else: the char * overloads
// agree with the const char * ones on every byte value and hand back a
// pointer the caller may write through, and threads that walk one string at
// once all find the same words.  (That each overload keeps its argument's
// constness and is noexcept is asserted at compile time by the C++11 caller,
// tests/adoption/consumer/consumer.cpp, against the header as installed.)
//
// Its summary line is the one the runner requires of the C test:
//     contract: N passed, M failed

#include "qv_strutils.h"

#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

long passed = 0;
long failed = 0;

void check(bool ok, const char *what, long detail)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        if (failed <= 20)
            std::printf("FAILED: %s (%ld)\n", what, detail);
    }
}

void writable_overloads()
{
    for (int b = 1; b <= 0xff; ++b) {
        char s[] = {static_cast<char>(b), 'x', '\0'};
        char t[] = {static_cast<char>(b), '\0'};
        char *nw = velkns_qv_find_non_white(s);
        char *w = velkns_qv_find_white(t);
        check(nw == velkns_qv_find_non_white(static_cast<const char *>(s)), "char * overload, non_white", b);
        check(w == velkns_qv_find_white(static_cast<const char *>(t)), "char * overload, white", b);
    }
}

// The word walk: the start and end of every word, then where it stopped,
// which must be the zero byte.  It takes at most one step per byte of the
// text, so a scan that stands still cannot make it loop.
std::vector<std::ptrdiff_t> walk(const std::string &text)
{
    std::vector<std::ptrdiff_t> stops;
    const char *s = text.c_str();
    const char *p = velkns_qv_find_non_white(s);
    for (std::size_t step = 0; *p != '\0' && step < text.size(); ++step) {
        stops.push_back(p - s);
        p = velkns_qv_find_white(p);
        stops.push_back(p - s);
        p = velkns_qv_find_non_white(p);
    }
    stops.push_back(p - s);
    return stops;
}

void threads_sharing_one_string()
{
    std::mt19937 rng(7);
    std::string text;
    while (text.size() < (1 << 16)) {
        text.append(rng() % 3, ' ');
        text.append(rng() % 2, '\t');
        text.append(1 + rng() % 9, 'w');
    }
    const std::vector<std::ptrdiff_t> expected = walk(text);
    check(expected.back() == static_cast<std::ptrdiff_t>(text.size()), "the walk stops short of the zero byte",
          static_cast<long>(expected.back()));
    // The threads only walk; their results are checked here once all have
    // joined.
    std::vector<std::vector<std::ptrdiff_t>> got(8);
    std::vector<std::thread> threads;
    threads.reserve(got.size());
    for (auto &g : got)
        // cppcheck-suppress useStlAlgorithm
        threads.emplace_back([&g, &text] {
            for (int i = 0; i < 20; ++i)
                g = walk(text);
        });
    for (auto &t : threads)
        t.join();
    long thread = 0;
    for (const auto &g : got)
        check(g == expected, "a thread found other words", thread++);
}

} // namespace

int main()
{
    writable_overloads();
    threads_sharing_one_string();
    std::printf("contract: %ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
