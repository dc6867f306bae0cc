/* SPDX-License-Identifier: MIT */
/*
 * Two wrong copies of the library, for the exact-read check to catch.  Both
 * return the right positions and neither crosses into a page it may not
 * read, so the contract test and the guard pages pass them; only a check of
 * every byte read sees what they do.
 *
 *   QV_BROKEN_PRIOR_BYTE   also reads the byte before the argument when the
 *                          argument is 3 modulo 8;
 *   QV_BROKEN_WHOLE_WORDS  reads each byte through the aligned word that
 *                          holds it, as a processor without byte loads does.
 */
#include <stdint.h>
#include <string.h>

#include "qv_strutils.h"

#if defined(QV_BROKEN_PRIOR_BYTE)
#define QV_BEFORE(p)                                                                              \
    do {                                                                                          \
        if ((uintptr_t)(p) % 8u == 3u)                                                            \
            (void)*(const volatile char *)((p)-1);                                                \
    } while (0)
#define QV_BYTE(p, i) ((p)[i])
#elif defined(QV_BROKEN_WHOLE_WORDS)
#define QV_BEFORE(p) ((void)0)
/* The byte at q, taken out of the aligned word that holds it; inlined, so
 * that its load is the scan's own. */
static inline __attribute__((always_inline)) unsigned char word_byte(const char *q)
{
    const uintptr_t offset = (uintptr_t)q % sizeof(uintptr_t);
    const volatile uintptr_t *word = (const volatile uintptr_t *)(const void *)(q - offset);
    const uintptr_t w = *word;
    unsigned char bytes[sizeof w];
    memcpy(bytes, &w, sizeof w);
    return bytes[offset];
}
#define QV_BYTE(p, i) ((char)word_byte((p) + (i)))
#else
#error "define QV_BROKEN_PRIOR_BYTE or QV_BROKEN_WHOLE_WORDS"
#endif

const char *velkns_qv_find_non_white(const char *p)
{
    size_t i = 0;
    QV_BEFORE(p);
    while (QV_BYTE(p, i) == ' ' || QV_BYTE(p, i) == '\t')
        ++i;
    return p + i;
}

const char *velkns_qv_find_white(const char *p)
{
    size_t i = 0;
    QV_BEFORE(p);
    while (QV_BYTE(p, i) != '\0' && QV_BYTE(p, i) != ' ' && QV_BYTE(p, i) != '\t')
        ++i;
    return p + i;
}
