#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The release tarball: its name says which commit it holds (tried in a clone:
# untagged, tagged, after the tag, tagged with another version); the dist
# target makes the same bytes twice, with a checksum file that matches and an
# SPDX document that describes it (sbom_check.cmake, which fails a document
# with another checksum); the
# tarball holds the licence, NEWS and the manual pages; unpacked where git
# sees no checkout, it builds and passes its tests, and its object carries
# the identification string of the checkout's object (Exp where the
# checkout's file is Mod: the tarball holds HEAD); committed into another
# project's repository, its generator gives that string still, and with a
# wrong revision in its fields the comparison must refuse it.
#
#   dist_check.sh CMAKE CTEST BUILD_DIR SOURCE_DIR VERSION WORK_DIR READELF OBJECT CMAKE_ARGS...
set -eu
cmake=$1 ctest=$2 build=$3 src=$4 version=$5 work=$6 readelf=$7 object=$8
shift 8
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }
# The tarball that the dist run logged in $work/log.
made() { sed -n 's/^-- \(.*[.]tar[.]gz\)$/\1/p' "$work/log"; }

# The name, in a clone of HEAD whose tags are ours to set.
clone=$work/clone
quiet git clone "$src" "$clone"
git -C "$clone" for-each-ref --format='delete %(refname)' refs/tags | git -C "$clone" update-ref --stdin
in_clone() {
  git -C "$clone" -c user.name=dist -c user.email=dist@example.invalid -c commit.gpgSign=false \
    -c tag.gpgSign=false "$@"
}
dist_in_clone() { # EXPECTED: the tarball's name, or "error:" and a pattern of the message
  rm -rf "$work/named"
  if "$cmake" -DSOURCE_DIR="$clone" -DOUTPUT_DIR="$work/named" -DPACKAGE=qv_strutils -DVERSION="$version" \
       -P "$src/cmake/qv_dist.cmake" > "$work/log" 2>&1; then
    case $1 in error:*) cat "$work/log"; fail "dist made a tarball where it must refuse" ;; esac
    [ "$(made)" = "$work/named/$1.tar.gz" ] || { cat "$work/log"; fail "the tarball is not $1.tar.gz"; }
    [ "$(tar tzf "$work/named/$1.tar.gz" | head -n 1)" = "$1/" ] || fail "$1.tar.gz does not unpack to $1/"
    grep -q "  $1[.]tar[.]gz\$" "$work/named/$1.tar.gz.sha256" || fail "the checksum file does not name $1.tar.gz"
  else
    case $1 in error:*) ;; *) cat "$work/log"; fail "dist failed" ;; esac
    tr '\n' ' ' < "$work/log" | tr -s ' ' | grep -q -- "${1#error:}" || { cat "$work/log"; fail "dist's message"; }
  fi
  echo "ok: $(in_clone describe --tags --always): $1"
}
dist_in_clone "qv_strutils-$version-untagged-g$(in_clone rev-parse --short=7 HEAD)"
in_clone tag -a -m "qv_strutils $version" "v$version"
dist_in_clone "qv_strutils-$version"
in_clone commit -q --allow-empty -m "after the release"
dist_in_clone "qv_strutils-$version-1-g$(in_clone rev-parse --short=7 HEAD)"
in_clone tag v0.0.1
dist_in_clone "error:HEAD is tagged v0.0.1, but its version is $version"

# The checkout's tarball.
quiet "$cmake" --build "$build" --target dist
tarball=$(made)
name=$(basename "$tarball" .tar.gz)
[ -f "$tarball" ] || { cat "$work/log"; fail "the dist target names no tarball it made"; }
mv "$tarball" "$work/first.tar.gz"
mv "$tarball.sha256" "$work/first.sha256"
mv "$build/$name.spdx.json" "$work/first.spdx.json"
quiet "$cmake" --build "$build" --target dist
cmp "$work/first.tar.gz" "$tarball" || fail "two runs of dist differ"
cmp "$work/first.sha256" "$tarball.sha256" || fail "two runs of dist give different checksum files"
cmp "$work/first.spdx.json" "$build/$name.spdx.json" || fail "two runs of dist give different SPDX documents"
sum=$("$cmake" -E sha256sum "$tarball")
[ "$sum" = "$(sed "s|  |  $build/|" "$tarball.sha256")" ] || fail "the checksum file does not match: $sum"
echo "ok: the same bytes twice, SHA-256 ${sum%% *}"

# The SPDX document: JSON (python3's parser too, where there is one), its
# fields, the tarball's checksum and the commit's time, in UTC.
sbom=$build/$name.spdx.json
if command -v python3 >/dev/null; then
  python3 -m json.tool "$sbom" > /dev/null || fail "$sbom is not JSON"
fi
created=$(TZ=UTC0 git -C "$src" show -s --format=%cd --date=format-local:%Y-%m-%dT%H:%M:%SZ HEAD)
check_sbom() { "$cmake" -DSBOM="$1" -DTARBALL="$tarball" -DCREATED="$created" -P "$src/tests/release/sbom_check.cmake"; }
check_sbom "$sbom" || fail "the SPDX document"
sed 's/"checksumValue": "[0-9a-f]/&0/' "$sbom" > "$work/other.spdx.json"
if check_sbom "$work/other.spdx.json" > "$work/log" 2>&1; then fail "sbom_check.cmake passed another checksum"; fi
echo "ok: sbom_check.cmake fails a document with another checksum"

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
# Less the tests that build the project yet again, as every test preset but
# default's leaves them out.
"$ctest" --test-dir "$work/build" -j "${CTEST_PARALLEL_LEVEL:-2}" -LE full-build --output-on-failure \
  > "$work/ctest.log" 2>&1 ||
  { cat "$work/ctest.log"; fail "the tests fail in the tarball's build"; }
tail -n 3 "$work/ctest.log"

ident() { "$readelf" -p .comment "$1" | grep -o '\$Id: .* \$'; }
checkout=$(ident "$object")
echo "checkout: $checkout"
same_ident() { # WHAT STRING: is STRING the checkout's?
  echo "$1: $2"
  [ "$2" = "$(echo "$checkout" | sed 's/ Mod \$$/ Exp $/')" ]
}
same_ident "tarball" "$(ident "$(find "$work/build" -name qv_strutils.cpp.o | head -n 1)")" ||
  fail "the tarball's build carries another identification string"

# Committed into another project's repository, as a packaging repository
# imports it, the tarball's generator still gives the tarball's fields, not
# that commit's.
host=$work/host
mkdir "$host"
(cd "$host" && tar xzf "$tarball")
git -C "$host" init -q
git -C "$host" add -A
git -C "$host" -c user.name=host -c user.email=host@example.invalid -c commit.gpgSign=false commit -q -m import
generated() { CMAKE=$cmake sh "$host/$name/tests/object/expected_ident.sh" "$host/$name/src/qv_strutils.cpp"; }
same_ident "tarball in another repository" "$(generated)" ||
  fail "the tarball in another repository gives another identification string"
# The same tarball with a wrong revision in its fields: the comparison that
# holds the tarball to the checkout refuses it.
fields=$host/$name/cmake/qv_ident_fields.txt
sed 's/^\(qv_strutils[.]cpp\) [^ ]*/\1 0000000/' "$fields" > "$work/fields" && mv "$work/fields" "$fields"
if same_ident "tarball with a wrong revision" "$(generated)"; then
  fail "the comparison of identification strings accepts a wrong revision"
fi
echo "ok: the wrong revision is refused"
echo "dist checks passed"
