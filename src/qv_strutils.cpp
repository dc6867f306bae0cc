// The two scanning loops.  Each reads one byte at a time and tests it before
// reading the next, so it never touches a byte past the one that stops it.

#include "qv_strutils.h"

#if defined(__ELF__)
#include "qv_strutils_ident.h"
// The identification string goes to the unloaded .comment section, next to
// the compiler's own; no symbol refers to it.
asm(".ident \"" QV_STRUTILS_IDENT "\"");
#endif

// The zero byte is not a blank, so it stops the loop like any other
// non-blank.  Written tab first, both g++ and clang++ test the space, the
// common blank, first.
const char *velkns_qv_find_non_white(const char *p) noexcept
{
    while (*p == '\t' || *p == ' ')
        ++p;
    return p;
}

// Most bytes of a word lie above the space, so one unsigned compare passes
// them; only the rest are tested against the three stopping values.
const char *velkns_qv_find_white(const char *p) noexcept
{
    for (;; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c > ' ')
            continue;
        if (c == ' ' || c == '\t' || c == '\0')
            return p;
    }
}
