/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* What the two functions must return, by another route: the C library's
 * strspn and strcspn with the two blanks as their set.  The contract test and
 * the fuzz target compare the functions with these, in C or C++. */
#ifndef QV_CONTRACT_REFERENCE_H
#define QV_CONTRACT_REFERENCE_H

#include <string.h>

static inline const char *qv_reference_non_white(const char *p) { return p + strspn(p, " \t"); }
static inline const char *qv_reference_white(const char *p) { return p + strcspn(p, " \t"); }

#endif /* QV_CONTRACT_REFERENCE_H */
