#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# qv_words on the fixtures (fixtures/NAME.in, whose words are NAME.out) and
# against awk, which splits fields on runs of spaces and tabs just as qv_words
# splits words, plus the cases awk cannot judge: words cut by the read buffer,
# words that must come out before the end of input, unreadable files, read
# errors, a file that is the output itself, more files than descriptors,
# write errors, a closed pipe, a memory limit and usage.
#
#   qv_words_test.sh WORK_DIR [EMULATOR...] QV_WORDS
#
# With SHIM_CC set to a C compiler for this machine (Linux), read errors are
# made by read_fails.c, built with it and loaded with LD_PRELOAD; a build
# where that cannot work says why in QV_WORDS_NO_SHIM instead.  With CI=true,
# a part that cannot run is a failure that names what it lacks.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$1
shift
# Every file written here is bounded, so that a walk that never ends fails at
# once instead of filling the disk: 65536 blocks, 32 MiB in POSIX's 512-byte
# blocks, twice the largest file the checks write.  A write past the limit
# fails (EFBIG) instead of killing the writer, and the check reports it.
trap '' XFSZ
# shellcheck disable=SC3045
ulimit -f 65536 || exit 1
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
# The program under test, behind the emulator that runs it in a cross build.
qv=$work/qv_words
[ "$#" -eq 1 ] && [ "$(uname -s)" = Linux ] && native_linux=true || native_linux=false
{
  echo '#!/bin/sh'
  printf 'exec'
  printf " '%s'" "$@"
  echo ' "$@"'
} > "$qv"
chmod +x "$qv"
failed=0
# A message shows at most 500 bytes of what it quotes.
. "$(dirname "$0")/../../tests/helpers.sh"
# A part that cannot run here: a failure in CI, a note elsewhere.
cannot_run() {
  if [ "${CI:-}" = true ]; then flag "$* (CI=true: every part must run)"; else echo "SKIP: $*"; fi
}
awk_words() { LC_ALL=C awk '{for (i = 1; i <= NF; i++) print $i}' "$@"; }

# Same words as awk, from a file and from standard input.
same_as_awk() {
  awk_words "$1" > want
  "$qv" "$1" > got || flag "$1: exit status $?"
  cmp -s want got || flag "$1: words differ from awk"
  "$qv" < "$1" > got || flag "$1 on stdin: exit status $?"
  cmp -s want got || flag "$1 on stdin: words differ from awk"
}

# Each fixture, from a file and from standard input.  The directory is the
# list: every file in it is the input or the words of a fixture that ran, so
# that none can drop out of the loop while its files stay.
fixtures=$here/fixtures
ran=
for in_file in "$fixtures"/*.in; do
  name=$(basename "$in_file" .in)
  [ -f "$in_file" ] || { flag "no fixtures in $fixtures"; break; }
  [ -f "$fixtures/$name.out" ] || { flag "fixtures/$name.in has no $name.out"; continue; }
  "$qv" "$in_file" > got || flag "fixture $name: exit status $?"
  cmp -s "$fixtures/$name.out" got || flag "fixture $name: got $(od -c got | head -n 4)"
  "$qv" < "$in_file" > got || flag "fixture $name on stdin: exit status $?"
  cmp -s "$fixtures/$name.out" got || flag "fixture $name on stdin: got $(od -c got | head -n 4)"
  ran="$ran $name "
done
for f in "$fixtures"/*; do
  name=$(basename "$f")
  case $ran in
    *" ${name%.*} "*) ;;
    *) flag "fixtures/$name is not the input or the words of a fixture that ran" ;;
  esac
done
cp "$fixtures/blanks.in" blanks.txt && cp "$fixtures/crlf.in" crlf.txt && : > empty.txt || exit 1

# A line much longer than any read buffer, and a very long word.
awk 'BEGIN { for (i = 0; i < 30000; i++) printf "w%d \t", i; print "";
             for (i = 0; i < 200000; i++) printf "x"; print "" }' > long.txt
same_as_awk long.txt
# Text nobody here wrote, where the machine has it.
for f in /usr/share/common-licenses/GPL-3 /usr/include/stdio.h; do
  [ -r "$f" ] && same_as_awk "$f"
done

# Words as long as the read buffer (a power of two up to 256 KiB) and one byte
# either side, each ended by a blank, a tab, a line feed and a zero byte (@
# here, a blank for awk), and one that ends the input: pieces of a word cut by
# a read must join up, from a file and through a pipe.
awk 'BEGIN { w = "y"; while (length(w) < 262145) w = w w; split(" |\t|\n|@", seps, "|");
             for (k = 16; k <= 18; k++) for (d = -1; d <= 1; d++) for (s = 1; s <= 4; s++)
               printf "%s%s", substr(w, 1, 2 ^ k + d), seps[s];
             printf "%s", substr(w, 1, 2 ^ 17) }' > cut_at.txt
tr '@' ' ' < cut_at.txt > want_in
tr '@' '\000' < cut_at.txt > cut.txt
awk_words want_in > want
"$qv" cut.txt > got || flag "cut words: exit status $?"
cmp -s want got || flag "cut words: words differ from awk"
# shellcheck disable=SC2002 # a pipe, not a file, on purpose
cat cut.txt | "$qv" > got || flag "cut words through a pipe: exit status $?"
cmp -s want got || flag "cut words through a pipe: words differ from awk"

# Several files, with - for standard input among them; - is standard input
# as the first argument too, not an option.
awk_words blanks.txt crlf.txt blanks.txt > want
"$qv" blanks.txt - blanks.txt < crlf.txt > got || flag "files and -: exit status $?"
cmp -s want got || flag "files and -: words differ"
awk_words crlf.txt > want
"$qv" - < crlf.txt > got 2> err || flag "qv_words -: exit status $?: $(cat err)"
cmp -s want got || flag "qv_words -: not the words of standard input"

# An unreadable file is reported by its name, quoted so that every name reads
# back (a quote, a backslash or a control byte, DEL too, in octal; the bytes
# either side of the control range, and one above 0x7f, as they are), and the
# rest are still read.
mkdir a_directory
odd_name=$(printf "it's\\\\\t\001\037 ~\177\351odd")
"$qv" blanks.txt missing.txt a_directory '' "$odd_name" crlf.txt > got 2> err
status=$?
[ "$status" -eq 1 ] || flag "unreadable files: exit status $status, not 1"
awk_words blanks.txt crlf.txt > want
cmp -s want got || flag "unreadable files: the readable ones were not all printed"
printf 'qv_words: %s\n' "'missing.txt': No such file or directory" "'a_directory': Is a directory" \
  "'': No such file or directory" "$(printf "'it\\\\047s\\\\134\\\\011\\\\001\\\\037 ~\\\\177\351odd'"): No such file or directory" > want
cmp -s want err || flag "unreadable files: the messages are $(cat err)"
# With stdout and stderr in one file, a message comes after the words before
# it, the last word of a file with no final line feed among them.
"$qv" crlf.txt missing.txt crlf.txt > got 2>&1
{ awk_words crlf.txt; echo "qv_words: 'missing.txt': No such file or directory"; awk_words crlf.txt; } > want
cmp -s want got || flag "stdout and stderr in one file: the message is out of order: $(cat got)"

# A read error in mid-file: what was read comes out as words like any others,
# the word the error cut on a line of its own, then the message, and the next
# file starts on a new line; the status is 1.  The error comes with the
# second read of a file: here the first ends inside a short word in a named
# file, and fills the read buffer (128 KiB) with part of a long word on
# standard input.
if [ -z "${SHIM_CC:-}" ]; then
  if [ -n "${QV_WORDS_NO_SHIM:-}" ] && [ "$native_linux" = true ]; then
    flag "read errors: the build says '$QV_WORDS_NO_SHIM', but qv_words runs on Linux with no emulator"
  elif [ -n "${QV_WORDS_NO_SHIM:-}" ]; then
    echo "read errors: not made in this build: $QV_WORDS_NO_SHIM"
  else
    cannot_run "read errors: no C compiler for this machine given as SHIM_CC"
  fi
elif ! "$SHIM_CC" -shared -fPIC -o read_fails.so "$here/read_fails.c" -ldl > shim.log 2>&1; then
  cannot_run "read errors: SHIM_CC=$SHIM_CC cannot build read_fails.c: $(cat shim.log)"
else
  printf 'alpha beta gam' > read_fails_short.txt
  awk 'BEGIN { while (n++ < 200000) printf "x" }' > read_fails_long.txt
  {
    printf 'alpha\nbeta\ngam\n'
    echo "qv_words: 'read_fails_short.txt': Input/output error"
    head -c 131072 read_fails_long.txt && echo
    echo "qv_words: standard input: Input/output error"
    awk_words crlf.txt
  } > want
  # The loader splits LD_PRELOAD at blanks, so the shim is loaded from a
  # directory whose path has none, whatever the build directory's has.
  shim_dir=$(mktemp -d /tmp/qv_words_shim.XXXXXX) || exit 1
  cp read_fails.so "$shim_dir/"
  LD_PRELOAD=$shim_dir/read_fails.so "$qv" read_fails_short.txt - crlf.txt < read_fails_long.txt > got 2>&1
  status=$?
  rm -rf "$shim_dir"
  unreached=
  for f in read_fails_short.txt read_fails_long.txt; do
    [ -e "$f.failed" ] || unreached="$unreached $f"
  done
  if [ -n "$unreached" ]; then
    cannot_run "read errors: the LD_PRELOAD shim does not reach qv_words here: no failed read of$unreached"
  else
    [ "$status" -eq 1 ] || flag "read errors: exit status $status, not 1"
    cmp -s want got || flag "read errors: got $(head -c 300 got)"
  fi
fi

# A file that is the standard output itself is refused, with nothing
# written, whether named or on standard input, as cat does: its words would
# be appended to it for ever.  The other files are still read.
cp blanks.txt self.txt
"$qv" self.txt crlf.txt - < self.txt >> self.txt 2> err
status=$?
[ "$status" -eq 1 ] || flag "input file is output file: exit status $status, not 1"
{ cat blanks.txt; awk_words crlf.txt; } > want
cmp -s want self.txt || flag "input file is output file: it became $(head -c 300 self.txt)"
printf 'qv_words: %s: input file is output file\n' "'self.txt'" "standard input" > want
cmp -s want err || flag "input file is output file: $(cat err)"

# Each file is closed once done with: 64 files, twice as many as the
# descriptors the program may have open, are all read, and all refused as the
# output itself.
mkdir many
i=0
while [ "$i" -lt 64 ]; do
  printf 'many%d words\n' "$i" > "many/$i.txt"
  i=$((i + 1))
done
awk_words many/*.txt > want
# shellcheck disable=SC3045
(ulimit -n 32 && exec "$qv" many/*.txt) > got 2> err
status=$?
[ "$status" -eq 0 ] || flag "64 files under ulimit -n 32: exit status $status: $(head -n 3 err)"
cmp -s want got || flag "64 files under ulimit -n 32: the words differ"
set --
i=0
while [ "$i" -lt 64 ]; do
  set -- "$@" self.txt
  i=$((i + 1))
done
cp blanks.txt self.txt
# shellcheck disable=SC3045
(ulimit -n 32 && exec "$qv" "$@") >> self.txt 2> err
status=$?
[ "$status" -eq 1 ] || flag "64 refused files under ulimit -n 32: exit status $status, not 1"
cmp -s blanks.txt self.txt || flag "64 refused files under ulimit -n 32: the output became $(head -c 300 self.txt)"
for f in "$@"; do echo "qv_words: 'self.txt': input file is output file"; done > want
cmp -s want err || flag "64 refused files under ulimit -n 32: $(sort err | uniq -c | head -n 3)"

# The words of a line come out as soon as the line has arrived, while the
# writer still holds the pipe open; the end of input ends a last line.
if command -v mkfifo >/dev/null && command -v timeout >/dev/null; then
  mkfifo to_qv from_qv
  "$qv" < to_qv > from_qv &
  qv_pid=$!
  exec 3> to_qv 4< from_qv
  printf 'first\tline\n' >&3
  timeout 60 head -n 2 <&4 > got
  printf 'first\nline\n' > want
  cmp -s want got || flag "the words of a line did not come out before the end of input: $(cat got)"
  printf ' last' >&3
  exec 3>&-
  timeout 60 cat <&4 > got
  exec 4<&-
  wait "$qv_pid" || flag "streaming: exit status $?"
  [ "$(cat got)" = last ] || flag "streaming: the last line gave '$(cat got)'"
fi

# A reader that stops early is no error to report, and no success either:
# qv_words ends by SIGPIPE, also where the caller ignores that signal, and
# where it is blocked, so that the write fails with EPIPE instead, it exits
# with status 1 (perl blocks it, where there is perl).
for sigpipe in default ignored blocked; do
  set --
  if [ "$sigpipe" = blocked ]; then
    command -v perl > /dev/null || { echo "SKIP: closed pipe with SIGPIPE blocked: no perl"; continue; }
    set -- perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGPIPE)) or die; exec @ARGV or die'
  fi
  (
    [ "$sigpipe" = ignored ] && trap '' PIPE
    { "$@" "$qv" long.txt 2> err; echo $? > status; } | head -n 1 > /dev/null
  )
  status=$(cat status)
  if [ "$sigpipe" = blocked ]; then
    [ "$status" -eq 1 ] || flag "closed pipe, SIGPIPE $sigpipe: exit status $status, not 1"
  elif [ "$status" -le 128 ] || [ "$(kill -l "$status")" != PIPE ]; then
    flag "closed pipe, SIGPIPE $sigpipe: exit status $status, not death by SIGPIPE"
  fi
  [ -s err ] && flag "closed pipe, SIGPIPE $sigpipe: $(cat err)"
done

# Any other failed write is reported and fails, --help's too.
check_write_error() { # WHAT REASON: after a command whose stderr went to err
  status=$?
  [ "$status" -eq 1 ] || flag "$1: exit status $status, not 1"
  grep -q "^qv_words: write error: $2\$" err || flag "$1: $(cat err)"
}
if [ -w /dev/full ]; then
  "$qv" long.txt > /dev/full 2> err
  check_write_error "write to /dev/full" "No space left on device"
  for option in -h --help --version; do
    "$qv" "$option" > /dev/full 2> err
    check_write_error "$option to /dev/full" "No space left on device"
  done
fi
"$qv" blanks.txt 2> err >&-
check_write_error "closed stdout" "Bad file descriptor"
"$qv" empty.txt 2> err >&-
check_write_error "closed stdout, no words" "Bad file descriptor"

# Memory does not grow with the length of a line or word: one 16 MiB word
# passes under a 16 MiB address-space limit (where the program can start at
# all: not under valgrind or a sanitizer, nor in a shell without ulimit -v).
# shellcheck disable=SC3045
if (ulimit -v 16384 && "$qv" --help) > /dev/null 2>&1; then
  head -c 16777216 /dev/zero | tr '\000' z > huge.txt
  # shellcheck disable=SC3045
  (ulimit -v 16384 && exec "$qv" huge.txt) > got 2> err
  status=$?
  [ "$status" -eq 0 ] || flag "16 MiB word under ulimit -v: exit status $status: $(cat err)"
  [ "$(wc -c < got)" -eq 16777217 ] || flag "16 MiB word under ulimit -v: $(wc -c < got) bytes out"
  rm -f huge.txt got
fi

# The help gives the usage, says that only the first argument can be an
# option, and lists the exit statuses, exactly those of qv_words(1).
"$qv" --help > help.txt || flag "--help: exit status $?"
grep -q '^usage: qv_words' help.txt || flag "--help prints no usage line"
grep -q '^Only the first argument is read as an option' help.txt ||
  flag "--help does not say that only the first argument is read as an option"
help_statuses=$(sed -n '/^Exit status:$/,$s/^  \([0-9][0-9]*\)  .*/\1/p' help.txt | sort | tr '\n' ' ')
page_statuses=$(sed -n '/^\.Sh EXIT STATUS/,/^\.Sh /s/^\.It \([0-9][0-9]*\)$/\1/p' "$here/qv_words.1" | sort | tr '\n' ' ')
[ -n "$page_statuses" ] && [ "$help_statuses" = "$page_statuses" ] ||
  flag "--help lists the exit statuses '$help_statuses', qv_words(1) '$page_statuses'"
# Usage: each case is a command line, its status, its output and its messages.
# Only the first argument is read as an option; an unknown one is refused
# with the help on stderr.
usage_case() { # STATUS WANT_STDOUT WANT_STDERR ARGUMENT...
  want_status=$1 want_out=$2 want_err=$3
  shift 3
  "$qv" "$@" < /dev/null > got 2> err
  status=$?
  [ "$status" -eq "$want_status" ] || flag "qv_words $*: exit status $status, not $want_status"
  cmp -s "$want_out" got || flag "qv_words $*: the output is $(head -c 300 got)"
  cmp -s "$want_err" err || flag "qv_words $*: the messages are $(head -c 300 err)"
}
: > nothing
not_a_file() { printf "qv_words: '%s': No such file or directory\n" "$1" > "$2"; }
{ echo "qv_words: unknown option '--bogus'"; cat help.txt; } > bogus_err
{ echo "qv_words: unknown option '-x'"; cat help.txt; } > x_err
awk_words blanks.txt > blanks_words
not_a_file -h h_err
not_a_file --help help_err
not_a_file --version version_err
not_a_file -- dashes_err
usage_case 0 help.txt nothing -h
usage_case 2 nothing bogus_err --bogus
usage_case 2 nothing x_err -x
usage_case 1 nothing help_err -- --help
usage_case 1 blanks_words h_err blanks.txt -h
usage_case 1 blanks_words help_err blanks.txt --help
usage_case 1 blanks_words version_err blanks.txt --version
usage_case 1 blanks_words dashes_err blanks.txt --

[ "$failed" -eq 0 ] && echo "qv_words checks passed"
exit "$failed"
