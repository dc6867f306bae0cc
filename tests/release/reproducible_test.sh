#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The files a release ships are the same bytes from whatever directory they
# are built in: two copies of the sources, under differently named
# directories, one with its build directories inside it and one beside it,
# are each built as a shared library and as a static one with qv_words, in
# the build type TYPE (each build type is a test of its own); the shared
# library, the static library and qv_words must be the same from both
# copies.  Only those targets are built.
#
#   reproducible_test.sh CMAKE SOURCE_DIR WORK_DIR TYPE CMAKE_ARGS...
set -eu
cmake=$1 src=$2 work=$3 type=$4
shift 4
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../helpers.sh"
# The copies are no git checkout: both carry the same identification string.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES

one=$work/one/qv_strutils
two=$work/the-second-place/src
for tree in "$one" "$two"; do
  mkdir -p "$tree/tools"
  cp -R "$src/CMakeLists.txt" "$src/LICENSE" "$src/cmake" "$src/packaging" "$src/man" "$src/src" "$src/examples" "$tree/"
  cp -R "$src/tools/qv_words" "$tree/tools/"
  rm -f "$tree/cmake/qv_ident_fields.txt"
done

# Builds $kind in $type from $tree in $dir, with the arguments it is given
# for cmake.
build() {
  case $kind in
    shared) options="-DBUILD_SHARED_LIBS=ON" targets=qv_strutils ;;
    static) options="-DBUILD_SHARED_LIBS=OFF -DQV_STRUTILS_BUILD_EXAMPLES=ON" targets="qv_strutils qv_words" ;;
  esac
  # $options and $targets are lists of words.
  quiet "$cmake" -S "$tree" -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE="$type" $options "$@"
  quiet "$cmake" --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --target $targets
}
built() { find "$1" -type f -name "$2"; } # BUILD_DIR NAME

# The names below are find's patterns, not the shell's.
set -f
differ=0
for kind in shared static; do
  tree=$one dir=$one/build-$kind
  build "$@"
  tree=$two dir=$work/the-second-place/b/$kind
  build "$@"
  case $kind in
    shared) names='libqv_strutils.so.*.*' ;;
    static) names='libqv_strutils.a qv_words' ;;
  esac
  for name in $names; do
    first=$(built "$one/build-$kind" "$name") second=$(built "$dir" "$name")
    [ -n "$first" ] || fail "$type, $kind: $name was not built in $one"
    [ -n "$second" ] || fail "$type, $kind: $name was not built in $dir"
    if cmp -s "$first" "$second"; then
      echo "ok: $type, $kind: $(basename "$first")"
    else
      echo "FAIL: $type, $kind: $(basename "$first") differs between the two directories"
      differ=1
    fi
  done
done
[ "$differ" -eq 0 ] || fail "the same sources built in two directories give different files"

[ "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$one/build-static/CMakeCache.txt")" = "$type" ] ||
  fail "the builds are not of the type $type"

# The check's own: without the mapping, the two directories' Debug archives
# differ, for they hold each build's paths.
[ "$type" = Debug ] || { echo "reproducible checks passed"; exit 0; }
kind=static
tree=$one dir=$one/build-$kind
build "$@" -DQV_STRUTILS_MAP_PATHS=OFF
tree=$two dir=$work/the-second-place/b/$kind
build "$@" -DQV_STRUTILS_MAP_PATHS=OFF
! cmp -s "$(built "$one/build-$kind" libqv_strutils.a)" "$(built "$dir" libqv_strutils.a)" ||
  fail "built with QV_STRUTILS_MAP_PATHS=OFF, the two Debug archives are the same: the directories test nothing"
echo "ok: without the mapping, the Debug archives differ"
echo "reproducible checks passed"
