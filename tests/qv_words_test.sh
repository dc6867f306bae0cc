#!/bin/sh
# qv_words against awk, which splits fields on runs of spaces and tabs just as
# qv_words splits words, plus the cases awk cannot judge: zero bytes inside a
# line, unreadable files, write errors and usage.
#
#   qv_words_test.sh WORK_DIR [EMULATOR...] QV_WORDS
set -u
work=$1
shift
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
# The program under test, behind the emulator that runs it in a cross build.
qv=$work/qv_words
{
  echo '#!/bin/sh'
  printf 'exec'
  printf " '%s'" "$@"
  echo ' "$@"'
} > "$qv"
chmod +x "$qv"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
awk_words() { LC_ALL=C awk '{for (i = 1; i <= NF; i++) print $i}' "$@"; }

# Same words as awk, from a file and from standard input.
same_as_awk() {
  awk_words "$1" > want
  "$qv" "$1" > got || fail "$1: exit status $?"
  cmp -s want got || fail "$1: words differ from awk"
  "$qv" < "$1" > got || fail "$1 on stdin: exit status $?"
  cmp -s want got || fail "$1 on stdin: words differ from awk"
}

printf 'one two\tthree\n\n   \t \n  lead and trail  \t\n\t\tindented\tcode();\n' > blanks.txt
printf 'dos line\r\nsecond\tdos \r\n\r\nno final line feed' > crlf.txt
printf 'vt\vff\fnbsp\240high\351\377 x\n' > odd_bytes.txt
# A line much longer than any read buffer, and a very long word.
awk 'BEGIN { for (i = 0; i < 30000; i++) printf "w%d \t", i; print "";
             for (i = 0; i < 200000; i++) printf "x"; print "" }' > long.txt
: > empty.txt
for f in blanks.txt crlf.txt odd_bytes.txt long.txt empty.txt; do
  same_as_awk "$f"
done
# Text nobody here wrote, where the machine has it.
for f in /usr/share/common-licenses/GPL-3 /usr/include/stdio.h; do
  [ -r "$f" ] && same_as_awk "$f"
done

# Several files, with - for standard input among them.
awk_words blanks.txt crlf.txt blanks.txt > want
"$qv" blanks.txt - blanks.txt < crlf.txt > got || fail "files and -: exit status $?"
cmp -s want got || fail "files and -: words differ"

# A zero byte inside a line separates words; nothing after it is lost.
printf 'ab\000cd  \000\000 ef\000\ngh\000' > zero.txt
printf 'ab\ncd\nef\ngh\n' > want
"$qv" zero.txt > got || fail "zero bytes: exit status $?"
cmp -s want got || fail "zero bytes: got $(od -c got)"

# An unreadable file is reported by name and the rest are still read.
mkdir a_directory
"$qv" blanks.txt missing.txt a_directory crlf.txt > got 2> err
status=$?
[ "$status" -eq 1 ] || fail "unreadable files: exit status $status, not 1"
awk_words blanks.txt crlf.txt > want
cmp -s want got || fail "unreadable files: the readable ones were not all printed"
grep -q '^qv_words: missing.txt: No such file or directory$' err || fail "no message for missing.txt: $(cat err)"
grep -q '^qv_words: a_directory: Is a directory$' err || fail "no message for a_directory: $(cat err)"

# A failed write is reported and fails.
if [ -w /dev/full ]; then
  "$qv" long.txt > /dev/full 2> err
  status=$?
  [ "$status" -eq 1 ] || fail "write to /dev/full: exit status $status, not 1"
  grep -q '^qv_words: write error: No space left on device$' err || fail "write to /dev/full: $(cat err)"
fi

"$qv" --help > got || fail "--help: exit status $?"
grep -q '^usage: qv_words' got || fail "--help prints no usage line"
"$qv" --bogus > got 2> err
[ $? -eq 2 ] || fail "unknown option: exit status not 2"
grep -q '^qv_words: unknown option --bogus$' err || fail "unknown option: $(cat err)"

[ "$failed" -eq 0 ] && echo "qv_words checks passed"
exit "$failed"
