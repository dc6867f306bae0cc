#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Checks that a Windows DLL of the library exports the two functions and
# nothing else.
#
#   check_dll_exports.sh OBJDUMP DLL
set -u
exports=$("$1" -p "$2" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
want=$(printf 'velkns_qv_find_non_white\nvelkns_qv_find_white')
if [ "$exports" != "$want" ]; then
  echo "FAIL: $2 exports
$exports"
  exit 1
fi
echo "exports are the two functions: $2"
