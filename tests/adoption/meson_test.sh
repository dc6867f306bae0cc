#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Uses qv_strutils from a Meson project (meson/), each way at once: the
# installed library through pkg-config and through the CMake package, shared
# and static, and the source tree as a CMake subproject.  Each program must
# link the library it asked for and run with no library path set, and the
# subproject's must carry the library's identification string.  Exits 77
# (skipped) where there is no meson or ninja.
#
#   meson_test.sh BUILD_DIR SOURCE_DIR WORK_DIR CMAKE CC CXX READELF
#
# installs BUILD_DIR and, built here, the library of the other kind into one
# prefix.
set -eu
build=$1 src=$2 work=$3 cmake=$4 cc=$5 cxx=$6 readelf=$7
for tool in meson ninja; do
  command -v "$tool" > /dev/null || { echo "SKIP: no $tool here, so no Meson project can be built"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
. "$src/tests/adoption/adopt.sh"
# Meson runs this cmake for the CMake package and the subproject.
PATH=$(dirname "$cmake"):$PATH
export PATH

prefix=$work/prefix
quiet "$cmake" --install "$build" --prefix "$prefix"
pc=$(find "$prefix" -name qv_strutils.pc)
libdir=$(dirname "$(dirname "$pc")")
other=ON
[ ! -e "$libdir/libqv_strutils.so" ] || other=OFF
quiet "$cmake" -S "$src" -B "$work/other" -DBUILD_SHARED_LIBS=$other -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_LIBDIR="${libdir#"$prefix"/}" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
quiet "$cmake" --build "$work/other"
quiet "$cmake" --install "$work/other" --prefix "$prefix"

project=$work/project
mkdir -p "$project/subprojects"
cp "$src/tests/adoption/meson/meson.build" "$src/tests/adoption/meson/meson_options.txt" \
  "$src/tests/adoption/consumer/consumer.c" "$src/tests/adoption/consumer/count_words.h" "$project"
ln -s "$src" "$project/subprojects/qv_strutils"
CC=$cc CXX=$cxx quiet meson setup "$work/build" "$project" -Dpkg_config_path="$libdir/pkgconfig" \
  -Dcmake_prefix_path="$prefix" -Dqv_strutils_libdir="$libdir"
quiet ninja -C "$work/build"

for way in pkg_config_shared pkg_config_static cmake_shared cmake_static subproject; do
  program=$work/build/$way
  case $way in *_shared) kind=shared ;; *) kind=static ;; esac
  case $("$readelf" -d "$program") in
    *'(NEEDED)'*'[libqv_strutils.so.1]'*) links=shared ;;
    *) links=static ;;
  esac
  [ "$links" = "$kind" ] || fail "$way links the $links library"
  (unset LD_LIBRARY_PATH; "$program" " one  two	three " 3) > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "$way does not run"; }
  echo "ok: $way links the $kind library and runs"
done
# The library Meson builds from the source tree carries the identification
# string the build generates, not the fields-unknown one: Meson's empty
# stand-in header for the generating target must not take its place.
want=$(CMAKE=$cmake sh "$src/tests/object/expected_ident.sh" "$src/src/qv_strutils.cpp")
got=$("$readelf" -p .comment "$work/build/subproject" | grep -o '\$Id: .* \$' || true)
[ -n "$want" ] && [ "$got" = "$want" ] || fail "the subproject's library carries '$got', not '$want'"
echo "ok: the subproject's library carries $got"
echo "meson checks passed"
