// The two scanning loops.  Each reads one byte at a time and tests it before
// reading the next, so it never touches a byte past the one that stops it.

#include "qv_strutils.h"

#if defined(__ELF__)
#include "qv_strutils_ident.h"
// The identification string goes to the unloaded .comment section, next to
// the compiler's own; no symbol refers to it.
asm(".ident \"" QV_STRUTILS_IDENT "\"");
#elif defined(_WIN32) && defined(__GNUC__)
#include "qv_strutils_ident.h"
// A PE image has no section that is kept but not loaded.  A link-remove
// section keeps the string in the object and the static library; the linker
// leaves it out of a DLL or program.
asm(".section .comment,\"n\"\n\t.asciz \"" QV_STRUTILS_IDENT "\"\n\t.text");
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

// A word ends at a space, a tab or the zero byte, all at or below 0x20, while
// most bytes of a word lie above it: one unsigned compare passes each of
// those, and only a byte at or below 0x20 is tested against the three values.
// The loop takes four bytes a round, still testing each before reading the
// next; the hint keeps the passing path free of taken branches, which is
// what holds a one-byte-per-round loop to about a byte per cycle.
#if defined(__GNUC__)
#define QV_RARELY(x) __builtin_expect(!!(x), 0)
#else
#define QV_RARELY(x) (x)
#endif
#define QV_RETURN_IF_WORD_ENDS_AT(i)                                           \
    if (QV_RARELY(static_cast<unsigned char>(p[i]) <= ' ')) {                  \
        if (p[i] == ' ' || p[i] == '\t' || p[i] == '\0')                       \
            return p + (i);                                                    \
    }

const char *velkns_qv_find_white(const char *p) noexcept
{
    for (;; p += 4) {
        QV_RETURN_IF_WORD_ENDS_AT(0)
        QV_RETURN_IF_WORD_ENDS_AT(1)
        QV_RETURN_IF_WORD_ENDS_AT(2)
        QV_RETURN_IF_WORD_ENDS_AT(3)
    }
}

#undef QV_RETURN_IF_WORD_ENDS_AT
#undef QV_RARELY
