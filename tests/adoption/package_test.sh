#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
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
rm -rf "$work" && mkdir -p "$work"
. "$src/tests/adoption/adopt.sh"

case $mode in
static)
  # The prefix has a blank in it, as a checkout's path may.
  stage="$work/staging area"
  "$cmake" --install "$build" --prefix "$stage" >/dev/null
  build_consumer find_package -DCMAKE_PREFIX_PATH="$stage"
  run_consumer "$work/find_package"
  [ ! -e "$stage/bin/qv_words" ] || run_words "$stage/bin/qv_words"
  pc=$(dirname "$(find "$stage" -name qv_strutils.pc)")
  pkg_config_consumer "$pc" pkg_config
  # BUILD_DIR may hold a shared library, which pkg-config does not locate at run time.
  LD_LIBRARY_PATH=$(dirname "$pc") run_consumer "$work/pkg_config"
  build_consumer subdirectory -DQV_STRUTILS_SOURCE_DIR="$src"
  run_consumer "$work/subdirectory"

  # A parent that asks for the tests gets them even though it has not
  # enabled testing itself; they run from the subproject's build directory.
  build_parent parent_asks_for_tests -DQV_STRUTILS_SOURCE_DIR="$src" -DQV_STRUTILS_BUILD_TESTS=ON
  subproject_tests "$work/parent_asks_for_tests/qv_strutils" '^contract_test$'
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

  build_consumer find_package -Dqv_strutils_DIR="$libdir/cmake/qv_strutils"
  run_consumer "$work/find_package"
  "$readelf" -d "$work/find_package/consumer_c" | grep -q 'NEEDED.*libqv_strutils.so.1' ||
    fail "the consumer does not load the shared library"
  pkg_config_consumer "$libdir/pkgconfig" pkg_config
  LD_LIBRARY_PATH=$libdir run_consumer "$work/pkg_config"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "package checks passed ($mode)"
