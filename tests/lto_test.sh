#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the library alone as a distribution does, with link-time
# optimisation asked for both ways (CMAKE_INTERPROCEDURAL_OPTIMIZATION and
# -flto in the flags), and runs check_object.sh on the object and on the
# static library's member: both must be machine code carrying the
# identification string, not compiler IR.
#
#   lto_test.sh CMAKE SOURCE_DIR WORK_DIR CXX NM READELF OBJDUMP AR [CXXFLAGS]
set -u
cmake=$1 src=$2 work=$3 cxx=$4 nm=$5 readelf=$6 objdump=$7 ar=$8 flags=${9:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/member" || exit 1
if ! "$cmake" -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
       -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
       -DCMAKE_CXX_FLAGS="$flags -flto" >"$work/log" 2>&1 ||
   ! "$cmake" --build "$work/build" --target qv_strutils >>"$work/log" 2>&1; then
  cat "$work/log"; echo "FAIL: the LTO build failed"; exit 1
fi
grep -q -e '-flto' "$work/build/CMakeCache.txt" || { echo "FAIL: -flto did not reach the build"; exit 1; }
obj=$(find "$work/build" -name 'qv_strutils.cpp.o' | head -n 1)
lib=$work/build/libqv_strutils.a
failed=0
CMAKE=$cmake sh "$here/check_object.sh" "$nm" "$readelf" "$obj" "$src/src/qv_strutils.cpp" "$objdump" || failed=1
members=$(cd "$work/member" && "$ar" t "$lib" && "$ar" x "$lib")
[ "$members" = qv_strutils.cpp.o ] || { echo "FAIL: $lib holds '$members', not the one object"; exit 1; }
CMAKE=$cmake sh "$here/check_object.sh" "$nm" "$readelf" "$work/member/qv_strutils.cpp.o" \
  "$src/src/qv_strutils.cpp" "$objdump" || failed=1
exit "$failed"
