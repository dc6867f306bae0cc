#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds check_object_code.awk to its exceptions for MIPS release 6 and
# Xtensa on small disassemblies written as objdump prints them: the
# relocations those assemblers keep on a branch to a label of the same
# function, and Xtensa's l32r from the literal pool, pass; a branch to a
# label of the other function, an R_MIPS_NONE that follows no relocation at
# its offset, an l32r from elsewhere, an l32r with no relocation and a call0
# are each refused, and nothing else is.
#
#   code_rule_test.sh CHECK_OBJECT_CODE_AWK
set -u
awk_file=$1
failed=0
dump=$(mktemp) || exit 1
trap 'rm -f "$dump"' EXIT

# expect NAME ARCH CALLS RELAXED COUNT PATTERN: the dump on standard input
# gives COUNT findings, each matching PATTERN.
expect() {
  name=$1 arch=$2 calls=$3 relaxed=$4 count=$5 pattern=$6
  cat >"$dump"
  out=$(calls=$calls relaxed=$relaxed values='' arch=$arch awk -f "$awk_file" "$dump" "$dump")
  found=$(printf '%s\n' "$out" | grep -c -e "$pattern")
  lines=$(printf '%s\n' "$out" | grep -c .)
  if [ "$found" = "$count" ] && [ "$lines" = "$count" ]; then
    echo "ok: $name"
  else
    echo "FAIL: $name: $lines findings, $found matching '$pattern', not $count:"
    printf '%s\n' "$out"
    failed=1
  fi
}

mips_calls='^[bj][a-z]*al[a-z]*(\.hb)?$'
mips_relaxed='^R_MIPS_(PC16|PC21_S2|PC26_S2|NONE)$'
# mips_dump TARGET: find_non_white branches to TARGET, a label at 0x10 of its
# own or at 0x28 of find_white.
mips_dump() {
  printf 'Disassembly of section .text:\n\n'
  printf '0000000000000000 <velkns_qv_find_non_white>:\n'
  printf '   0:\tlbu\tv1,0(a0)\n'
  printf '   4:\tbnezc\tv1,8 <velkns_qv_find_non_white+0x8>\n'
  printf '\t\t\t4: R_MIPS_PC21_S2\t%s-0x4\n\t\t\t4: R_MIPS_NONE\t*ABS*-0x4\n\t\t\t4: R_MIPS_NONE\t*ABS*-0x4\n' "$1"
  printf '   8:\tjrc\tra\n\n'
  printf '0000000000000010 <.L9>:\n'
  printf '  10:\tjrc\tra\n\n'
  printf '0000000000000020 <velkns_qv_find_white>:\n'
  printf '  20:\tlbu\tv1,0(a0)\n\n'
  printf '0000000000000028 <.L20>:\n'
  printf '  28:\tjrc\tra\n'
}
mips_dump .L9 | expect "MIPS release 6: a branch to a label of its function" mips:isa64r6 "$mips_calls" "$mips_relaxed" 0 .
mips_dump .L20 | expect "MIPS release 6: a branch to a label of the other function" mips:isa64r6 \
  "$mips_calls" "$mips_relaxed" 1 '^branch out of its function: .*\.L20'
# The triple's first part gone: its first R_MIPS_NONE follows none at its
# offset (the second follows the first), and one more stands alone at 0.
mips_dump .L9 | sed 's/^\t\t\t4: R_MIPS_PC21_S2.*/\t\t\t0: R_MIPS_NONE\t*ABS*/' |
  expect "MIPS: R_MIPS_NONE with no relocation before it at its offset" mips:isa64r6 "$mips_calls" \
  "$mips_relaxed" 2 '^branch to another symbol: .*R_MIPS_NONE'

xtensa_calls='^callx?(0|4|8|12)$'
xtensa_relaxed='^R_XTENSA_SLOT0_OP$'
# xtensa_dump RELOCATION: an l32r, followed by RELOCATION as its relocation
# line (empty: none), and a branch to a label of the same function.
xtensa_dump() {
  printf 'Disassembly of section .text:\n\n'
  printf '00000000 <velkns_qv_find_non_white>:\n'
  printf '   0:\tl8ui\ta3, a2, 0\n'
  printf '   3:\tl32r\ta5, fffc0004 <velkns_qv_find_white+0xfffbffe4>\n'
  [ -z "$1" ] || printf '\t\t\t3: R_XTENSA_SLOT0_OP\t%s\n' "$1"
  printf '   6:\tbbs\ta5, a3, 10 <velkns_qv_find_non_white+0x10>\n'
  printf '\t\t\t6: R_XTENSA_SLOT0_OP\t.text+0x10\n'
  printf '   9:\tl8ui\ta3, a2, 1\n'
  printf '  10:\tret.n\n\n'
  printf '00000020 <velkns_qv_find_white>:\n'
  printf '  20:\tret.n\n'
}
xtensa_dump .literal | expect "Xtensa: l32r from the literal pool, a branch in its function" xtensa \
  "$xtensa_calls" "$xtensa_relaxed" 0 .
xtensa_dump .literal+0x4 | expect "Xtensa: l32r from further into the literal pool" xtensa \
  "$xtensa_calls" "$xtensa_relaxed" 0 .
xtensa_dump .text | expect "Xtensa: l32r from the code" xtensa "$xtensa_calls" "$xtensa_relaxed" 1 \
  '^l32r loads from outside the literal pool: '
xtensa_dump .rodata+0x8 | expect "Xtensa: l32r from constant data" xtensa "$xtensa_calls" "$xtensa_relaxed" 1 \
  '^l32r loads from outside the literal pool: '
xtensa_dump '' | expect "Xtensa: l32r with no relocation" xtensa "$xtensa_calls" "$xtensa_relaxed" 1 \
  '^l32r with no relocation to the literal pool at 3$'
xtensa_dump .literal | sed 's/^   9:\tl8ui.*/   9:\tcall0\t20 <velkns_qv_find_white>/' |
  expect "Xtensa: call0, a call and an address outside its function" xtensa "$xtensa_calls" "$xtensa_relaxed" 2 \
  '^[a-z ]*: call0	20 <velkns_qv_find_white>$'
exit "$failed"
