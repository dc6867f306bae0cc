/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* mmap and mprotect, for Linux targets that have no C library
 * (../../linux_start.c implements them with system calls). */
#ifndef QV_FREESTANDING_SYS_MMAN_H
#define QV_FREESTANDING_SYS_MMAN_H
#include <stddef.h>
#define PROT_NONE 0
#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_PRIVATE 0x02
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED ((void *)-1)
void *mmap(void *at, size_t size, int prot, int flags, int fd, long offset);
int mprotect(void *at, size_t size, int prot);
#endif
