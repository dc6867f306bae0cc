/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* sysconf(_SC_PAGESIZE), for Linux targets that have no C library
 * (../linux_start.c implements it from the auxiliary vector). */
#ifndef QV_FREESTANDING_UNISTD_H
#define QV_FREESTANDING_UNISTD_H
#define _SC_PAGESIZE 30
long sysconf(int name);
#endif
