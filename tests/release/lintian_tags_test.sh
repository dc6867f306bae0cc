#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The lintian matcher that debian_test.sh uses (lintian_tags.sh), on fixed
# lines against the real list, debian_lintian.txt: every explained tag as
# lintian writes it is accepted, and a tag that holds an explained one or is
# part of one, or a line that is no tag, is refused.
#
#   lintian_tags_test.sh SOURCE_DIR WORK_DIR
set -u
here=$1/tests/release work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0

cat > "$work/explained.log" <<'LINES'
W: libqv-strutils1: shared-library-lacks-prerequisites [usr/lib/x86_64-linux-gnu/libqv_strutils.so.1.0.0]
I: libqv-strutils1: binary-has-unneeded-section .comment [usr/lib/x86_64-linux-gnu/libqv_strutils.so.1.0.0]
I: qv-words: binary-has-unneeded-section .comment [usr/bin/qv_words]
I: libqv-strutils-dev: static-library-has-unneeded-sections (qv_strutils.cpp.o) .comment [usr/lib/x86_64-linux-gnu/libqv_strutils.a]
W: qv-words: initial-upload-closes-no-bugs [usr/share/doc/qv-words/changelog.Debian.gz:1]
LINES
if sh "$here/lintian_tags.sh" "$here/debian_lintian.txt" "$work/explained.log" > "$work/out" &&
   ! grep -qv '^explained: ' "$work/out"; then
  echo "ok: the explained tags are accepted"
else
  cat "$work/out"
  echo "FAIL: explained tags are refused"
  failed=1
fi

# Each of these lines fails the run, even with explained lines after it.
while IFS= read -r line; do
  { echo "$line"; cat "$work/explained.log"; } > "$work/one.log"
  if sh "$here/lintian_tags.sh" "$here/debian_lintian.txt" "$work/one.log" > "$work/out"; then
    echo "FAIL: accepted: $line"
    failed=1
  elif ! grep -Fqx "FAIL: lintian: $line" "$work/out"; then
    cat "$work/out"
    echo "FAIL: refused without naming: $line"
    failed=1
  else
    echo "ok: refused: $line"
  fi
done <<'LINES'
I: libqv-strutils-dev: static-library-has-unneeded-sections (qv_strutils.cpp.o) .comment .note.GNU-stack [usr/lib/x86_64-linux-gnu/libqv_strutils.a]
W: libqv-strutils1: binary-has-unneeded-section [usr/lib/x86_64-linux-gnu/libqv_strutils.so.1.0.0]
E: libqv-strutils1: no-shared-library-lacks-prerequisites
lintian: a line that names no tag
LINES
exit "$failed"
