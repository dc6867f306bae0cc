#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds the shared library's ABI to the committed baseline: builds it alone
# with debugging information, describes it with abidw and fails on any
# difference abidiff reports, an added function or a changed type as much as
# an incompatible change.
#
#   abi_test.sh CMAKE SOURCE_DIR WORK_DIR CXX BASELINE
#
# After a deliberate change of the interface (and of the version), the new
# baseline is WORK_DIR/current.abi: copy it over BASELINE and commit it.
set -eu
cmake=$1 src=$2 work=$3 cxx=$4 baseline=$5
rm -rf "$work" && mkdir -p "$work"

"$cmake" -S "$src" -B "$work/build" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$work/build" >/dev/null
lib=$work/build/libqv_strutils.so
# Where the source lay is no part of the ABI: keep the baseline free of it.
abidw --no-corpus-path --no-comp-dir-path --no-show-locs "$lib" |
  sed "s|path='[^']*/src/|path='src/|" > "$work/current.abi"

# --harmless counts the changes abidiff would filter out as harmless, such as
# a parameter changed from const char * to const unsigned char *.
status=0
abidiff --harmless --no-default-suppression "$baseline" "$work/current.abi" > "$work/abidiff.txt" || status=$?
cat "$work/abidiff.txt"
if [ "$status" -ne 0 ]; then
  echo "FAIL: abidiff exit status $status against $baseline"
  echo "If the change is meant: cp '$work/current.abi' '$baseline'"
  exit 1
fi
echo "ABI unchanged: $(basename "$baseline")"
