// The two scanning loops.  Each reads one byte at a time and tests it before
// reading the next, so it never touches a byte past the one that stops it.
// The /*@ ... */ comments are loop invariants for the proof in proof/: p
// stays in the caller's string and never passes the byte that stops it.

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

#if defined(__GNUC__)
#define QV_RARELY(x) __builtin_expect(!!(x), 0)
#else
#define QV_RARELY(x) (x)
#endif

// The steps of both unrolled loops are macros rather than helper functions:
// at -O0 a helper is a real call for every byte, and clang wraps a call to a
// helper that is not itself noexcept in a handler that refers to the C++
// runtime, which a C program linking the static library does not have.  Each
// step tests its byte before the next step reads, and the hints lay a round
// out as a straight line that the bytes it passes fall through.

// The zero byte is not a blank, so it stops the loop like any other
// non-blank.  Where registers are 64 bits wide, a blank is bit c of a 64-bit
// mask (bit 9, the tab, and bit 32, the space), and a step costs two branches
// that are not taken, four steps a round.  A 32-bit processor would shift
// that mask through a library call at -Os, so there the loop stays one byte
// a round, tested against both blanks.
#define QV_RETURN_IF_BLANKS_END_AT(i)                                          \
    {                                                                          \
        const unsigned c = static_cast<unsigned char>(p[i]);                   \
        if (QV_RARELY(c > ' ') ||                                              \
            QV_RARELY(((0x100000200ULL >> (c & 63)) & 1) == 0))                \
            return p + (i);                                                    \
    }

const char *velkns_qv_find_non_white(const char *p) noexcept
{
    /*@ loop invariant \base_addr(p) == \base_addr(\at(p, Pre));
        loop invariant \at(p, Pre) <= p <= \at(p, Pre) + qv_blank_len(\at(p, Pre));
        loop assigns p;
        loop variant \at(p, Pre) + qv_blank_len(\at(p, Pre)) - p; */
#if defined(__LP64__) || defined(_WIN64)
    for (;; p += 4) {
        QV_RETURN_IF_BLANKS_END_AT(0)
        QV_RETURN_IF_BLANKS_END_AT(1)
        QV_RETURN_IF_BLANKS_END_AT(2)
        QV_RETURN_IF_BLANKS_END_AT(3)
    }
#else
    while (*p == '\t' || *p == ' ')
        ++p;
    return p;
#endif
}

// A word ends at a space, a tab or the zero byte, all at or below 0x20, while
// most bytes of a word lie above it: one unsigned compare passes each of
// those, and only a byte at or below 0x20 is tested against the three values.
// The loop takes eight bytes a round, so that a long word costs one taken
// branch per eight bytes, not one per byte.
#define QV_RETURN_IF_WORD_ENDS_AT(i)                                           \
    if (QV_RARELY(static_cast<unsigned char>(p[i]) <= ' ')) {                  \
        if (QV_RARELY(p[i] == ' ') || QV_RARELY(p[i] == '\t') ||               \
            QV_RARELY(p[i] == '\0'))                                           \
            return p + (i);                                                    \
    }

const char *velkns_qv_find_white(const char *p) noexcept
{
    /*@ loop invariant \base_addr(p) == \base_addr(\at(p, Pre));
        loop invariant \at(p, Pre) <= p <= \at(p, Pre) + qv_word_len(\at(p, Pre));
        loop assigns p;
        loop variant \at(p, Pre) + qv_word_len(\at(p, Pre)) - p; */
    for (;; p += 8) {
        QV_RETURN_IF_WORD_ENDS_AT(0)
        QV_RETURN_IF_WORD_ENDS_AT(1)
        QV_RETURN_IF_WORD_ENDS_AT(2)
        QV_RETURN_IF_WORD_ENDS_AT(3)
        QV_RETURN_IF_WORD_ENDS_AT(4)
        QV_RETURN_IF_WORD_ENDS_AT(5)
        QV_RETURN_IF_WORD_ENDS_AT(6)
        QV_RETURN_IF_WORD_ENDS_AT(7)
    }
}

#undef QV_RETURN_IF_BLANKS_END_AT
#undef QV_RETURN_IF_WORD_ENDS_AT
#undef QV_RARELY
