/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* A C library just large enough for the contract test, on targets that have
 * none: Linux on big-endian Arm and on 32-bit RISC-V (which Debian has no C
 * library for), and bare-metal RISC-V.  The board's start-up code supplies
 *     void qv_target_write(const char *bytes, size_t size);
 *     void qv_target_exit(int status);     (does not return)
 * and calls exit(main()).
 *
 * stdout is the one stream, for fflush.  printf knows the conversions d i u x X c s p % with the flags - and 0, a
 * width, a precision and the length modifiers hh h l ll z t; anything else is
 * printed as it stands, so a test that asks for more shows it.  malloc takes
 * blocks from a fixed arena and free gives back the most recent block, which
 * is how the test uses them; when the arena is spent malloc returns null.
 * strspn and strcspn are the test's reference for the library, so they are
 * written in the plainest way. */
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void qv_target_write(const char *bytes, size_t size);
void qv_target_exit(int status) __attribute__((noreturn));

/* Output: a line buffer, written out at each new line, when full, and at exit. */
static char line[256];
static size_t line_used;

static void flush(void)
{
    if (line_used > 0)
        qv_target_write(line, line_used);
    line_used = 0;
}

/* There is one stream, so stdout need address nothing: a null pointer of the
 * incomplete type, which fflush takes for what it is. */
FILE *const stdout = NULL;

int fflush(FILE *stream)
{
    (void)stream;
    flush();
    return 0;
}

int putchar(int c)
{
    line[line_used++] = (char)c;
    if (c == '\n' || line_used == sizeof line)
        flush();
    return (unsigned char)c;
}

int puts(const char *s)
{
    while (*s != '\0')
        putchar(*s++);
    putchar('\n');
    return 0;
}

void exit(int status)
{
    flush();
    qv_target_exit(status);
}

void abort(void)
{
    flush();
    qv_target_exit(134);
}

/* Formatting into a sink that counts what it is given and keeps what fits. */
struct sink {
    char *out;    /* null: to putchar */
    size_t room;  /* bytes that may still be stored, the final zero byte included */
    size_t count; /* bytes produced */
};

static void emit(struct sink *s, char c)
{
    if (s->out == NULL) {
        putchar(c);
    } else if (s->room > 1) {
        *s->out++ = c;
        --s->room;
    }
    ++s->count;
}

static void emit_padding(struct sink *s, char c, int n)
{
    for (; n > 0; --n)
        emit(s, c);
}

/* Digits of v in base 10 or 16, least significant first, by shifts and
 * subtraction: 32-bit processors may have no 64-bit division, and the
 * library links no compiler support library for one. */
static int digits(unsigned long long v, unsigned base, int upper, char *buf)
{
    const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int n = 0;
    do {
        unsigned long long q = 0, r = 0;
        int bit;
        for (bit = 63; bit >= 0; --bit) {
            r = r << 1 | (v >> bit & 1u);
            q <<= 1;
            if (r >= base) {
                r -= base;
                q |= 1u;
            }
        }
        buf[n++] = set[r];
        v = q;
    } while (v != 0);
    return n;
}

static void format(struct sink *s, const char *f, va_list ap)
{
    for (; *f != '\0'; ++f) {
        const char *start = f;
        int left = 0, zero = 0, width = 0, precision = -1, size = 0;
        char buf[24];
        const char *text = buf;
        int n = 0, negative = 0, numeric = 1;
        unsigned long long v = 0;
        if (*f != '%') {
            emit(s, *f);
            continue;
        }
        for (++f; *f == '-' || *f == '0'; ++f) {
            if (*f == '-')
                left = 1;
            else
                zero = 1;
        }
        if (*f == '*') {
            width = va_arg(ap, int);
            if (width < 0)
                left = 1, width = -width;
            ++f;
        }
        for (; *f >= '0' && *f <= '9'; ++f)
            width = width * 10 + (*f - '0');
        if (*f == '.') {
            precision = 0;
            if (*++f == '*') {
                precision = va_arg(ap, int);
                ++f;
            }
            for (; *f >= '0' && *f <= '9'; ++f)
                precision = precision * 10 + (*f - '0');
        }
        /* size: -2 hh, -1 h, 0 int, 1 long, 2 long long, 3 size_t, 4 ptrdiff_t */
        if (*f == 'h')
            size = *++f == 'h' ? (++f, -2) : -1;
        else if (*f == 'l')
            size = *++f == 'l' ? (++f, 2) : 1;
        else if (*f == 'z')
            size = 3, ++f;
        else if (*f == 't')
            size = 4, ++f;
        switch (*f) {
        case 'd':
        case 'i': {
            long long x = size == 1   ? va_arg(ap, long)
                          : size == 2 ? va_arg(ap, long long)
                          : size == 3 ? (long long)va_arg(ap, size_t)
                          : size == 4 ? va_arg(ap, ptrdiff_t)
                                      : va_arg(ap, int);
            if (size == -1)
                x = (short)x;
            else if (size == -2)
                x = (signed char)x;
            negative = x < 0;
            v = negative ? 0u - (unsigned long long)x : (unsigned long long)x;
            n = digits(v, 10, 0, buf);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
            v = size == 1   ? va_arg(ap, unsigned long)
                : size == 2 ? va_arg(ap, unsigned long long)
                : size == 3 ? va_arg(ap, size_t)
                : size == 4 ? (unsigned long long)va_arg(ap, ptrdiff_t)
                            : va_arg(ap, unsigned);
            if (size == -1)
                v = (unsigned short)v;
            else if (size == -2)
                v = (unsigned char)v;
            n = digits(v, *f == 'u' ? 10u : 16u, *f == 'X', buf);
            break;
        case 'p':
            v = (uintptr_t)va_arg(ap, void *);
            n = digits(v, 16, 0, buf);
            buf[n++] = 'x';
            buf[n++] = '0';
            break;
        case 'c':
            buf[0] = (char)va_arg(ap, int);
            n = 1, numeric = 0;
            break;
        case 's':
            text = va_arg(ap, const char *);
            if (text == NULL)
                text = "(null)";
            while (text[n] != '\0' && (precision < 0 || n < precision))
                ++n;
            numeric = 0;
            break;
        case '%':
            emit(s, '%');
            continue;
        default: /* not known: printed as written */
            for (; start <= f && *start != '\0'; ++start)
                emit(s, *start);
            if (*f == '\0')
                return;
            continue;
        }
        if (numeric) {
            /* Digits are in buf backwards; a precision is a minimum digit count. */
            const int shown = (precision > n ? precision : n) + negative;
            int i;
            if (!left && !(zero && precision < 0))
                emit_padding(s, ' ', width - shown);
            if (negative)
                emit(s, '-');
            if (!left && zero && precision < 0)
                emit_padding(s, '0', width - shown);
            emit_padding(s, '0', precision - n);
            for (i = n - 1; i >= 0; --i)
                emit(s, buf[i]);
            if (left)
                emit_padding(s, ' ', width - shown);
        } else {
            int i;
            if (!left)
                emit_padding(s, ' ', width - n);
            for (i = 0; i < n; ++i)
                emit(s, text[i]);
            if (left)
                emit_padding(s, ' ', width - n);
        }
    }
}

int vsnprintf(char *out, size_t size, const char *f, va_list ap)
{
    struct sink s;
    s.out = out, s.room = size, s.count = 0;
    if (out == NULL) {
        /* Measuring only: nothing is stored. */
        static char none[1];
        s.out = none, s.room = 1;
    }
    format(&s, f, ap);
    if (size > 0 && out != NULL)
        *s.out = '\0';
    return s.count > INT_MAX ? -1 : (int)s.count;
}

int snprintf(char *out, size_t size, const char *f, ...)
{
    va_list ap;
    int n;
    va_start(ap, f);
    n = vsnprintf(out, size, f, ap);
    va_end(ap);
    return n;
}

int sprintf(char *out, const char *f, ...)
{
    va_list ap;
    int n;
    va_start(ap, f);
    n = vsnprintf(out, (size_t)INT_MAX + 1, f, ap);
    va_end(ap);
    return n;
}

int printf(const char *f, ...)
{
    va_list ap;
    struct sink s;
    s.out = NULL, s.room = 0, s.count = 0;
    va_start(ap, f);
    format(&s, f, ap);
    va_end(ap);
    return s.count > INT_MAX ? -1 : (int)s.count;
}

/* Memory: blocks from a fixed arena, each after a header that holds its
 * size, aligned for any scalar. */
#ifndef QV_FREESTANDING_HEAP_BYTES
#define QV_FREESTANDING_HEAP_BYTES (1024 * 1024)
#endif
enum { align = 16 };
static unsigned char arena[QV_FREESTANDING_HEAP_BYTES] __attribute__((aligned(align)));
static size_t arena_used;
static size_t last_block = (size_t)-1;

void *malloc(size_t size)
{
    const size_t need = (size + align - 1) / align * align + align;
    unsigned char *block;
    if (size > sizeof arena || need > sizeof arena - arena_used)
        return NULL;
    block = arena + arena_used;
    memcpy(block, &arena_used, sizeof arena_used); /* where the block began */
    last_block = arena_used;
    arena_used += need;
    return block + align;
}

void *calloc(size_t count, size_t size)
{
    void *p;
    if (size != 0 && count > (size_t)-1 / size)
        return NULL;
    p = malloc(count * size);
    if (p != NULL)
        memset(p, 0, count * size);
    return p;
}

void free(void *p)
{
    size_t at;
    if (p == NULL)
        return;
    memcpy(&at, (unsigned char *)p - align, sizeof at);
    if (at == last_block) {
        arena_used = at;
        last_block = (size_t)-1;
    }
}

/* Strings and memory. */
void *memcpy(void *to, const void *from, size_t n)
{
    unsigned char *t = (unsigned char *)to;
    const unsigned char *f = (const unsigned char *)from;
    while (n-- > 0)
        *t++ = *f++;
    return to;
}

void *memmove(void *to, const void *from, size_t n)
{
    unsigned char *t = (unsigned char *)to;
    const unsigned char *f = (const unsigned char *)from;
    if (t <= f) {
        while (n-- > 0)
            *t++ = *f++;
    } else {
        while (n-- > 0)
            t[n] = f[n];
    }
    return to;
}

void *memset(void *to, int c, size_t n)
{
    unsigned char *t = (unsigned char *)to;
    while (n-- > 0)
        *t++ = (unsigned char)c;
    return to;
}

int memcmp(const void *a, const void *b, size_t n)
{
    const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
    for (; n > 0; --n, ++x, ++y) {
        if (*x != *y)
            return *x < *y ? -1 : 1;
    }
    return 0;
}

size_t strlen(const char *s)
{
    size_t n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

char *strcpy(char *to, const char *from)
{
    char *t = to;
    while ((*t++ = *from++) != '\0') {
    }
    return to;
}

int strncmp(const char *a, const char *b, size_t n)
{
    for (; n > 0; --n, ++a, ++b) {
        if (*a != *b || *a == '\0')
            return (unsigned char)*a < (unsigned char)*b ? -1 : (unsigned char)*a > (unsigned char)*b;
    }
    return 0;
}

int strcmp(const char *a, const char *b)
{
    return strncmp(a, b, (size_t)-1);
}

char *strchr(const char *s, int c)
{
    for (;; ++s) {
        if (*s == (char)c)
            return (char *)(uintptr_t)s;
        if (*s == '\0')
            return NULL;
    }
}

size_t strspn(const char *s, const char *accept)
{
    size_t n = 0;
    while (s[n] != '\0' && strchr(accept, s[n]) != NULL)
        ++n;
    return n;
}

size_t strcspn(const char *s, const char *reject)
{
    size_t n = 0;
    while (s[n] != '\0' && strchr(reject, s[n]) == NULL)
        ++n;
    return n;
}
