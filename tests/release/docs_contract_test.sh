#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The contract as the README and qv_strutils(3) state it, held to the
# contract test's table (contract_cases.h, read by contract_blanks.c): the
# bytes that the first sentence about blanks calls blanks are exactly the
# table's blanks, and every byte that the rest of its paragraph names is one
# the table shows to be no blank.  The README's example block is
# examples/walk.c, less its comment lines at the top, and the block after it
# is what qv_walk prints.  Then each fault, made in a small copy of the
# README or of the page, must be reported exactly, and alone.
#
#   docs_contract_test.sh SOURCE_DIR QV_WALK CONTRACT_BLANKS WORK_DIR
set -u
src=$1 walk=$2 blanks=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
"$blanks" > "$work/table" || { cat "$work/table"; echo "FAIL: the table shows a byte as a blank and as none"; exit 1; }
"$walk" > "$work/walk.out" || { echo "FAIL: qv_walk failed"; exit 1; }
grep ' blank$' "$work/table" | cut -d ' ' -f 1 > "$work/table.blank"
grep ' other$' "$work/table" | cut -d ' ' -f 1 > "$work/table.other"

# One paragraph of text a line: the README's less its code blocks and
# markup, a list item a paragraph of its own; the page's less its macro names.
readme_text() {
  awk '/^```/ { code = !code; print ""; next }
       code { next }
       /^ *$/ || /^ *[-*] / || /^#/ { print "" }
       { gsub(/[*`]/, ""); sub(/^ *[-*] /, ""); printf "%s ", $0 }
       END { print "" }' "$1"
}
man_text() {
  awk '/^\.\\"/ { next }
       /^\.(Pp|Sh|Ss|Bd|Ed|Bl|El|It|Dl)( |$)/ { print ""; next }
       /^\./ { sub(/^\.[A-Za-z]+ */, ""); gsub(/"/, "") }
       { printf "%s ", $0 }
       END { print "" }' "$1"
}
# "blank 0xHH" for each byte that the first clause about blanks names, and
# "other 0xHH" for each byte that the rest of its paragraph names; a clause
# ends at . : ; or a word of negation.  Bytes are named by name or as 0xHH.
named_bytes() {
  awk '
    function named(clause,    w, n, i, out) {
      n = split(clause, w, /[^a-z0-9]+/)
      out = ""
      for (i = 1; i <= n; i++) {
        if (w[i] == "horizontal" && w[i + 1] ~ /^tabs?$/) { out = out " 0x09"; i++ }
        else if (w[i] == "vertical" && w[i + 1] ~ /^tabs?$/) { out = out " 0x0b"; i++ }
        else if (w[i] == "line" && w[i + 1] ~ /^feeds?$/) { out = out " 0x0a"; i++ }
        else if (w[i] == "form" && w[i + 1] ~ /^feeds?$/) { out = out " 0x0c"; i++ }
        else if (w[i] == "carriage" && w[i + 1] ~ /^returns?$/) { out = out " 0x0d"; i++ }
        else if (w[i] ~ /^newlines?$/) out = out " 0x0a"
        else if (w[i] ~ /^tabs?$/) out = out " 0x09"
        else if (w[i] ~ /^spaces?$/) out = out " 0x20"
        else if (w[i] ~ /^0x[0-9a-f][0-9a-f]$/ && w[i] != "0x00") out = out " " w[i]
      }
      return out
    }
    done { next }
    {
      text = tolower($0)
      gsub(/[.:;] |[.:;]$|[ (,](not|never|nothing|no|other|others|every) /, "\001&", text)
      n = split(text, clause, "\001")
      for (c = 1; c <= n; c++) {
        bytes = named(clause[c])
        if (!done && bytes != "" && clause[c] ~ /(^|[^-a-z])blanks?([^-a-z]|$)/) {
          done = 1
          m = split(bytes, b, " "); for (i = 1; i <= m; i++) print "blank", b[i]
        } else if (done) {
          m = split(bytes, b, " "); for (i = 1; i <= m; i++) print "other", b[i]
        }
      }
    }' | sort -u
}
check_blanks() { # NAME TEXT
  named_bytes < "$2" > "$work/named"
  if ! grep -q '^blank ' "$work/named"; then
    echo "FAIL: $1: no sentence says which bytes are blanks"
    return
  fi
  sed -n 's/^blank //p' "$work/named" > "$work/named.blank"
  sed -n 's/^other //p' "$work/named" > "$work/named.other"
  for byte in $(comm -13 "$work/table.blank" "$work/named.blank"); do
    echo "FAIL: $1: calls $byte a blank, which the contract test's table does not"
  done
  for byte in $(comm -23 "$work/table.blank" "$work/named.blank"); do
    echo "FAIL: $1: does not call $byte a blank, which the contract test's table does"
  done
  for byte in $(LC_ALL=C sort "$work/table.other" | comm -13 - "$work/named.other"); do
    echo "FAIL: $1: says $byte is no blank, which the contract test's table does not"
  done
}
# The README's first code block after a line that names examples/walk.c, and
# the block after that.
check_example() { # README
  awk -v work="$work" '
    /^```/ { if (code) { code = 0; if (block) block++ } else { code = 1; if (seen && block < 2) block++ } next }
    code && block == 1 { print > (work "/example.c") }
    code && block == 2 { print > (work "/example.out") }
    !code && /examples\/walk[.]c/ { seen = 1 }' "$1"
  awk 'top && /^\/\*.*\*\/$/ { next } { top = 0; print }' top=1 "$src/examples/walk.c" > "$work/walk.c"
  if [ ! -f "$work/example.c" ]; then
    echo "FAIL: README.md: no code block after a link to examples/walk.c"
    return
  fi
  cmp -s "$work/example.c" "$work/walk.c" || echo "FAIL: README.md: its example block is not examples/walk.c"
  cmp -s "$work/example.out" "$work/walk.out" || echo "FAIL: README.md: the block after its example is not what qv_walk prints"
}
check() { # README MAN
  rm -f "$work/example.c" "$work/example.out"
  readme_text "$1" > "$work/readme.txt"
  man_text "$2" > "$work/man.txt"
  check_blanks README.md "$work/readme.txt"
  check_blanks qv_strutils.3 "$work/man.txt"
  check_example "$1"
}

LC_ALL=C
export LC_ALL
failed=0
check "$src/README.md" "$src/man/qv_strutils.3" > "$work/faults"
if [ -s "$work/faults" ]; then
  cat "$work/faults"
  failed=1
else
  readme_text "$src/README.md" | named_bytes | tr '\n' ' ' | sed 's/^/ok: README.md: /; s/ $/\n/'
  man_text "$src/man/qv_strutils.3" | named_bytes | tr '\n' ' ' | sed 's/^/ok: qv_strutils.3: /; s/ $/\n/'
  echo "ok: README.md's example block is examples/walk.c, and what qv_walk prints follows it"
fi

# The check's own, on small copies of the two in the same form, so that they
# hold whatever else the README and the page say: the copies pass, and each
# fault made in one of them is reported exactly, and alone.
{
  echo '- A **blank** is a space (0x20) or a horizontal tab (0x09), nothing else:'
  echo '  line feed, vertical tab, form feed and 0xA0 are ordinary bytes.'
  echo
  echo '[`examples/walk.c`](examples/walk.c):'
  echo
  echo '```c'
  cat "$work/walk.c"
  echo '```'
  echo
  echo 'prints'
  echo
  echo '```'
  cat "$work/walk.out"
  echo '```'
} > "$work/good.md"
cat > "$work/good.3" <<'PAGE'
.Sh DESCRIPTION
A text string is a run of bytes ended by a zero byte.
A blank is exactly a space (0x20) or a horizontal tab (0x09).
Every other byte from 0x01 to 0xff is not a blank: line feed,
vertical tab and 0xa0 included.
.Pp
PAGE
check "$work/good.md" "$work/good.3" > "$work/got"
[ ! -s "$work/got" ] || { cat "$work/got"; echo "FAIL: the check's own copies are refused"; failed=1; }
fault() { # md|3 SED FAULT...
  cp "$work/good.md" "$work/bad.md" && cp "$work/good.3" "$work/bad.3" || exit 1
  sed "$2" "$work/good.$1" > "$work/bad.$1"
  edit=$2
  shift 2
  if cmp -s "$work/good.md" "$work/bad.md" && cmp -s "$work/good.3" "$work/bad.3"; then
    echo "FAIL: the change '$edit' changes nothing"
    failed=1
    return
  fi
  check "$work/bad.md" "$work/bad.3" > "$work/got"
  printf 'FAIL: %s\n' "$@" > "$work/want"
  if diff "$work/want" "$work/got" > "$work/diff"; then
    echo "ok: refused: $*"
  else
    echo "FAIL: with '$edit', the faults are not exactly: $*"
    cat "$work/diff"
    failed=1
  fi
}
fault md 's/a space (0x20) or/a space (0x20), a line feed or/' \
  "README.md: calls 0x0a a blank, which the contract test's table does not"
fault md 's/a space (0x20) or/a space (0x20), a vertical tab or/' \
  "README.md: calls 0x0b a blank, which the contract test's table does not"
fault md 's/ or a horizontal tab (0x09), nothing else:/, nothing else: a horizontal tab,/' \
  "README.md: does not call 0x09 a blank, which the contract test's table does" \
  "README.md: says 0x09 is no blank, which the contract test's table does not"
fault md 's/form feed and 0xA0 are/form feed, 0xA0 and 0x20 are/' \
  "README.md: says 0x20 is no blank, which the contract test's table does not"
fault md 's/A \*\*blank\*\* is/A byte is/' \
  "README.md: no sentence says which bytes are blanks"
fault md 's/"  alpha\\tbeta  gamma"/"  alpha\\tbeta gamma"/' \
  "README.md: its example block is not examples/walk.c"
fault md 's/^\[beta\]$/[beta ]/' \
  "README.md: the block after its example is not what qv_walk prints"
fault md 's|examples/walk[.]c|examples/other.c|g' \
  "README.md: no code block after a link to examples/walk.c"
fault 3 's/a space (0x20) or/a space (0x20), a line feed or/' \
  "qv_strutils.3: calls 0x0a a blank, which the contract test's table does not"
fault 3 's/a space (0x20) or/a space (0x20), a vertical tab (0x0b) or/' \
  "qv_strutils.3: calls 0x0b a blank, which the contract test's table does not"
fault 3 's/or a horizontal tab (0x09)\./or a horizontal tab (0x09) or a 0x85./' \
  "qv_strutils.3: calls 0x85 a blank, which the contract test's table does not"
fault 3 's/^vertical tab and 0xa0 included/vertical tab, 0xa0 and 0x09 included/' \
  "qv_strutils.3: says 0x09 is no blank, which the contract test's table does not"
fault 3 's/^A blank is exactly/A byte is exactly/' \
  "qv_strutils.3: no sentence says which bytes are blanks"
[ "$failed" -eq 0 ] && echo "the README and qv_strutils(3) state the contract test's blanks and example"
exit "$failed"
