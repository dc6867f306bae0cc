// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// Fuzz target: both functions against strspn/strcspn with the set " \t"
// (the contract test's reference, tests/contract/contract_reference.h) at
// many offsets of each input, and the invariants of the word walk.  The
// input is copied into an exact-size heap buffer with its terminating zero
// byte, so that a sanitizer catches a read one byte past it.

#include "qv_strutils.h"

#include "contract_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void check(bool ok, const char *what, std::size_t offset)
{
    if (!ok) {
        std::fprintf(stderr, "qv_strutils_fuzz: %s at offset %zu\n", what, offset);
        std::abort();
    }
}

bool blank(char c) { return c == ' ' || c == '\t'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::unique_ptr<char[]> buf(new char[size + 1]);
    if (size > 0)
        std::memcpy(buf.get(), data, size);
    buf[size] = '\0';
    const char *const s = buf.get();

    // Every offset of a short input, about 256 spread over a long one.
    const std::size_t step = size <= 256 ? 1 : size / 256;
    for (std::size_t at = 0; at <= size; at += step) {
        const char *p = s + at;
        check(velkns_qv_find_non_white(p) == qv_reference_non_white(p), "find_non_white differs from strspn", at);
        check(velkns_qv_find_white(p) == qv_reference_white(p), "find_white differs from strcspn", at);
    }

    // The walk from the start: blank runs and words alternate, cover every
    // byte up to the first zero byte, and the walk ends on that byte, after
    // no more words than there are bytes.
    const char *const end = s + std::strlen(s);
    const char *p = s;
    for (std::size_t words = 0;; ++words) {
        check(words <= size, "the walk does not end", static_cast<std::size_t>(p - s));
        const char *word = velkns_qv_find_non_white(p);
        for (const char *q = p; q < word; ++q)
            check(blank(*q), "a non-blank skipped", static_cast<std::size_t>(q - s));
        if (*word == '\0') {
            check(word == end, "the walk stopped short of the terminating zero byte",
                  static_cast<std::size_t>(word - s));
            break;
        }
        const char *word_end = velkns_qv_find_white(word);
        check(word_end > word, "an empty word", static_cast<std::size_t>(word - s));
        for (const char *q = word; q < word_end; ++q)
            check(!blank(*q) && *q != '\0', "a blank or zero byte inside a word", static_cast<std::size_t>(q - s));
        check(blank(*word_end) || word_end == end, "a word ends on a non-blank",
              static_cast<std::size_t>(word_end - s));
        p = word_end;
    }
    return 0;
}
