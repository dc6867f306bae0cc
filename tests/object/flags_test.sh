#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Builds the library alone as a distribution or a developer may, with flags
# that would change what its object is, and runs check_object.sh on the
# object and on the static library's member: both must still be the
# library's machine code, carrying the identification string and calling
# nothing.  The builds ask for
#   ipo    link-time optimisation by CMAKE_INTERPROCEDURAL_OPTIMIZATION,
#   lto    link-time optimisation by -flto in the flags (each would ship
#          compiler IR instead of code),
#   calls  the flags that make the compiler add calls to every function:
#          -fstack-protector-all (__stack_chk_fail), -finstrument-functions
#          (__cyg_profile_func_enter and _exit), -pg and -p (mcount).
#
#   flags_test.sh CMAKE SOURCE_DIR WORK_DIR CXX NM READELF OBJDUMP AR [CXXFLAGS]
set -u
cmake=$1 src=$2 work=$3 cxx=$4 nm=$5 readelf=$6 objdump=$7 ar=$8 flags=${9:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
for way in ipo lto calls; do
  build=$work/$way
  case $way in
    ipo) set -- -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS="$flags" ;;
    lto) set -- -DCMAKE_CXX_FLAGS="$flags -flto" ;;
    calls) set -- -DCMAKE_CXX_FLAGS="$flags -fstack-protector-all -finstrument-functions -pg -p" ;;
  esac
  echo "$way: $*"
  if ! "$cmake" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
         -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$work/log" 2>&1 ||
     ! "$cmake" --build "$build" --target qv_strutils >>"$work/log" 2>&1; then
    cat "$work/log"; echo "FAIL: the $way build failed"; exit 1
  fi
  obj=$(find "$build" -name 'qv_strutils.cpp.o' | head -n 1)
  CMAKE=$cmake sh "$here/check_object.sh" "$nm" "$readelf" "$obj" "$src/src/qv_strutils.cpp" "$objdump" ||
    failed=1
  mkdir "$build/member" || exit 1
  members=$(cd "$build/member" && "$ar" t ../libqv_strutils.a && "$ar" x ../libqv_strutils.a)
  if [ "$members" != qv_strutils.cpp.o ]; then
    echo "FAIL: libqv_strutils.a holds '$members', not the one object"; failed=1; continue
  fi
  CMAKE=$cmake sh "$here/check_object.sh" "$nm" "$readelf" "$build/member/qv_strutils.cpp.o" \
    "$src/src/qv_strutils.cpp" "$objdump" || failed=1
done
exit "$failed"
