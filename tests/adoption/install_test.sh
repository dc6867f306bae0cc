#!/bin/sh
# SPDX-License-Identifier: MIT
# The package as packagers and adopters take it apart: each install component
# installs exactly its files, and together they install everything; the
# manual pages resolve through man(1) after a staged install; a program built
# against the development files runs on the runtime files alone; the build
# tree is a package a consumer can use; and a parent project can link the
# library into one of its own and install that with install(EXPORT).
#
#   install_test.sh CMAKE SOURCE_DIR WORK_DIR CC CXX
set -eu
cmake=$1 src=$2 work=$3 cc=$4 cxx=$5
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }

build=$work/build
quiet "$cmake" -S "$src" -B "$build" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
  -DQV_STRUTILS_BUILD_EXAMPLES=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_LIBDIR=lib \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
quiet "$cmake" --build "$build"

files() { (cd "$1" && find . ! -type d | sed 's|^\./||' | sort); }
licence=share/doc/qv_strutils/LICENSE
runtime="lib/libqv_strutils.so.1
lib/libqv_strutils.so.1.0.0
$licence"
development="include/qv_strutils.h
lib/cmake/qv_strutils/qv_strutilsConfig.cmake
lib/cmake/qv_strutils/qv_strutilsConfigVersion.cmake
lib/cmake/qv_strutils/qv_strutilsTargets-release.cmake
lib/cmake/qv_strutils/qv_strutilsTargets.cmake
lib/libqv_strutils.so
lib/pkgconfig/qv_strutils.pc
$licence
share/man/man3/qv_strutils.3
share/man/man3/velkns_qv_find_non_white.3
share/man/man3/velkns_qv_find_white.3"
qv_words="bin/qv_words
$licence
share/man/man1/qv_words.1"
for component in runtime development qv_words; do
  quiet "$cmake" --install "$build" --component "$component" --prefix "$work/$component"
  eval want=\$$component
  got=$(files "$work/$component")
  [ "$got" = "$(echo "$want" | sort)" ] || fail "component $component installs
$got"
  echo "ok: component $component:" $got
done
quiet "$cmake" --install "$build" --prefix "$work/all"
[ "$(files "$work/all")" = "$(printf '%s\n%s\n%s\n' "$runtime" "$development" "$qv_words" | sort -u)" ] ||
  fail "a full install is not the three components: $(files "$work/all")"
cmp -s "$src/LICENSE" "$work/all/$licence" || fail "the installed LICENSE differs"
for name in velkns_qv_find_non_white velkns_qv_find_white; do
  [ -L "$work/all/share/man/man3/$name.3" ] || fail "$name.3 is not a link"
done

for page in qv_strutils velkns_qv_find_non_white velkns_qv_find_white qv_words; do
  found=$(man -M "$work/all/share/man" -w "$page") || fail "man -w $page finds nothing"
  case $found in
    "$work/all/share/man/"*) echo "ok: man -w $page: $found" ;;
    *) fail "man -w $page gives $found" ;;
  esac
done

consumer() { # NAME CMAKE_ARGS...: configure and build tests/adoption/consumer
  name=$1
  shift
  quiet "$cmake" -S "$src/tests/adoption/consumer" -B "$work/$name" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@"
  quiet "$cmake" --build "$work/$name"
}
# Built against both components, run with the runtime one alone.
quiet "$cmake" --install "$build" --component runtime --prefix "$work/devel"
quiet "$cmake" --install "$build" --component development --prefix "$work/devel"
consumer devel-consumer -DCMAKE_PREFIX_PATH="$work/devel" -DCMAKE_SKIP_RPATH=ON
LD_LIBRARY_PATH=$work/runtime/lib "$work/devel-consumer/consumer_c" " one  two	three " 3
LD_LIBRARY_PATH=$work/runtime/lib "$work/devel-consumer/consumer_cxx" "  hello world" "  Hello World"

# The build tree as a package.
consumer tree-consumer -Dqv_strutils_DIR="$build"
"$work/tree-consumer/consumer_c" " one  two	three " 3

# A parent project's library that links qv_strutils, installed with its
# export, then used from the install.
quiet "$cmake" -S "$src/tests/adoption/parent" -B "$work/parent" -DQV_STRUTILS_SOURCE_DIR="$src" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_INSTALL_PREFIX="$work/parent-prefix"
quiet "$cmake" --build "$work/parent"
quiet "$cmake" --install "$work/parent"
quiet "$cmake" -S "$src/tests/adoption/parent" -B "$work/parent-user" -DQV_PARENT_INSTALLED=ON \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$work/parent-prefix"
quiet "$cmake" --build "$work/parent-user"
"$work/parent-user/qv_parent_main"

# Without the examples there is no qv_words: its component, asked for alone,
# fails, says so and installs nothing; a full install says it leaves it out.
lean=$work/lean
quiet "$cmake" -S "$src" -B "$lean" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx"
quiet "$cmake" --build "$lean"
if "$cmake" --install "$lean" --component qv_words --prefix "$work/lean-words" > "$work/log" 2>&1; then
  fail "the qv_words component of a build without it installs: $(files "$work/lean-words")"
fi
said() { tr -s '\n ' '  ' < "$work/log" | grep -q "$1"; } # as one line: cmake wraps errors
said 'qv_words was not built (configure with -DQV_STRUTILS_BUILD_EXAMPLES=ON to build it): nothing to install' ||
  fail "the qv_words component of a build without it: $(cat "$work/log")"
[ ! -e "$work/lean-words" ] || [ -z "$(files "$work/lean-words")" ] ||
  fail "the qv_words component of a build without it installs: $(files "$work/lean-words")"
quiet "$cmake" --install "$lean" --prefix "$work/lean-all"
said 'qv_words was not built (configure with -DQV_STRUTILS_BUILD_EXAMPLES=ON to build it): not installed' || fail "a full install without qv_words: $(cat "$work/log")"
[ ! -e "$work/lean-all/bin" ] || fail "a full install without qv_words installs bin/: $(files "$work/lean-all")"
echo "ok: without the examples, the qv_words component fails and a full install says qv_words is left out"

echo "install checks passed"
