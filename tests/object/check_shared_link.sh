#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Links an object of the library into a shared library, as a distribution's
# package does, and checks that it needs nothing from outside itself:
#   alone   linked with no library at all, every symbol resolved
#           (-nostdlib -Wl,-z,defs);
#   needed  linked as a distribution links a shared library, with only the
#           libraries it uses recorded (-Wl,--as-needed: Debian's gcc does
#           so by default, clang does not), it names no library it needs (no
#           NEEDED entry).
# Both parts run unless one is named.  FLAGS are the build's compiler flags
# (CMAKE_CXX_FLAGS), which CMake passes to every link too: one that chooses
# the ABI, as -mabi=n32 does, must reach the link.
#
#   check_shared_link.sh CXX FLAGS READELF OBJECT WORK_DIR [alone|needed]
set -uf
cxx=$1 flags=$2 readelf=$3 object=$4 work=$5 part=${6:-}
mkdir -p "$work" || exit 1
failed=0
if [ -z "$part" ] || [ "$part" = alone ]; then
  if "$cxx" $flags -shared -nostdlib -Wl,-z,defs -o "$work/alone.so" "$object" >"$work/alone.log" 2>&1; then
    echo "links alone (-nostdlib -Wl,-z,defs): $object"
  else
    cat "$work/alone.log"
    echo "FAIL: does not link alone (-nostdlib -Wl,-z,defs): $object"
    failed=1
  fi
fi
if [ -z "$part" ] || [ "$part" = needed ]; then
  if ! "$cxx" $flags -shared -Wl,--as-needed -o "$work/linked.so" "$object" >"$work/linked.log" 2>&1; then
    cat "$work/linked.log"
    echo "FAIL: does not link as a shared library: $object"
    failed=1
  else
    needed=$("$readelf" -dW "$work/linked.so" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | tr '\n' ' ')
    if [ -n "$needed" ]; then
      echo "FAIL: the shared library needs $needed"
      failed=1
    else
      echo "the shared library needs no other library: $object"
    fi
  fi
fi
exit "$failed"
