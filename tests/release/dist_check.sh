#!/bin/sh
# SPDX-License-Identifier: MIT
# The release tarball: the dist target makes the same bytes twice, with a
# checksum file that matches; the tarball holds the licence, NEWS and the
# manual pages; unpacked where git sees no checkout, it builds and passes its
# tests, and its object carries the identification string of the checkout's
# object (Exp where the checkout's file is Mod: the tarball holds HEAD).
#
#   dist_check.sh CMAKE CTEST BUILD_DIR NAME WORK_DIR READELF OBJECT CMAKE_ARGS...
set -eu
cmake=$1 ctest=$2 build=$3 name=$4 work=$5 readelf=$6 object=$7
shift 7
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }
tarball=$build/$name.tar.gz

quiet "$cmake" --build "$build" --target dist
mv "$tarball" "$work/first.tar.gz"
mv "$tarball.sha256" "$work/first.sha256"
quiet "$cmake" --build "$build" --target dist
cmp "$work/first.tar.gz" "$tarball" || fail "two runs of dist differ"
cmp "$work/first.sha256" "$tarball.sha256" || fail "two runs of dist give different checksum files"
sum=$("$cmake" -E sha256sum "$tarball")
[ "$sum" = "$(sed "s|  |  $build/|" "$tarball.sha256")" ] || fail "the checksum file does not match: $sum"
echo "ok: the same bytes twice, SHA-256 ${sum%% *}"

tar tzf "$tarball" > "$work/contents"
for file in LICENSE NEWS.md SECURITY.md man/qv_strutils.3 tools/qv_words/qv_words.1 cmake/qv_ident_fields.txt; do
  grep -qx "$name/$file" "$work/contents" || fail "the tarball has no $file"
done
echo "ok: LICENSE, NEWS.md, SECURITY.md, the manual pages and the ident fields are in it"

# Where no git checkout can be seen from, build and test it as a user would.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES
(cd "$work" && tar xzf "$tarball")
quiet "$cmake" -S "$work/$name" -B "$work/build" "$@"
quiet "$cmake" --build "$work/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
"$ctest" --test-dir "$work/build" -j "${CTEST_PARALLEL_LEVEL:-2}" --output-on-failure > "$work/ctest.log" 2>&1 ||
  { cat "$work/ctest.log"; fail "the tests fail in the tarball's build"; }
tail -n 3 "$work/ctest.log"

ident() { "$readelf" -p .comment "$1" | grep -o '\$Id: .* \$'; }
checkout=$(ident "$object")
released=$(ident "$(find "$work/build" -name qv_strutils.cpp.o | head -n 1)")
echo "checkout: $checkout"
echo "tarball:  $released"
[ "$released" = "$(echo "$checkout" | sed 's/ Mod \$$/ Exp $/')" ] ||
  fail "the tarball's build carries another identification string"
echo "dist checks passed"
