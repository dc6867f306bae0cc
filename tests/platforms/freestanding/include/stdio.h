/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The part of <stdio.h> that the contract test uses, for targets that have
 * no C library (libc.c beside this directory implements it). */
#ifndef QV_FREESTANDING_STDIO_H
#define QV_FREESTANDING_STDIO_H
#include <stdarg.h>
#include <stddef.h>
typedef struct qv_file FILE; /* incomplete: standard output is the one stream */
extern FILE *const stdout;
int fflush(FILE *stream);
int printf(const char *format, ...);
int sprintf(char *out, const char *format, ...);
int snprintf(char *out, size_t size, const char *format, ...);
int vsnprintf(char *out, size_t size, const char *format, va_list args);
int puts(const char *s);
int putchar(int c);
#endif
