#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The RPM packages, built from the tarball of HEAD as a packager would: the
# packaging file in packaging/rpm and rpmbuild -ba in a scratch top directory
# under /tmp, where git sees no checkout and the path holds no blank.  rpmlint
# then gives no finding that packaging/rpm_rpmlint.txt does not explain, and
# the list explains no finding that rpmlint does not give (the matcher fails
# on each: a finding made up for it, one taken from its log); each package holds exactly its files; the packaged shared library,
# static library and qv_words are stripped and carry the identification
# string of the package build's object (one without it is refused).  The
# package build's %check runs the library's checks on both its builds, and
# fails on a wrong copy of the library (package_steps.sh).  Every program it
# starts has a time limit.
#
#   rpm_test.sh CMAKE BUILD_DIR WORK_DIR READELF VERSION
set -eu
. "$(dirname "$0")/package_steps.sh"

# rpmbuild's steps that strip ELF files find them with file(1), and the one
# that clears the execute bits of shared libraries with elfutils'
# eu-elfclassify; without them those steps do nothing, and say nothing.
command -v file >/dev/null || fail "no file(1): rpmbuild would strip nothing (install the file package)"
command -v eu-elfclassify >/dev/null || fail "no eu-elfclassify: rpmbuild's ELF steps need elfutils (install it)"

# A snapshot's version sorts after the release it follows (1.0.0^5.gabc1234)
# or, before the first release, before it (1.0.0~untagged.gabc1234).
version=$(echo "${name#qv_strutils-}" | sed 's/-untagged-/~untagged./; s/-\([0-9]*\)-g/^\1.g/')
# rpm's macros do not quote the paths they expand (%prep unpacks
# %{_sourcedir}/<tarball> unquoted), so the top directory, and with it the
# build, lies where the path holds no blank, whatever the work directory's
# path holds; so do the packaging file and the macros rpmbuild reads.
top=$(mktemp -d /tmp/qv_strutils_rpm.XXXXXX)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/SOURCES" "$top/packaging"
cp "$tarball" "$top/SOURCES/"
cp "$packaging/rpm/qv_strutils.spec" "$packaging/rpm/distribution.macros" "$top/packaging/"
GIT_CEILING_DIRECTORIES=$top
export GIT_CEILING_DIRECTORIES

# With a distribution's -debuginfo packages (packaging/rpm/distribution.macros);
# Debian's rpm has no database of the build dependencies (--nodeps); the build
# tree is kept for its object (--noclean).
package_build() { # STAGE...
  limit 900 rpmbuild "$@" --nodeps --noclean --load "$top/packaging/distribution.macros" --define "_topdir $top" \
    --define "_smp_ncpus_max ${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --define "tarball $name" \
    --define "upstream_version $version" "$top/packaging/qv_strutils.spec"
}
start=$(date +%s)
package_build -ba > "$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "rpmbuild failed"; }
set -- "$top"/RPMS/*/*.rpm "$top"/SRPMS/*.rpm
echo "ok: built $(for rpm in "$@"; do basename "$rpm"; done | tr '\n' ' ')in $(($(date +%s) - start)) s"
package_tests_passed "$work/build.log" || fail "the package build did not run its checks"
echo "ok: the package build's checks passed in each build: $package_tests"
built_version=$(limit 60 rpm -qp --qf '%{VERSION}' "$1") built_release=$(limit 60 rpm -qp --qf '%{RELEASE}' "$1")

# The findings packaging/rpm_rpmlint.txt explains, each paragraph's comment lines the
# reason for the findings under them, with the packaging file's macros expanded.
explained() { # LIST
  awk '/^$/ { reason = 0; next }
       /^#/ { reason = 1; next }
       !reason { print "FAIL: rpm_rpmlint.txt gives no reason for: " $0 > "/dev/stderr"; bad = 1; next }
       { print }
       END { exit bad }' "$1" > "$work/explained.in" || return 1
  limit 60 rpm --define "version $built_version" --define "release $built_release" --eval "$(cat "$work/explained.in")" \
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
limit 300 rpmlint "$@" > "$work/rpmlint.log" 2> "$work/rpmlint.err" || status=$?
case $status in 0|64) ;; *) cat "$work/rpmlint.log" "$work/rpmlint.err"; fail "rpmlint failed (exit $status)" ;; esac
grep -Eq "^ *$# packages and 0 specfiles checked" "$work/rpmlint.log" ||
  { cat "$work/rpmlint.log" "$work/rpmlint.err"; fail "rpmlint did not check every package"; }
explained "$packaging/rpm_rpmlint.txt" || fail "rpm_rpmlint.txt has findings without a reason"
matched "$work/rpmlint.log" || fail "rpmlint findings that rpm_rpmlint.txt does not explain"
# Every explanation is of a finding that rpmlint gives: one it no longer
# gives is left for ever unless it fails.
used() { # FINDINGS
  unused=0
  while IFS= read -r finding; do
    grep -Fqx -- "$finding" "$1" || { echo "FAIL: rpmlint no longer gives $finding"; unused=1; }
  done < "$work/explained"
  [ "$unused" -eq 0 ]
}
used "$work/findings" || fail "rpm_rpmlint.txt explains findings that rpmlint does not give"
# The matcher's own check: a finding the list does not give fails it, so does
# a finding listed with no reason, and so does an explanation of a finding
# that the log lacks, named alone.
cp "$work/rpmlint.log" "$work/unlisted.log"
echo "qv_strutils.src: E: a-finding-no-list-explains" >> "$work/unlisted.log"
if matched "$work/unlisted.log" > "$work/log"; then cat "$work/log"; fail "the matcher passed an unlisted finding"; fi
printf '# a reason\n\nqv_strutils.src: W: reasonless\n' > "$work/reasonless.txt"
if explained "$work/reasonless.txt" 2> "$work/log"; then fail "the matcher took a finding with no reason"; fi
gone=$(head -n 1 "$work/explained")
grep -Fvx -- "$gone" "$work/findings" > "$work/fewer" || true
if used "$work/fewer" > "$work/log" || [ "$(cat "$work/log")" != "FAIL: rpmlint no longer gives $gone" ]; then
  cat "$work/log"; fail "the matcher did not name exactly the one explanation the log no longer uses: $gone"
fi
echo "ok: the matcher fails on an unlisted finding, on a finding with no reason and on an explanation unused"

# Each package holds exactly its files: the licence in each that names it,
# the manual pages in -devel and qv_words, and qv_words' build-id link, which
# rpmbuild makes for an executable.
libdir=$(limit 60 rpm --eval '%{_libdir}') licenses=$(limit 60 rpm --eval '%{_defaultlicensedir}')
so_version=${name#qv_strutils-} so_version=${so_version%%-*}
v=$built_version
mkdir -p "$work/words"
limit 60 rpm2cpio "$(ls "$top"/RPMS/*/qv_words-*.rpm)" | (cd "$work/words" && limit 60 cpio -idm --quiet ./usr/bin/qv_words)
build_id=$(limit 60 "$readelf" -n "$work/words/usr/bin/qv_words" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
[ -n "$build_id" ] || fail "the packaged qv_words has no build ID"
expected_files() { # PACKAGE
  case $1 in
    qv_strutils) cat <<FILES ;;
$libdir/libqv_strutils.so.1
$libdir/libqv_strutils.so.$so_version
$licenses/qv_strutils-$v
$licenses/qv_strutils-$v/LICENSE
FILES
    qv_strutils-devel) cat <<FILES ;;
/usr/include/qv_strutils.h
$libdir/cmake/qv_strutils
$libdir/cmake/qv_strutils/qv_strutils-shared-targets-noconfig.cmake
$libdir/cmake/qv_strutils/qv_strutils-shared-targets.cmake
$libdir/cmake/qv_strutils/qv_strutilsConfig.cmake
$libdir/cmake/qv_strutils/qv_strutilsConfigVersion.cmake
$libdir/libqv_strutils.so
$libdir/pkgconfig/qv_strutils.pc
/usr/share/man/man3/qv_strutils.3
/usr/share/man/man3/velkns_qv_find_non_white.3
/usr/share/man/man3/velkns_qv_find_white.3
FILES
    qv_strutils-static) cat <<FILES ;;
$libdir/cmake/qv_strutils/qv_strutils-static-targets-noconfig.cmake
$libdir/cmake/qv_strutils/qv_strutils-static-targets.cmake
$libdir/libqv_strutils.a
FILES
    qv_words) cat <<FILES ;;
/usr/bin/qv_words
/usr/lib/.build-id
/usr/lib/.build-id/$(echo "$build_id" | cut -c1-2)
/usr/lib/.build-id/$(echo "$build_id" | cut -c1-2)/$(echo "$build_id" | cut -c3-)
$licenses/qv_words-$v
$licenses/qv_words-$v/LICENSE
/usr/share/man/man1/qv_words.1
FILES
    qv_strutils.src) cat <<FILES ;;
$name.tar.gz
qv_strutils.spec
FILES
    *) echo "no list of files for the package $1" ;;
  esac
}
for rpm in "$@"; do
  package=$(limit 60 rpm -qp --qf '%{NAME}' "$rpm")
  case $rpm in */SRPMS/*) package=$package.src ;; esac
  limit 60 rpm -qlp "$rpm" > "$work/files" 2>&1
  expected_files "$package" | diff - "$work/files" > "$work/diff" ||
    { cat "$work/diff"; fail "$package does not hold exactly its files (< expected, > packaged)"; }
  echo "ok: $package: its $(wc -l < "$work/files") entries"
  echo "$package" >> "$work/packages"
done
[ "$(LC_ALL=C sort "$work/packages" | tr '\n' ' ')" = "qv_strutils qv_strutils-devel qv_strutils-static qv_strutils.src qv_words " ] ||
  fail "the packages are not qv_strutils, -devel, -static, its source package and qv_words: $(cat "$work/packages")"

# The identification string, in the packages' files as in the object; the
# shared library and qv_words without their symbol tables, the archive
# without debugging information.
mkdir -p "$work/root"
for rpm in "$top"/RPMS/*/*.rpm; do
  limit 60 rpm2cpio "$rpm" | (cd "$work/root" && limit 60 cpio -idm --quiet)
done
build_ident "$top/BUILD/$name/build-static"
for entry in 'libqv_strutils.so.*:.symtab' 'libqv_strutils.a:.debug_info' 'qv_words:.symtab'; do
  file=$(find "$work/root" -type f -name "${entry%:*}") section=${entry#*:}
  [ -n "$file" ] || fail "no package holds ${entry%:*}"
  [ "$(ident "$file")" = "$want" ] || fail "${file#"$work/root"} carries '$(ident "$file")', not '$want'"
  ! limit 60 "$readelf" -S -W "$file" | grep -Fq " $section " || fail "${file#"$work/root"} is not stripped: it has $section"
  echo "ok: ${file#"$work/root"}: no $section, $want"
done

# The package build fails when its checks do: the build tree, with a wrong
# copy of the library's source, built again (rpmbuild -bc --short-circuit:
# %build alone), then installed and checked (-bi --short-circuit: %install
# and %check) fails exactly the checks that find the fault.
wrong_source "$top/BUILD/$name/src/qv_strutils.cpp"
package_build -bc --short-circuit > "$work/wrong.log" 2>&1 ||
  { tail -n 40 "$work/wrong.log"; fail "the package build of a wrong copy of the library did not build"; }
if package_build -bi --short-circuit >> "$work/wrong.log" 2>&1; then
  fail "the package build passed with a wrong copy of the library"
fi
[ "$(failed_tests "$work/wrong.log")" = "$wrong_fails" ] ||
  { tail -n 40 "$work/wrong.log"; fail "the package build with a wrong copy of the library did not fail exactly $wrong_fails"; }
echo "ok: the package build with a wrong copy of the library fails: $wrong_fails"
echo "rpm checks passed"
