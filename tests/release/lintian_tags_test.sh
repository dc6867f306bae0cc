#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The lintian matcher that debian_test.sh uses (lintian_tags.sh), on fixed
# lines against the real list, packaging/debian_lintian.txt: every explained tag as
# lintian writes it is accepted, a tag that holds an explained one or is
# part of one, or a line that is no tag, is refused, and a log that lacks an
# explained tag is refused, naming that tag alone.
#
#   lintian_tags_test.sh SOURCE_DIR WORK_DIR
set -u
here=$1/tests/release list=$1/packaging/debian_lintian.txt work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0

cat > "$work/explained.log" <<'LINES'
W: libqv-strutils1: shared-library-lacks-prerequisites [usr/lib/x86_64-linux-gnu/libqv_strutils.so.1.0.0]
I: libqv-strutils1: binary-has-unneeded-section .comment [usr/lib/x86_64-linux-gnu/libqv_strutils.so.1.0.0]
I: qv-words: binary-has-unneeded-section .comment [usr/bin/qv_words]
I: libqv-strutils-dev: static-library-has-unneeded-sections (qv_strutils.cpp.o) .comment [usr/lib/x86_64-linux-gnu/libqv_strutils.a]
W: qv-words: initial-upload-closes-no-bugs [usr/share/doc/qv-words/changelog.Debian.gz:1]
I: qv-strutils source: debian-watch-file-is-missing
P: qv-strutils source: no-homepage-field
X: qv-strutils source: upstream-metadata-file-is-missing
P: qv-strutils source: package-does-not-install-examples [examples/]
LINES
if sh "$here/lintian_tags.sh" "$list" "$work/explained.log" > "$work/out" &&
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
  if sh "$here/lintian_tags.sh" "$list" "$work/one.log" > "$work/out"; then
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

# Each explained tag in turn missing from the log: only it is named.
sed -n 's/^\([^#][^:]*\): .*/\1/p' "$list" > "$work/tags"
[ -s "$work/tags" ] || { echo "FAIL: no tag read from debian_lintian.txt"; failed=1; }
while IFS= read -r tag; do
  awk -v tag="$tag" '{ t = $0; sub(/^[A-Z]: [^:]+: /, "", t); sub(/ \[[^]]*\]$/, "", t) } t != tag' \
    "$work/explained.log" > "$work/fewer.log"
  if cmp -s "$work/explained.log" "$work/fewer.log"; then
    echo "FAIL: the fixed lines do not give $tag"
    failed=1
  elif sh "$here/lintian_tags.sh" "$list" "$work/fewer.log" > "$work/out"; then
    echo "FAIL: accepted a log without $tag"
    failed=1
  elif [ "$(grep -v '^explained: ' "$work/out")" != "FAIL: lintian no longer gives $tag" ]; then
    cat "$work/out"
    echo "FAIL: a log without $tag is refused, but not for that tag alone"
    failed=1
  else
    echo "ok: refused without: $tag"
  fi
done < "$work/tags"
exit "$failed"
