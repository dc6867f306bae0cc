/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* The part of <stdlib.h> that the contract test uses, for targets that have
 * no C library (libc.c beside this directory implements it). */
#ifndef QV_FREESTANDING_STDLIB_H
#define QV_FREESTANDING_STDLIB_H
#include <stddef.h>
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
void *malloc(size_t size);
void *calloc(size_t count, size_t size);
void free(void *p);
void exit(int status) __attribute__((noreturn));
void abort(void) __attribute__((noreturn));
#endif
