/* SPDX-License-Identifier: MIT */
/* sysconf(_SC_PAGESIZE), for Linux targets that have no C library
 * (../linux_start.c implements it from the auxiliary vector). */
#ifndef QV_FREESTANDING_UNISTD_H
#define QV_FREESTANDING_UNISTD_H
#define _SC_PAGESIZE 30
long sysconf(int name);
#endif
