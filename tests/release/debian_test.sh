#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The Debian packages, built from the dist tarball as a packager would: the
# tarball unpacked where git sees no checkout, the debian/ directory beside
# this script added to it, and dpkg-buildpackage -b (debhelper, with the
# cmake build system).  lintian then finds no tag that debian_lintian.txt
# does not explain (lintian_tags.sh matches them exactly), and the packaged
# shared library, static library and qv_words carry the identification string
# of the build's object; the packaged qv_words runs unpacked anywhere.
#
#   debian_test.sh CMAKE BUILD_DIR WORK_DIR READELF
set -eu
cmake=$1 build=$2 work=$3 readelf=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }

quiet "$cmake" --build "$build" --target dist
tarball=$(sed -n 's/^-- \(.*[.]tar[.]gz\)$/\1/p' "$work/log")
[ -f "$tarball" ] || { cat "$work/log"; fail "the dist target names no tarball it made"; }
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES
(cd "$work" && tar xzf "$tarball")
tree=$work/$(basename "$tarball" .tar.gz)
cp -R "$here/debian" "$tree/debian"
# The copyright file ends with the licence's name; its text is the tarball's.
sed -n '/^Permission/,$p' "$tree/LICENSE" | sed 's/^$/./; s/^/ /' >> "$tree/debian/copyright"

start=$(date +%s)
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-2}" dpkg-buildpackage -us -uc -b) \
  > "$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed"; }
echo "ok: built $(cd "$work" && echo *.deb) in $(($(date +%s) - start)) s"

# Every tag, at every level lintian has, is one that the list explains.
lintian --fail-on none -I -E --pedantic --tag-display-limit 0 "$work"/*.changes \
  > "$work/lintian.log" 2> "$work/lintian.err" || { cat "$work/lintian.err"; fail "lintian failed"; }
sh "$here/lintian_tags.sh" "$here/debian_lintian.txt" "$work/lintian.log" ||
  fail "lintian tags that debian_lintian.txt does not explain"

# The identification string, in the packages' files as in the object.
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
done
ident() { "$readelf" -p .comment "$1" 2>/dev/null | grep -o '\$Id: .* \$' | sort -u; }
want=$(ident "$(find "$tree/build-static" -name qv_strutils.cpp.o)")
[ -n "$want" ] || fail "the package build's object carries no identification string"
for name in libqv_strutils.so.1.0.0 libqv_strutils.a qv_words; do
  file=$(find "$work/root" -name "$name")
  [ -n "$file" ] || fail "no package holds $name"
  [ "$(ident "$file")" = "$want" ] || fail "${file#"$work/root"} carries '$(ident "$file")', not '$want'"
  echo "ok: ${file#"$work/root"}: $want"
done
# The packaged qv_words runs where it was unpacked, off the loader's path.
words=$(printf ' one\ttwo \n' | (unset LD_LIBRARY_PATH; "$work/root/usr/bin/qv_words")) ||
  fail "the packaged qv_words does not run"
[ "$words" = "$(printf 'one\ntwo')" ] || fail "the packaged qv_words printed $words"
echo "ok: the packaged qv_words runs"
echo "debian checks passed"
