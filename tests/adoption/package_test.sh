#!/bin/sh
# SPDX-License-Identifier: MIT
# Uses qv_strutils from outside, as an adopter would.
#
#   package_test.sh static BUILD_DIR SOURCE_DIR WORK_DIR CMAKE CC CXX NM READELF
#     installs BUILD_DIR into a staging prefix; consumers through
#     find_package, pkg-config and add_subdirectory, and a parent project
#     that asks for the subproject's tests.
#   package_test.sh shared - SOURCE_DIR WORK_DIR CMAKE CC CXX NM READELF
#     builds a shared library with absolute install dirs outside its prefix,
#     checks what it exports, and runs the consumers against it.
set -eu
mode=$1 build=$2 src=$3 work=$4 cmake=$5 cc=$6 cxx=$7 nm=$8 readelf=$9
consumer=$src/tests/adoption/consumer
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

run_consumers() { # DIR: the consumer's build directory
  "$1/consumer_c" " one  two	three " 3
  "$1/consumer_cxx" "  hello world" "  Hello World"
}
cmake_consumer() { # NAME CMAKE_ARGS...: configure, build and run the consumer
  name=$1; shift
  "$cmake" -S "$consumer" -B "$work/$name" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  "$cmake" --build "$work/$name" >/dev/null
  run_consumers "$work/$name"
}
pkg_config_consumer() { # PC_DIR NAME: build the consumers with pkg-config's flags
  pc_dir=$1 name=$2
  flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs qv_strutils) || fail "pkg-config failed"
  echo "pkg-config: $flags"
  # pkg-config writes a blank inside a path as '\ ' for a shell to read:
  # its output becomes arguments through eval, not by word splitting.
  eval "set -- $flags"
  mkdir -p "$work/$name"
  "$cc" -std=c99 -o "$work/$name/consumer_c" "$consumer/consumer.c" "$@"
  "$cxx" -std=c++11 -o "$work/$name/consumer_cxx" "$consumer/consumer.cpp" "$@"
  run_consumers "$work/$name"
}

case $mode in
static)
  # The prefix has a blank in it, as a checkout's path may.
  stage="$work/staging area"
  "$cmake" --install "$build" --prefix "$stage" >/dev/null
  cmake_consumer find_package -DCMAKE_PREFIX_PATH="$stage"
  pc=$(dirname "$(find "$stage" -name qv_strutils.pc)")
  # BUILD_DIR may hold a shared library, which pkg-config does not locate at run time.
  LD_LIBRARY_PATH=$(dirname "$pc") pkg_config_consumer "$pc" pkg_config
  cmake_consumer subdirectory -DQV_STRUTILS_SOURCE_DIR="$src"

  # A parent that asks for the tests gets them even though it has not
  # enabled testing itself; they run from the subproject's build directory.
  parent=$work/parent_asks_for_tests
  mkdir -p "$parent"
  printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(parent LANGUAGES C CXX)' \
    'add_subdirectory("${QV_STRUTILS_SOURCE_DIR}" qv_strutils)' > "$parent/CMakeLists.txt"
  "$cmake" -S "$parent" -B "$parent/build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DQV_STRUTILS_SOURCE_DIR="$src" -DQV_STRUTILS_BUILD_TESTS=ON >/dev/null
  "$cmake" --build "$parent/build" --target qv_strutils_test >/dev/null
  "$(dirname "$cmake")/ctest" --test-dir "$parent/build/qv_strutils" -R '^BlankScanning[.]' \
    --no-tests=error >/dev/null || fail "the tests asked of the subproject did not run"
  ;;
shared)
  # Install dirs may not lie in the source tree, where the work dir may be;
  # their path has a blank in it.
  outside=$(mktemp -d "${TMPDIR:-/tmp}/qv_strutils package.XXXXXX")
  trap 'rm -rf "$outside"' EXIT
  libdir=$outside/elsewhere/lib
  "$cmake" -S "$src" -B "$work/build" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_INSTALL_PREFIX="$outside/prefix" -DCMAKE_INSTALL_LIBDIR="$libdir" \
    -DCMAKE_INSTALL_INCLUDEDIR="$outside/elsewhere/inc" >/dev/null
  "$cmake" --build "$work/build" >/dev/null
  "$cmake" --install "$work/build" >/dev/null
  lib=$libdir/libqv_strutils.so
  [ -L "$lib" ] || fail "no $lib symlink"

  exported=$("$nm" -D --defined-only "$lib" | awk '{print $2, $3}' | sort)
  [ "$exported" = "$(printf 'T velkns_qv_find_non_white\nT velkns_qv_find_white')" ] ||
    fail "exports are not exactly the two functions: $exported"
  soname=$("$readelf" -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = libqv_strutils.so.1 ] || fail "SONAME is '$soname'"
  "$readelf" -p .comment "$lib" | grep -q '\$Id: qv_strutils.cpp ' || fail "no identification string in $lib"
  CMAKE=$cmake sh "$src/tests/object/check_object.sh" "$nm" "$readelf" \
    "$(find "$work/build" -name qv_strutils.cpp.o)" "$src/src/qv_strutils.cpp"

  cmake_consumer find_package -Dqv_strutils_DIR="$libdir/cmake/qv_strutils"
  "$readelf" -d "$work/find_package/consumer_c" | grep -q 'NEEDED.*libqv_strutils.so.1' ||
    fail "the consumer does not load the shared library"
  LD_LIBRARY_PATH=$libdir pkg_config_consumer "$libdir/pkgconfig" pkg_config
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "package checks passed ($mode)"
