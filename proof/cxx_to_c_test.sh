#!/bin/bash
# SPDX-License-Identifier: MIT
# cxx_to_c.sh must refuse a source that it does not recognise rather than
# hand the prover something else: each edit below must make it fail.
#
#   cxx_to_c_test.sh SOURCE WORK_DIR
set -uo pipefail
src=$1 work=$2
script=$(dirname "$0")/cxx_to_c.sh
mkdir -p "$work"

bash "$script" "$src" "$work/as_c.c" || { echo "FAIL: the unedited source is refused"; exit 1; }
status=0
while IFS= read -r edit; do
  sed -e "$edit" "$src" >"$work/edited.cpp"
  if cmp -s "$src" "$work/edited.cpp"; then
    echo "FAIL: the edit '$edit' changed nothing"; status=1
  elif bash "$script" "$work/edited.cpp" "$work/edited.c" 2>"$work/edited.err"; then
    echo "FAIL: accepted the source after '$edit'"; status=1
  else
    echo "ok: refused after '$edit': $(head -n 1 "$work/edited.err")"
  fi
done <<'EDITS'
s/) noexcept$/) noexcept(true)/
0,/) noexcept$/s/) noexcept$/)/
s/static_cast<unsigned char>(p\[i\])/reinterpret_cast<const unsigned char *>(p)[i]/
s/^asm(/__asm__(/
/^#endif$/d
s/^#if defined(__ELF__)$/#ifdef __ELF__/
0,/^#include "qv_strutils_ident.h"$/s//&\nconst char qv_extra = 0;/
s/    return p;/    return p + sizeof(' ') - 1;/
s/^{$/{ constexpr int unused = 0;/
EDITS
exit "$status"
