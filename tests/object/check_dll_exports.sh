#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Checks that a shared library of the library exports the two functions and
# nothing else: a Windows DLL's export table (read by objdump), or a Mach-O
# dylib's export trie, which the loader binds against (read by LLVM's
# objdump; Mach-O gives every C name a leading underscore).
#
#   check_dll_exports.sh OBJDUMP LIBRARY
set -u
case $(od -An -tx1 -N4 "$2" 2>/dev/null | tr -d ' \n') in
  cffaedfe | cefaedfe)
    exports=$("$1" --macho --exports-trie "$2" | sed -n 's/^0x[0-9A-Fa-f]*  *_//p' | sort) ;;
  *)
    exports=$("$1" -p "$2" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort) ;;
esac
want=$(printf 'velkns_qv_find_non_white\nvelkns_qv_find_white')
if [ "$exports" != "$want" ]; then
  echo "FAIL: $2 exports
$exports"
  exit 1
fi
echo "exports are the two functions: $2"
