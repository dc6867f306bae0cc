#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The RPM packages, built from the dist tarball as a packager would: the
# packaging file in rpm/ and rpmbuild -ba in a scratch top directory, where git
# sees no checkout.  rpmlint then gives no finding that rpm_rpmlint.txt does
# not explain (and the matcher fails on one it does not: a finding made up
# for it); the packaged shared library, static library and qv_words are
# stripped and carry the identification string of the package build's
# object.
#
#   rpm_test.sh CMAKE BUILD_DIR WORK_DIR READELF
set -eu
cmake=$1 build=$2 work=$3 readelf=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }

# rpmbuild's steps that strip ELF files find them with file(1), and the one
# that clears the execute bits of shared libraries with elfutils'
# eu-elfclassify; without them those steps do nothing, and say nothing.
command -v file >/dev/null || fail "no file(1): rpmbuild would strip nothing (install the file package)"
command -v eu-elfclassify >/dev/null || fail "no eu-elfclassify: rpmbuild's ELF steps need elfutils (install it)"

quiet "$cmake" --build "$build" --target dist
tarball=$(sed -n 's/^-- \(.*[.]tar[.]gz\)$/\1/p' "$work/log")
[ -f "$tarball" ] || { cat "$work/log"; fail "the dist target names no tarball it made"; }
name=$(basename "$tarball" .tar.gz)
# A snapshot's version sorts after the release it follows (1.0.0^5.gabc1234)
# or, before the first release, before it (1.0.0~untagged.gabc1234).
version=$(echo "${name#qv_strutils-}" | sed 's/-untagged-/~untagged./; s/-\([0-9]*\)-g/^\1.g/')
mkdir -p "$work/top/SOURCES"
cp "$tarball" "$work/top/SOURCES/"
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES

# With a distribution's -debuginfo packages (rpm/distribution.macros);
# Debian's rpm has no database of the build dependencies (--nodeps); the build
# tree is kept for its object (--noclean).
start=$(date +%s)
rpmbuild -ba --nodeps --noclean --load "$here/rpm/distribution.macros" --define "_topdir $work/top" \
  --define "_smp_ncpus_max ${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --define "tarball $name" \
  --define "upstream_version $version" "$here/rpm/qv_strutils.spec" \
  > "$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "rpmbuild failed"; }
set -- "$work"/top/RPMS/*/*.rpm "$work"/top/SRPMS/*.rpm
echo "ok: built $(for rpm in "$@"; do basename "$rpm"; done | tr '\n' ' ')in $(($(date +%s) - start)) s"
built_version=$(rpm -qp --qf '%{VERSION}' "$1") built_release=$(rpm -qp --qf '%{RELEASE}' "$1")

# The findings rpm_rpmlint.txt explains, each paragraph's comment lines the
# reason for the findings under them, with the packaging file's macros expanded.
explained() { # LIST
  awk '/^$/ { reason = 0; next }
       /^#/ { reason = 1; next }
       !reason { print "FAIL: rpm_rpmlint.txt gives no reason for: " $0 > "/dev/stderr"; bad = 1; next }
       { print }
       END { exit bad }' "$1" > "$work/explained.in" || return 1
  rpm --define "version $built_version" --define "release $built_release" --eval "$(cat "$work/explained.in")" \
    > "$work/explained"
}
# Every finding in the log is one that the list explains.
matched() { # LOG
  unexplained=0
  sed -n 's/^\([^ ]*[.]spec\):[0-9]*:/\1:/; /^[^ ]*: [A-Z]: /p' "$1" > "$work/findings"
  while IFS= read -r line; do
    if grep -Fqx -- "$line" "$work/explained"; then
      echo "explained: $line"
    else
      echo "FAIL: rpmlint: $line"
      unexplained=1
    fi
  done < "$work/findings"
  [ "$unexplained" -eq 0 ]
}

# rpmlint exits 64 when it reports an error, as it does here.
status=0
rpmlint "$@" > "$work/rpmlint.log" 2> "$work/rpmlint.err" || status=$?
case $status in 0|64) ;; *) cat "$work/rpmlint.log" "$work/rpmlint.err"; fail "rpmlint failed (exit $status)" ;; esac
grep -Eq "^ *$# packages and 0 specfiles checked" "$work/rpmlint.log" ||
  { cat "$work/rpmlint.log" "$work/rpmlint.err"; fail "rpmlint did not check every package"; }
explained "$here/rpm_rpmlint.txt" || fail "rpm_rpmlint.txt has findings without a reason"
matched "$work/rpmlint.log" || fail "rpmlint findings that rpm_rpmlint.txt does not explain"
while IFS= read -r finding; do
  grep -Fqx -- "$finding" "$work/findings" || echo "note: rpmlint no longer gives $finding"
done < "$work/explained"
# The matcher's own check: a finding the list does not give fails it, and so
# does a finding listed with no reason.
cp "$work/rpmlint.log" "$work/unlisted.log"
echo "qv_strutils.src: E: a-finding-no-list-explains" >> "$work/unlisted.log"
if matched "$work/unlisted.log" > "$work/log"; then cat "$work/log"; fail "the matcher passed an unlisted finding"; fi
printf '# a reason\n\nqv_strutils.src: W: reasonless\n' > "$work/reasonless.txt"
if explained "$work/reasonless.txt" 2> "$work/log"; then fail "the matcher took a finding with no reason"; fi
echo "ok: the matcher fails on an unlisted finding and on a finding with no reason"

# The identification string, in the packages' files as in the object; the
# shared library and qv_words without their symbol tables, the archive
# without debugging information.
mkdir -p "$work/root"
for rpm in "$work"/top/RPMS/*/*.rpm; do
  rpm2cpio "$rpm" | (cd "$work/root" && cpio -idm --quiet)
done
ident() { "$readelf" -p .comment "$1" 2>/dev/null | grep -o '\$Id: .* \$' | sort -u; }
want=$(ident "$(find "$work/top/BUILD/$name/build-static" -name qv_strutils.cpp.o)")
[ -n "$want" ] || fail "the package build's object carries no identification string"
for entry in 'libqv_strutils.so.*:.symtab' 'libqv_strutils.a:.debug_info' 'qv_words:.symtab'; do
  file=$(find "$work/root" -type f -name "${entry%:*}") section=${entry#*:}
  [ -n "$file" ] || fail "no package holds ${entry%:*}"
  [ "$(ident "$file")" = "$want" ] || fail "${file#"$work/root"} carries '$(ident "$file")', not '$want'"
  ! "$readelf" -S -W "$file" | grep -Fq " $section " || fail "${file#"$work/root"} is not stripped: it has $section"
  echo "ok: ${file#"$work/root"}: no $section, $want"
done
echo "rpm checks passed"
