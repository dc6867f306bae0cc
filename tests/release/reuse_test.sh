#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The tree follows the REUSE rules: every file says its licence and its
# copyright, in its header or in .reuse/dep5, and LICENSES/ holds the text of
# each licence named.  reuse lint judges a copy of the tree's files, then the
# same copy with one file that says neither, which it must refuse, naming
# that file.  In a git checkout of its own the tree's files are those git
# tracks (a build directory inside the tree is no part of it); elsewhere, as
# in an unpacked release tarball, they are every file under SOURCE_DIR less
# BUILD_DIR, where that lies inside it.
#
#   reuse_test.sh REUSE SOURCE_DIR BUILD_DIR WORK_DIR
set -u
reuse=$1 src=$2 build=$3 work=$4
rm -rf "$work" && mkdir -p "$work/tree" || exit 1
top=$(cd "$src" && pwd -P) || exit 1
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  what="the files git tracks in $src"
  git -C "$src" ls-files -z --cached --others --exclude-standard > "$work/files" || exit 1
else
  what="every file under $src, less $build"
  inside=$(cd "$build" && pwd -P) || exit 1
  case $inside in "$top"/*) inside=./${inside#"$top"/} ;; *) inside=- ;; esac
  (cd "$src" && find . -path "$inside" -prune -o -type f -print0) > "$work/files" || exit 1
fi
(cd "$src" && xargs -0 cp --parents -t "$work/tree") < "$work/files" || exit 1
echo "reuse_test: $what, $(tr -cd '\0' < "$work/files" | wc -c) files"
# reuse leaves out what git ignores, and the work directory may lie in an
# ignored build directory of the checkout: the copy is a repository of its
# own, with nothing ignored but what its own .gitignore says.
git -C "$work/tree" init -q || exit 1
status=0
if ! (cd "$work/tree" && "$reuse" lint) >"$work/lint.log" 2>&1; then
  cat "$work/lint.log"
  echo "FAIL: the tree does not follow the REUSE rules"
  status=1
fi
printf 'int unlicensed;\n' >"$work/tree/unlicensed.c"
if (cd "$work/tree" && "$reuse" lint) >"$work/negative.log" 2>&1; then
  echo "FAIL: reuse lint accepted a file with no licence and no copyright"
  status=1
elif ! grep -q '^\* \(.*/\)\{0,1\}unlicensed\.c$' "$work/negative.log"; then
  cat "$work/negative.log"
  echo "FAIL: reuse lint refused the tree but did not name unlicensed.c"
  status=1
fi
[ "$status" -eq 0 ] && echo "reuse_test: the tree follows the REUSE rules; a file with neither is refused"
exit "$status"
