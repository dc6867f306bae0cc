# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Rule 4 of check_object.sh: the code calls nothing.  Reads the output of
# `objdump -dr --no-show-raw-insn`, GNU's or LLVM's (which pads an
# instruction's address with blanks before the tab), twice (give the file
# twice: the first pass finds where each function and label starts) and
# prints one line for each call instruction, each address an instruction
# uses outside the function that holds it, and each relocation in the code
# other than a relaxable branch to the same function.  From the environment, as -v would eat the
# patterns' backslashes:
#   calls    the call mnemonics of the architecture (an extended regex)
#   relaxed  the relocation types that the assembler keeps on a branch for the
#            linker to shorten, or empty
#   values   what starts objdump's comment of a built constant, to be left
#            out, or empty
#   jumps    the mnemonics whose comment is an address all the same (on
#            RISC-V, a jump or access through an auipc pair), or empty
#   arch     the architecture, as objdump names it
BEGIN {
  calls = ENVIRON["calls"]; relaxed = ENVIRON["relaxed"]; values = ENVIRON["values"]
  jumps = ENVIRON["jumps"]; arch = ENVIRON["arch"]
}
function hex(s,    i, n, c) {
  sub(/^0x/, "", s); n = 0
  for (i = 1; i <= length(s); i++) { c = index("0123456789abcdef", substr(s, i, 1)); if (!c) break; n = n * 16 + c - 1 }
  return n
}
function label(s) { return s ~ /^\.L/ || s ~ /^\$/ }
# First pass: where each function and each label starts, by section.
FNR == NR {
  if ($0 ~ /^Disassembly of section /) { sec = $4; sub(/:$/, "", sec) }
  else if ($0 ~ /^[0-9a-f]+ <.*>:$/) {
    name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name)
    if (label(name)) at[sec, name] = hex($1)
    else { starts[sec] = starts[sec] " " hex($1); named[sec, hex($1)] = name }
  }
  next
}
# The function holding address x of section s: [start, end).
function bounds(s, x,    n, i, v, f) {
  n = split(starts[s], v, " "); lo = -1; hi = 1e18
  for (i = 1; i <= n; i++) { f = v[i] + 0; if (f <= x && f > lo) lo = f; if (f > x && f < hi) hi = f }
}
/^Disassembly of section / { sec = $4; sub(/:$/, "", sec); next }
/^[0-9a-f]+ <.*>:$/ { next }
# Relocation lines, indented by tabs alone: "addr: TYPE symbol+addend"
/^\t+[0-9a-f]+: / {
  where = $1; sub(/:$/, "", where); type = $2; target = $3
  previous = last_where; last_where = where
  if (relaxed == "" || type !~ relaxed) { print "relocation in code: " $0; next }
  if (type ~ /RELAX|ALIGN/) next
  # MIPS n64: the second and third parts of the relocation just before, at
  # its offset, which do nothing.
  if (type == "R_MIPS_NONE" && where == previous) next
  # Xtensa: the l32r just before loads a constant from the literal pool
  # (check_object.sh makes sure the pool holds no address); it may load
  # nothing else.
  if (arch ~ /^xtensa/ && where == l32r) {
    l32r = ""
    if (target !~ /^\.literal(\+0x[0-9a-f]+)?$/) print "l32r loads from outside the literal pool: " $0
    next
  }
  sym = target; add = 0
  if (sym ~ /\+0x[0-9a-f]+$/) { add = hex(substr(sym, index(sym, "+") + 1)); sub(/\+0x[0-9a-f]+$/, "", sym) }
  # A MIPS branch counts from the instruction after it, and the assembler
  # writes that as -4 in the addend: the target is the label itself.
  if (arch ~ /^mips/ && sym ~ /-0x4$/) sub(/-0x4$/, "", sym)
  if (sym == sec) to = add
  else if ((sec, sym) in at) to = at[sec, sym] + add
  else { print "branch to another symbol: " $0; next }
  bounds(sec, hex(where))
  if (to < lo || to >= hi) print "branch out of its function: " $0 (((sec, to) in named) ? " <" named[sec, to] ">" : "")
  next
}
/^[ \t]+[0-9a-f]+: *\t/ {
  where = $1; sub(/:$/, "", where)
  insn = $0; sub(/^[ \t]+[0-9a-f]+: *\t/, "", insn)
  if (l32r != "") { print "l32r with no relocation to the literal pool at " l32r; l32r = "" }
  n = split(insn, w, /[ \t]+/); m = w[1]
  if (m ~ /^(notrack|bnd|data16|addr32|rex.*|[cdefgs]s)$/ && n > 1) m = w[2]
  if (values != "" && (jumps == "" || m !~ jumps)) sub(values ".*", "", insn)
  if (calls != "" && m ~ calls) {
    link = insn; sub(/.*,/, "", link)
    if (!(arch ~ /^hppa/ && m ~ /^b,l/ && link ~ /^%?r0$/)) print "call: " insn
  }
  # Xtensa's l32r names an address below itself, which the relocation that
  # follows it gives (judged above).
  if (arch ~ /^xtensa/ && m == "l32r") { l32r = where; next }
  if (match(insn, /(0x)?[0-9a-f]+ <[^>]*>/)) {
    addr = substr(insn, RSTART, RLENGTH); sub(/ <.*/, "", addr)
    bounds(sec, hex(where))
    if (hex(addr) < lo || hex(addr) >= hi) print "address outside its function: " insn
  }
}
END { if (l32r != "") print "l32r with no relocation to the literal pool at " l32r }
