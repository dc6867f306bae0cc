/* SPDX-License-Identifier: MIT */
/* What Frama-C reads: the header as a C caller sees it, the contracts, then
 * the library's source as cxx_to_c.sh writes it in C. */
#define QV_STATIC_CAST(T, x) ((T)(x))
#include "qv_strutils.h"
#include "qv_strutils_contract.h"
#include "qv_strutils_as_c.c"
