#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The Debian packages, built from the tarball of HEAD as a packager would: the
# tarball unpacked where git sees no checkout, packaging/debian added to it,
# and dpkg-buildpackage -us -uc (debhelper, with the cmake build system),
# which builds the source package too, with the tarball as its upstream one.
# lintian then finds no tag, in the source or the binary packages, that
# packaging/debian_lintian.txt does not explain, and the list explains no tag
# that lintian does not give (lintian_tags.sh matches them exactly);
# debian/copyright holds the text of LICENSE; each package holds exactly its
# files; the packaged shared library, static library and qv_words carry the
# identification string of the build's object (one without it is refused);
# the packaged qv_words runs unpacked anywhere.  The package build runs the
# library's checks on both its builds, and fails on a wrong copy of the
# library (package_steps.sh).  Every program it starts has a time limit.
#
#   debian_test.sh CMAKE BUILD_DIR WORK_DIR READELF VERSION
set -eu
. "$(dirname "$0")/package_steps.sh"

GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES
(cd "$work" && tar xzf "$tarball")
tree=$work/$name
cp -R "$packaging/debian" "$tree/debian"
# The copyright file's licence paragraph holds the text of LICENSE, and one
# with a word of it changed is refused.
sed -n '/^Permission/,$p' "$tree/LICENSE" | sed 's/^$/./; s/^/ /' > "$work/licence"
holds_licence() { # COPYRIGHT
  awk 'text { print } prev == "" && $0 == "License: Expat" { text = 1 } { prev = $0 }' "$1" > "$work/copyright"
  diff "$work/licence" "$work/copyright"
}
holds_licence "$tree/debian/copyright" > "$work/diff" ||
  { cat "$work/diff"; fail "debian/copyright's Expat paragraph is not the text of LICENSE (< LICENSE, > copyright)"; }
sed 's/NONINFRINGEMENT/NON-INFRINGEMENT/' "$tree/debian/copyright" > "$work/copyright.changed"
if holds_licence "$work/copyright.changed" > "$work/diff"; then fail "a copyright file with a changed licence text was taken"; fi
echo "ok: debian/copyright holds the text of LICENSE; a changed one is refused"

# The source package (3.0 (quilt)) needs the tarball as its upstream one.
upstream=$(limit 60 dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
cp "$tarball" "$work/qv-strutils_${upstream%-*}.orig.tar.gz"

start=$(date +%s)
DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
export DEB_BUILD_OPTIONS
(cd "$tree" && limit 900 dpkg-buildpackage -us -uc) \
  > "$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed"; }
echo "ok: built $(cd "$work" && echo *.dsc *.deb) in $(($(date +%s) - start)) s"
package_tests_passed "$work/build.log" || fail "the package build did not run its checks"
echo "ok: the package build's checks passed in each build: $package_tests"

# Every tag, at every level lintian has, is one that the list explains.
limit 300 lintian --fail-on none -I -E --pedantic --tag-display-limit 0 "$work"/*.changes \
  > "$work/lintian.log" 2> "$work/lintian.err" || { cat "$work/lintian.err"; fail "lintian failed"; }
sh "$here/lintian_tags.sh" "$packaging/debian_lintian.txt" "$work/lintian.log" ||
  fail "lintian tags that debian_lintian.txt does not explain"

# Each package holds exactly its files and links (its directories aside):
# the copyright file and changelog in each, the manual pages in
# libqv-strutils-dev and qv-words.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
so_version=${name#qv_strutils-} so_version=${so_version%%-*}
lib=/usr/lib/$multiarch
expected_files() { # PACKAGE
  case $1 in
    libqv-strutils1) cat <<FILES ;;
$lib/libqv_strutils.so.$so_version
/usr/share/doc/libqv-strutils1/changelog.Debian.gz
/usr/share/doc/libqv-strutils1/copyright
$lib/libqv_strutils.so.1 -> libqv_strutils.so.$so_version
FILES
    libqv-strutils-dev) cat <<FILES ;;
/usr/include/qv_strutils.h
$lib/cmake/qv_strutils/qv_strutils-shared-targets-none.cmake
$lib/cmake/qv_strutils/qv_strutils-shared-targets.cmake
$lib/cmake/qv_strutils/qv_strutils-static-targets-none.cmake
$lib/cmake/qv_strutils/qv_strutils-static-targets.cmake
$lib/cmake/qv_strutils/qv_strutilsConfig.cmake
$lib/cmake/qv_strutils/qv_strutilsConfigVersion.cmake
$lib/libqv_strutils.a
$lib/pkgconfig/qv_strutils.pc
/usr/share/doc/libqv-strutils-dev/changelog.Debian.gz
/usr/share/doc/libqv-strutils-dev/copyright
/usr/share/man/man3/qv_strutils.3.gz
$lib/libqv_strutils.so -> libqv_strutils.so.1
/usr/share/man/man3/velkns_qv_find_non_white.3.gz -> qv_strutils.3.gz
/usr/share/man/man3/velkns_qv_find_white.3.gz -> qv_strutils.3.gz
FILES
    qv-words) cat <<FILES ;;
/usr/bin/qv_words
/usr/share/doc/qv-words/changelog.Debian.gz
/usr/share/doc/qv-words/copyright
/usr/share/man/man1/qv_words.1.gz
FILES
    *) echo "no list of files for the package $1" ;;
  esac
}
for deb in "$work"/*.deb; do
  package=$(limit 60 dpkg-deb -f "$deb" Package)
  limit 60 dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ *[.]/, ""); print }' > "$work/files"
  expected_files "$package" | diff - "$work/files" > "$work/diff" ||
    { cat "$work/diff"; fail "$package does not hold exactly its files (< expected, > packaged)"; }
  echo "ok: $package: its $(wc -l < "$work/files") files and links"
done
[ "$(for deb in "$work"/*.deb; do limit 60 dpkg-deb -f "$deb" Package; done | LC_ALL=C sort | tr '\n' ' ')" = \
  "libqv-strutils-dev libqv-strutils1 qv-words " ] || fail "the packages are not libqv-strutils-dev, libqv-strutils1, qv-words"

# The identification string, in the packages' files as in the object.
for deb in "$work"/*.deb; do
  limit 60 dpkg-deb -x "$deb" "$work/root"
done
build_ident "$tree/build-static"
for packaged in libqv_strutils.so.1.0.0 libqv_strutils.a qv_words; do
  file=$(find "$work/root" -name "$packaged")
  [ -n "$file" ] || fail "no package holds $packaged"
  [ "$(ident "$file")" = "$want" ] || fail "${file#"$work/root"} carries '$(ident "$file")', not '$want'"
  echo "ok: ${file#"$work/root"}: $want"
done
# The packaged qv_words runs where it was unpacked, off the loader's path,
# and is stopped if it runs on: so is a program that sleeps past its limit.
words=$(printf ' one\ttwo \n' | (unset LD_LIBRARY_PATH; limit 10 "$work/root/usr/bin/qv_words")) ||
  fail "the packaged qv_words does not run"
[ "$words" = "$(printf 'one\ntwo')" ] || fail "the packaged qv_words printed $words"
status=0
limit 1 sleep 30 2> "$work/log" || status=$?
[ "$status" -eq 124 ] && [ "$(cat "$work/log")" = "FAIL: sleep did not finish in 1 s" ] ||
  fail "a program past its time limit was not stopped as such (exit $status: $(cat "$work/log"))"
echo "ok: the packaged qv_words runs; a program past its time limit is stopped"

# The package build fails when its checks do: the same tree, with a wrong
# copy of the library's source, built again (the build directories kept,
# debhelper's record of the finished steps removed) fails exactly the checks
# that find the fault.
wrong_source "$tree/src/qv_strutils.cpp"
rm -f "$tree/debian/debhelper-build-stamp" "$tree"/debian/*.debhelper.log
if (cd "$tree" && limit 900 dpkg-buildpackage -us -uc -b -nc) > "$work/wrong.log" 2>&1; then
  fail "the package build passed with a wrong copy of the library"
fi
[ "$(failed_tests "$work/wrong.log")" = "$wrong_fails" ] ||
  { tail -n 40 "$work/wrong.log"; fail "the package build with a wrong copy of the library did not fail exactly $wrong_fails"; }
echo "ok: the package build with a wrong copy of the library fails: $wrong_fails"
echo "debian checks passed"
