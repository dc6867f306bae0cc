/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Passing a literal null pointer breaks the contract; with the header's
 * attributes the compiler says so at the call. */
#include "qv_strutils.h"

const char *scan_nothing(void)
{
    return velkns_qv_find_white(0);
}
