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
#   calls  the flags that make the compiler add calls to every function,
#          CALL_FLAGS: the build's own table of them (CMakeLists.txt), which
#          its object is compiled without.
# The table is held to what this script knows each such flag to call
# (calls_of below): it must name exactly those flags, and each, given to the
# compiler on the library's source without the build's care, must make the
# object call exactly what it is known to, so that a flag the table leaves
# out, or one that adds nothing, fails here.
#
#   flags_test.sh CMAKE SOURCE_DIR WORK_DIR CXX NM READELF OBJDUMP AR CALL_FLAGS [CXXFLAGS]
set -u
cmake=$1 src=$2 work=$3 cxx=$4 nm=$5 readelf=$6 objdump=$7 ar=$8 call_flags=$9 flags=${10:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0

# What each flag makes every function call, as g++ and clang++ do on Linux
# (clang takes -p and does nothing with it).
known='-fstack-protector-all -finstrument-functions -pg -p'
clang=no
"$cxx" --version 2>/dev/null | grep -q clang && clang=yes
calls_of() {
  case $1 in
    -fstack-protector-all) echo __stack_chk_fail ;;
    -finstrument-functions) echo __cyg_profile_func_enter __cyg_profile_func_exit ;;
    -pg) echo mcount ;;
    -p) [ "$clang" = yes ] || echo mcount ;;
    *) echo "(nothing known)" ;;
  esac
}
# The words of $1, sorted, each followed by a space ("" for none).
# shellcheck disable=SC2086 # split into its words
words() { printf '%s\n' $1 | sed '/^$/d' | sort | tr '\n' ' '; }
if [ "$(words "$call_flags")" != "$(words "$known")" ]; then
  echo "FAIL: the build's table of flags that add calls names '$call_flags', not the flags '$known'"
  failed=1
fi
for flag in $call_flags; do
  # shellcheck disable=SC2086 # the build's flags, as many words as they are
  if ! "$cxx" $flags -O2 "$flag" -c "$src/src/qv_strutils.cpp" -I "$src/src" -o "$work/probe.o" >"$work/log" 2>&1; then
    cat "$work/log"; echo "FAIL: $cxx cannot compile with $flag"; failed=1; continue
  fi
  # (-pg in position-independent code also names the offset table it calls
  # mcount through, which the linker makes: no call.)
  got=$("$nm" -u "$work/probe.o" | awk '$NF != "_GLOBAL_OFFSET_TABLE_" {print $NF}' | sort | tr '\n' ' ')
  want=$(words "$(calls_of "$flag")")
  if [ "$got" = "$want" ]; then
    echo "$flag alone makes the object call $got"
  else
    echo "FAIL: $flag alone makes the object call '$got', not '$want'"; failed=1
  fi
done

for way in ipo lto calls; do
  build=$work/$way
  case $way in
    ipo) set -- -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS="$flags" ;;
    lto) set -- -DCMAKE_CXX_FLAGS="$flags -flto" ;;
    calls) set -- -DCMAKE_CXX_FLAGS="$flags $call_flags" ;;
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
