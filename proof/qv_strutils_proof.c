/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* What Frama-C reads: the header as a C caller sees it, the contracts, then
 * the library's source itself, copied by the build under a .c name (Frama-C
 * picks its front end by the file name). */
#include "qv_strutils.h"
#include "qv_strutils_contract.h"
#include "qv_strutils.c"
