#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The package as packagers and adopters take it apart: each install component
# installs exactly its files, and together they install everything; the
# manual pages resolve through man(1) after a staged install; a program built
# against the development files runs on the runtime files alone; the build
# tree is a package a consumer can use; a parent project can link the
# library into one of its own and install that with install(EXPORT); and a
# static and a shared build installed into one prefix, in either order, give
# the same files, the shared library by default and the static one when
# asked, through the CMake package and through pkg-config; and the installed
# qv_words runs wherever it is installed, since it links the library
# statically.
#
#   install_test.sh CMAKE SOURCE_DIR WORK_DIR CC CXX READELF
set -eu
cmake=$1 src=$2 work=$3 cc=$4 cxx=$5 readelf=$6
rm -rf "$work" && mkdir -p "$work"
. "$src/tests/adoption/adopt.sh"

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
lib/cmake/qv_strutils/qv_strutils-shared-targets-release.cmake
lib/cmake/qv_strutils/qv_strutils-shared-targets.cmake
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
run_words "$work/qv_words/bin/qv_words"
quiet "$cmake" --install "$build" --prefix "$work/all"
# Each file is installed once, the licence that each component carries too.
! grep 'Up-to-date:' "$work/log" || fail "a full install into an empty prefix installs files twice"
[ "$(files "$work/all")" = "$(printf '%s\n%s\n%s\n' "$runtime" "$development" "$qv_words" | sort -u)" ] ||
  fail "a full install is not the three components: $(files "$work/all")"
run_words "$work/all/bin/qv_words"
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

# Built against both components, run with the runtime one alone.
quiet "$cmake" --install "$build" --component runtime --prefix "$work/devel"
quiet "$cmake" --install "$build" --component development --prefix "$work/devel"
build_consumer devel-consumer -DCMAKE_PREFIX_PATH="$work/devel" -DCMAKE_SKIP_RPATH=ON
LD_LIBRARY_PATH=$work/runtime/lib run_consumer "$work/devel-consumer"

# The build tree as a package.
build_consumer tree-consumer -Dqv_strutils_DIR="$build"
run_consumer "$work/tree-consumer"

# A parent project's library that links qv_strutils, installed with its
# export, then used from the install.
build_parent parent -DQV_STRUTILS_SOURCE_DIR="$src" -DCMAKE_INSTALL_PREFIX="$work/parent-prefix"
quiet "$cmake" --install "$work/parent"
build_parent parent-user -DQV_PARENT_INSTALLED=ON -DCMAKE_PREFIX_PATH="$work/parent-prefix"
"$work/parent-user/qv_parent_main"

# Without the examples there is no qv_words: its component, asked for alone,
# fails, says so and installs nothing; a full install says it leaves it out.
lean=$work/lean
quiet "$cmake" -S "$src" -B "$lean" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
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

# Static and shared in one prefix: the static build above, now with qv_words
# too, and the shared one, each first.  Every file but the targets files is
# the same from both builds, bin/qv_words too, so the order of the installs
# does not matter.
static=$lean
quiet "$cmake" -S "$src" -B "$static" -DQV_STRUTILS_BUILD_EXAMPLES=ON
quiet "$cmake" --build "$static"
both=$work/both
quiet "$cmake" --install "$build" --prefix "$both"
quiet "$cmake" --install "$static" --prefix "$both"
quiet "$cmake" --install "$static" --prefix "$work/both-reversed"
quiet "$cmake" --install "$build" --prefix "$work/both-reversed"
diff -r --no-dereference "$both" "$work/both-reversed" > "$work/log" ||
  { cat "$work/log"; fail "installing static and shared in one order or the other gives other files"; }
run_words "$both/bin/qv_words"
run_words "$work/both-reversed/bin/qv_words"
quiet "$cmake" --install "$static" --prefix "$work/static-only"
echo "ok: static and shared in one prefix, the same in either order"

# Which library find_package gives: PREFIX|ARGUMENTS|EXPECTED, where FIRST and
# SECOND are the components of a find_package call and of a second one in
# the same directory, if any, and EXPECTED is static, shared or "error:" and
# a pattern of the message.
pick=$work/pick
mkdir -p "$pick"
cat > "$pick/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(pick LANGUAGES NONE)
foreach(call FIRST SECOND)
  if(call STREQUAL "FIRST" OR DEFINED SECOND)
    set(args CONFIG REQUIRED)
    if(${call})
      list(APPEND args COMPONENTS ${${call}})
    endif()
    find_package(qv_strutils ${args})
  endif()
endforeach()
get_target_property(type velkns::qv_strutils TYPE)
message(STATUS "picked ${type}")
CMAKE
while IFS='|' read -r prefix args want; do
  eval "set -- $args"
  if "$cmake" -S "$pick" -B "$pick/build" --fresh -DCMAKE_PREFIX_PATH="$prefix" "$@" > "$work/log" 2>&1; then
    got=$(sed -n 's/^-- picked \(.*\)_LIBRARY$/\1/p' "$work/log" | tr '[:upper:]' '[:lower:]')
  else
    got="error: $(tr '\n' ' ' < "$work/log" | tr -s ' ')"
  fi
  # A variable given beside a component loses to it, but is not unused.
  ! grep 'Manually-specified variables were not used' "$work/log" || fail "$prefix $args: a variable unused"
  case $want in
    error:*) expr "$got" : "error: .*${want#error:}" > /dev/null || fail "$prefix $args: $got" ;;
    *) [ "$got" = "$want" ] || fail "$prefix $args gives $got, not $want" ;;
  esac
  echo "ok: find_package ${args:-(no arguments)} in ${prefix#"$work"/}: $want"
done <<CASES
$both||shared
$both|-DFIRST=static|static
$both|-DFIRST=shared|shared
$both|-DQV_STRUTILS_USE_STATIC_LIBS=ON|static
$both|-DQV_STRUTILS_USE_STATIC_LIBS=OFF|shared
$both|-DFIRST=shared -DQV_STRUTILS_USE_STATIC_LIBS=ON|shared
$both|-DFIRST=static -DSECOND=static|static
$both|-DFIRST=static -DSECOND=shared|error:asked for the shared library where velkns::qv_strutils is already the static one
$both|-DFIRST='static;shared'|error:ask for the static or the shared library, not both
$both|-DFIRST=dynamic|error:has no component dynamic: its components are static and shared
$work/static-only||static
$work/static-only|-DFIRST=shared|error:the shared library is not installed in .*static-only, which has the static one
$work/devel|-DQV_STRUTILS_USE_STATIC_LIBS=ON|error:the static library is not installed in .*devel, which has the shared one
CASES

# And what a program links: readelf names the shared library it loads; a
# static link of the library leaves no trace, a fully static program has no
# dynamic section at all.
links() { # PROGRAM WANT: WANT is shared, static (the library) or none (no dynamic section)
  needed=$("$readelf" -d "$1" 2>&1 | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  case $2 in
    shared) case $needed in *libqv_strutils.so.1*) ;; *) fail "$1 does not load the shared library: $needed" ;; esac ;;
    static) case $needed in *libqv_strutils*) fail "$1 loads the shared library" ;; esac ;;
    none) [ -z "$needed" ] || fail "$1 is not static: it needs $needed" ;;
  esac
  LD_LIBRARY_PATH=$both/lib "$1" " one  two	three " 3 || fail "$1 does not run"
  echo "ok: ${1#"$work"/} links $2"
}
build_consumer both-default -DCMAKE_PREFIX_PATH="$both"
links "$work/both-default/consumer_c" shared
# The consumer project has C and C++ programs: the static library, which
# needs no C++ runtime, leaves its C program linked as C.  Linked with
# --no-as-needed, a program the C++ compiler links loads the C++ runtime,
# as the C++ program shows.
build_consumer both-static -DCMAKE_PREFIX_PATH="$both" -DQV_STRUTILS_USE_STATIC_LIBS=ON \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-as-needed
links "$work/both-static/consumer_c" static
cxx_runtime() { "$readelf" -d "$1" | grep -E '\(NEEDED\).*\[lib(std)?c\+\+' || true; }
[ -n "$(cxx_runtime "$work/both-static/consumer_cxx")" ] ||
  fail "the C++ consumer loads no C++ runtime: the check below cannot see one"
runtime_c=$(cxx_runtime "$work/both-static/consumer_c")
[ -z "$runtime_c" ] || fail "the C consumer of the static library is linked as C++: $runtime_c"
echo "ok: the C consumer of the static library is linked as C"

# A project that declares an old CMake reads the package, and its version
# file, under the policies they are written for (under 3.2's, for one,
# IN_LIST is an error), each library.
version=$(PKG_CONFIG_PATH=$both/lib/pkgconfig pkg-config --modversion qv_strutils)
while IFS='|' read -r minimum static; do
  build_consumer "old-$minimum" -DCMAKE_PREFIX_PATH="$both" -DQV_CONSUMER_CMAKE_MINIMUM="$minimum" \
    -DQV_CONSUMER_FIND_VERSION="$version" -DQV_STRUTILS_USE_STATIC_LIBS="$static"
  links "$work/old-$minimum/consumer_c" "$(if [ "$static" = ON ]; then echo static; else echo shared; fi)"
  LD_LIBRARY_PATH=$both/lib run_consumer "$work/old-$minimum"
done <<CASES
2.8.12|ON
3.0|OFF
3.2|ON
CASES
# pkg-config writes a blank in a path as '\ ', for a shell to read: eval does.
pc() { PKG_CONFIG_PATH=$both/lib/pkgconfig pkg-config "$@" qv_strutils; }
cflags=$(pc --cflags) libs=$(pc --libs) static_libs=$(pc --static --libs)
program=$src/tests/adoption/consumer/consumer.c
mkdir -p "$work/both-pc"
eval "\"\$cc\" -o \"\$work/both-pc/default\" \"\$program\" $cflags $libs"
links "$work/both-pc/default" shared
eval "\"\$cc\" -o \"\$work/both-pc/bstatic\" \"\$program\" $cflags -Wl,-Bstatic $libs -Wl,-Bdynamic"
links "$work/both-pc/bstatic" static
eval "\"\$cc\" -static -o \"\$work/both-pc/static\" \"\$program\" $cflags $static_libs"
links "$work/both-pc/static" none

echo "install checks passed"
