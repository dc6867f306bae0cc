#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Checks the library's object file against what the module promises:
#   1. it defines the two functions, and they are its only symbols: no helper
#      function, no data object, no thread-local variable;
#   2. it refers to no symbol outside itself;
#   3. no allocated section holds anything but code, unwind tables and the
#      notes the ABI asks for: no data, constant, thread-local or small-data
#      section has content, whatever its name;
#   4. the code calls nothing: no call instruction, no branch out of the
#      function it belongs to, and no relocation in the code;
#   5. it carries one identification string in a section that is not loaded,
#      with the fields git gives for the source file.
# It reads ELF objects (every Linux target, bare-metal Arm, AVR) and PE/COFF
# objects (MinGW, and clang for the Microsoft ABI) with the binutils of the
# target, and Mach-O objects (Apple's systems, from clang) with LLVM's nm and
# objdump, as GNU objdump cannot read them.  Where an ABI or a compiler needs
# something the rules would otherwise refuse, the exception stands beside the
# rule with its reason, and is as narrow as the ABI allows.
#
#   check_object.sh NM READELF OBJECT SOURCE [OBJDUMP]
#
# OBJDUMP defaults to the objdump beside NM; READELF is only read for ELF.
set -u
nm=$1 readelf=$2 obj=$3 src=$4 objdump=${5:-${1%nm}objdump}
case $(od -An -tx1 -N4 "$obj" 2>/dev/null | tr -d ' \n') in
  cffaedfe | cefaedfe) format=macho ;;  # 64- and 32-bit, little-endian
  *) format= ;;
esac
# The rules read GNU objdump's output.  clang's builds name LLVM's objdump,
# which prints otherwise, so the GNU one on the PATH reads their objects.
# Mach-O's are read by LLVM's alone (which must be given), in the form it
# shares with GNU's.
if [ "$format" != macho ] && "$objdump" --version 2>/dev/null | grep -q LLVM; then
  objdump=objdump
fi
failed=0
. "$(dirname "$0")/../helpers.sh"
non_white=velkns_qv_find_non_white
white=velkns_qv_find_white

# The printable text of a section, one line per run of printable bytes.
section_text() {
  "$objdump" -s -j "$1" "$obj" 2>/dev/null | awk '
    /^ [0-9a-f]+ / {
      line = substr($0, 2); sub(/^[0-9a-f]+ /, "", line); line = substr(line, 1, 35); gsub(/ /, "", line)
      for (i = 1; i < length(line); i += 2) {
        c = index("0123456789abcdef", substr(line, i, 1)) * 16 + index("0123456789abcdef", substr(line, i + 1, 1)) - 17
        printf "%s", (c >= 32 && c < 127) ? sprintf("%c", c) : "\n"
      }
    }' | sed '/^$/d'
}

# Mach-O: one line per section, "SEGMENT,SECTION ADDRESS SIZE TYPE
# ATTRIBUTES", the attributes joined by commas; and the processor, named as
# GNU objdump names it, for the rules below.
if [ "$format" = macho ]; then
  private=$("$objdump" --macho --private-headers "$obj") || { echo "FAIL: $objdump cannot read $obj: Mach-O needs LLVM's objdump"; exit 1; }
  macho_sections=$(printf '%s\n' "$private" | awk '
    $1 == "Section" { in_section = 1 }
    in_section && $1 == "sectname" { sect = $2 }
    in_section && $1 == "segname" { seg = $2 }
    in_section && $1 == "addr" { addr = $2 }
    in_section && $1 == "size" { size = $2 }
    in_section && $1 == "type" { type = $2 }
    in_section && $1 == "attributes" {
      attrs = $2; for (i = 3; i <= NF; i++) attrs = attrs "," $i
      print seg "," sect, addr, size, type, attrs; in_section = 0
    }')
  cputype=$(printf '%s\n' "$private" | awk '$1 ~ /^MH_(MAGIC|CIGAM)/ {print $2; exit}')
  case $cputype in
    X86_64) arch=i386:x86-64 ;;
    I386) arch=i386 ;;
    ARM64 | ARM64_32) arch=aarch64 ;;
    ARM) arch=arm ;;
    *) arch=$cputype ;;
  esac
else
  header=$("$objdump" -f "$obj") || { echo "FAIL: $objdump cannot read $obj"; exit 1; }
  arch=$(printf '%s\n' "$header" | sed -n 's/^architecture: \([^,]*\).*/\1/p')
  case $header in
    *"file format elf"*) format=elf ;;
    *"file format pe-"* | *"file format pe-bigobj-"*) format=coff ;;
    *) echo "FAIL: $obj is neither ELF, PE/COFF nor Mach-O"; exit 1 ;;
  esac
fi
echo "checking $obj ($format, $arch)"

# 1. Symbols.
if [ "$format" = elf ]; then
  sections=$("$readelf" -SW "$obj" | sed -n 's/^ *\[ *\([0-9]*\)\] */\1 /p')
  bad=$("$readelf" -sW "$obj" | awk -v arch="$arch" -v a="$non_white" -v b="$white" -v sections="$sections" '
    BEGIN {
      n = split(sections, line, "\n")
      for (i = 1; i <= n; i++) {
        split(line[i], f, " ")
        name[f[1]] = f[2]
        flags[f[1]] = (split(line[i], g, " ") == 11) ? g[8] : ""
      }
    }
    $1 ~ /^[0-9]+:$/ && $1 != "0:" {
      type = $4; bind = $5; i = 7
      if ($7 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }  # ppc64 local entry point
      ndx = $i; sym = ""
      for (j = i + 1; j <= NF; j++) sym = sym (j > i + 1 ? " " : "") $j
      if (type == "FILE" || type == "SECTION") next
      # Arm, AArch64 and RISC-V mark where code and data begin ($x, $t, $d,
      # $x<isa>), and the RISC-V assembler keeps local labels (.L*) for the
      # linker to relax branches against: labels, not functions or data.
      # clang for RISC-V keeps the same labels without a name, where the debug
      # information measures code by a pair of relocations (R_RISCV_ADD32 and
      # R_RISCV_SUB32), as the linker may move code between them.  The MIPS
      # release 6 assembler keeps them too, for its branch relocations: .L<n>
      # in n32 and n64, $L<n> in o32.
      if (type == "NOTYPE" && bind == "LOCAL" && (sym ~ /^\$[a-z]/ || sym ~ /^\.L/ || (arch ~ /^mips/ && sym ~ /^\$L[0-9]+$/) || (arch ~ /^riscv/ && sym == ""))) next
      # avr-gcc starts every file by naming the stack pointer, status and
      # RAMPZ I/O addresses and its fixed registers (__SREG__ = 0x3f,
      # __zero_reg__ = 1): absolute numbers for the assembler, no storage.
      if (arch ~ /^avr/ && type == "NOTYPE" && bind == "LOCAL" && ndx == "ABS" && sym ~ /^__[A-Za-z_]+__$/) next
      if (ndx == "UND") next  # undefined symbols: rule 2
      if (type == "FUNC" && bind == "GLOBAL" && (sym == a || sym == b)) {
        # On 64-bit big-endian PowerPC (ELFv1) a function symbol names its
        # descriptor in .opd, which holds the code address.
        if (flags[ndx] ~ /X/ || (arch ~ /^powerpc:common64/ && name[ndx] == ".opd")) { seen[sym]++; next }
      }
      printf "%s %s %s in section %s\n", sym == "" ? "(no name)" : sym, type, bind, name[ndx]
    }
    END { if (seen[a] != 1 || seen[b] != 1) print "the two functions are not each defined once, in code" }')
elif [ "$format" = macho ]; then
  # Mach-O gives every C name a leading underscore.  A function is an
  # external (or private external, that is hidden) symbol in a section of
  # instructions.  The arm64 assembler names the start of each section it
  # writes ltmp0, ltmp1, ... (local symbols, for the relocations that must
  # name a symbol): labels, not functions or data, so each must stand at
  # the first address of its own section.
  bad=$("$nm" -m -a "$obj" | awk -v a="_$non_white" -v b="_$white" -v arch="$arch" -v sections="$macho_sections" '
    function hex(s,    i, v) {
      sub(/^0x/, "", s); v = 0
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return v
    }
    BEGIN {
      n = split(sections, line, "\n")
      for (i = 1; i <= n; i++) { split(line[i], f, " "); start[f[1]] = hex(f[2]); attrs[f[1]] = f[5] }
    }
    / \(undefined\) / { next }  # rule 2
    {
      sec = $0; sub(/^[^(]*\(/, "", sec); sub(/\).*/, "", sec)
      kind = $0; sub(/^[^)]*\) /, "", kind); sub(/ [^ ]*$/, "", kind)
      sym = $NF; addr = hex($1)
      if ((kind == "external" || kind == "private external") && (sym == a || sym == b) && attrs[sec] ~ /PURE_INSTRUCTIONS/) { seen[sym]++; next }
      if (arch == "aarch64" && kind == "non-external" && sym ~ /^ltmp[0-9]+$/ && (sec in start) && addr == start[sec] && !ltmp[sec]++) next
      print
    }
    END { if (seen[a] != 1 || seen[b] != 1) print "the two functions are not each defined once, in code" }')
else
  # 32-bit Windows decorates a C name with a leading underscore.
  prefix=
  [ "$arch" = i386 ] && prefix=_
  bad=$("$objdump" -t "$obj" | awk -v a="$prefix$non_white" -v b="$prefix$white" '
    /^\[ *[0-9]+\]\(sec/ {
      line = $0
      sec = line; sub(/^[^(]*\(sec */, "", sec); sub(/\).*/, "", sec)
      ty = line; sub(/^.*\(ty */, "", ty); sub(/\).*/, "", ty)
      scl = line; sub(/^.*\(scl */, "", scl); sub(/\).*/, "", scl)
      sym = $NF
      if (scl == 103) next                         # the source file name
      if (scl == 3 && ty == 0 && sym ~ /^\./) next  # section symbols
      if (sec == 0) next                            # undefined: rule 2
      # clang and the Microsoft tools write the feature flags of an object
      # (safe exception handlers, control-flow guard) into an absolute
      # static symbol that the linker reads: a number, no storage.
      if (sym == "@feat.00" && sec == -1 && scl == 3 && !feat++) next
      if (scl == 2 && ty == 20 && sec > 0 && (sym == a || sym == b)) { seen[sym]++; next }
      printf "%s (section %s, type %s, class %s)\n", sym, sec, ty, scl
    }
    END { if (seen[a] != 1 || seen[b] != 1) print "the two functions are not each defined once" }')
fi
[ -z "$bad" ] || flag "symbols other than the two functions:
$bad"

# 2. Undefined symbols.
undefined=$("$nm" -u "$obj" | sed 's/^ *U *//' | sed '/^$/d')
if [ "$format" = elf ] && [ -n "$("$nm" -u "$obj" | sed -n 's/^ *U *$/x/p')" ]; then
  # SPARC V9: an object that uses the application registers %g2 and %g3 as
  # scratch registers says so by a nameless REGISTER symbol for each, as the
  # ABI requires.  A named one would be a global register variable: state.
  regs=$("$readelf" -sW "$obj" | awk '$4 == "REGISTER" && $7 == "UND" && NF == 7 && ($2 ~ /0[23]$/) {n++} END {print n + 0}')
  blanks=$("$nm" -u "$obj" | grep -c '^ *U *$')
  case $arch in
    sparc*) [ "$regs" = "$blanks" ] || undefined="$undefined (nameless undefined symbols that are not %g2/%g3 register declarations)" ;;
    *) undefined="$undefined (nameless undefined symbols)" ;;
  esac
fi
# Two undefined names that the compiler writes into every object, which no
# relocation uses, so that a link neither needs nor binds them:
#  - clang for 64-bit big-endian PowerPC (ELFv1) declares .TOC., the base of
#    the table of contents that each function descriptor in .opd carries; the
#    descriptors reach it by R_PPC64_TOC relocations that name no symbol (as
#    g++'s do), and every ppc64 linker defines .TOC. itself.
#  - clang 14 for AVR declares __do_copy_data and __do_clear_bss in every
#    object, whether or not it has data, asking the link for libgcc's start-up
#    loops that fill .data and clear .bss (avr-gcc asks only when a module has
#    data).  A link without libgcc still succeeds; with it, a program that has
#    no data of its own gets those two loops.
if [ -n "$undefined" ] && [ "$format" = elf ]; then
  case $arch in
    powerpc:common64) artefacts='.TOC.' ;;
    avr*) artefacts='__do_copy_data __do_clear_bss' ;;
    *) artefacts='' ;;
  esac
  relocated=$("$readelf" -rW "$obj" | awk 'NF >= 5 && $1 ~ /^[0-9a-f]+$/ {print $5}')
  kept=
  for sym in $undefined; do
    case " $artefacts " in
      *" $sym "*) printf '%s\n' "$relocated" | grep -qxF -e "$sym" || continue ;;
    esac
    kept="$kept${kept:+ }$sym"
  done
  undefined=$kept
fi
[ -z "$undefined" ] || flag "refers to symbols outside itself: $undefined"
# Some flags make the compiler call out of every function; the library's
# build takes them off its object (CMakeLists.txt), so an object that calls
# these was compiled otherwise.
added=
for sym in $undefined; do
  case $sym in
    *__stack_chk_*) flag=-fstack-protector ;;
    *__cyg_profile_func_*) flag=-finstrument-functions ;;
    *mcount* | *__fentry__) flag=-pg ;;
    *) continue ;;
  esac
  case " $added " in
    *" $flag "*) ;;
    *) added="$added${added:+ }$flag" ;;
  esac
done
[ -z "$added" ] || echo "  (such calls come from $added in the compiler's flags, which the library's own build takes off its object: packaging/README.md)"

# 3. Allocated sections.  objdump names a section's flags alike for ELF and
# PE/COFF; a zero-filled (.bss, .tbss) section has ALLOC and a size but no
# CONTENTS, and counts as data like any other.  Mach-O marks a section by
# its attributes instead (a zero-filled one by its type, S_ZEROFILL, and
# counts as data too): the linker loads every section but those marked
# DEBUG, which it leaves out of the image (the assembler marks so the
# debug information and __LD,__compact_unwind, which the linker reads to
# make the image's unwind table, __TEXT,__unwind_info); code is marked
# PURE_INSTRUCTIONS; __TEXT,__eh_frame is the unwind table the compact one
# cannot express.
if [ "$format" = macho ]; then
  bad=$(printf '%s\n' "$macho_sections" | awk '
    NF == 5 { name = $1; size = $3; type = $4; attrs = $5
      if (size ~ /^0x0+$/ || attrs ~ /(^|,)DEBUG(,|$)/ || attrs ~ /(^|,)PURE_INSTRUCTIONS(,|$)/) next
      if (name == "__TEXT,__eh_frame") next
      printf "%s (%s bytes, %s, %s)\n", name, size, type, attrs
    }')
else
  bad=$("$objdump" -h "$obj" | awk -v arch="$arch" -v format="$format" '
    /^ *[0-9]+ / { name = $2; size = $3; getline; flags = $0
      if (flags !~ /ALLOC/ || size ~ /^0+$/) next
      if (flags ~ /CODE/) next
      # Unwind tables, for debuggers and for exceptions thrown through a caller
      if (format == "elf" && name ~ /^(\.eh_frame|\.ARM\.exidx|\.ARM\.extab|\.PARISC\.unwind)/) next
      if (format == "coff" && (name ~ /^\.pdata/ || name ~ /^\.xdata/)) next
      # PE/COFF: the linker reads its directives from .drectve and drops it;
      # dllexport puts the two -export: options there (checked below).
      if (format == "coff" && name == ".drectve") next
      # The linker reads property notes (x86 CET and the like) to mark the program.
      if (name == ".note.gnu.property") next
      # MIPS: the ABI flags (ISA level, floating-point ABI) and the register
      # usage mask the linker merges into the program header; no bytes of ours.
      if (arch ~ /^mips/ && (name == ".MIPS.abiflags" || name == ".reginfo" || name == ".MIPS.options")) next
      # 64-bit big-endian PowerPC (ELFv1): one 24-byte descriptor per function
      # (code address, TOC pointer, environment), two functions, 48 bytes.
      if (arch ~ /^powerpc:common64/ && name == ".opd" && size ~ /^0*30$/) next
      printf "%s (%s bytes, %s)\n", name, size, flags
    }')
fi
[ -z "$bad" ] || flag "allocated sections other than code and unwind tables hold something:
$bad"
# Xtensa: the compiler puts each 32-bit constant that an instruction cannot
# hold (the mask of the blanks, 0xff7ffffe) in the literal pool, .literal,
# which is loaded and marked as code, and the code loads it by l32r: part of
# the code, as an Arm literal pool is.  It must hold numbers, never an
# address: no relocation may touch it.
if [ "$format" = elf ] && [ "${arch#xtensa}" != "$arch" ]; then
  pool=$("$readelf" -rW "$obj" | sed -n "s/^Relocation section '\.rela\(\.literal[^']*\)'.*/\1/p")
  [ -z "$pool" ] || flag "the literal pool holds addresses (relocations in $pool)"
fi
# (g++ and clang for MinGW write them as -export:"name", clang-cl as
# /EXPORT:name; with /Zl it writes no /DEFAULTLIB: for the C runtime.)
if [ "$format" = coff ]; then
  directives=$(section_text .drectve | tr ' ' '\n' | sed '/^$/d' | sort)
  case $directives in
    "" | "-export:\"$non_white\"
-export:\"$white\"" | "/EXPORT:$non_white
/EXPORT:$white") ;;
    *) flag "linker directives other than the two exports: $directives" ;;
  esac
fi

# 4. The code calls nothing.  On each instruction: the processor's call
# mnemonics; any address objdump resolves (a branch target) must lie in the
# function holding the instruction, so that a tail call to a neighbour is
# caught; and the code carries no relocation at all, except where the AVR,
# RISC-V and MIPS release 6 assemblers keep one on every branch so that the
# linker may shorten it: those must be branches, to a label or an offset in
# the same function.  (A Mach-O assembler keeps one on every call or branch
# to another function, whatever it names, since the linker may move each
# function on its own.)
case $arch in
  i386*) calls='^(call|callq|calll|callw|lcall|lcallq|lcalll)$' ;;
  # bl and blx, with any condition and width; beq, blt, ble, bls are branches.
  arm*) calls='^blx?(eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?(\.[nw])?$' ;;
  aarch64*) calls='^bl(r|raa|raaz|rab|rabz)?$' ;;
  riscv*) calls='^(call|jal|jalr|c\.jal|c\.jalr)$' ;;  # objdump writes j, jr, ret without a link
  mips*) calls='^[bj][a-z]*al[a-z]*(\.hb)?$' ;;  # jal, jalr, jalx, bal, bgezal, bltzal, ...
  sparc*) calls='^(call|jmpl)$' ;;  # objdump writes jmp, ret, retl when the link is %g0
  # A branch whose mnemonic ends in l (before an absolute a or a hint) links:
  # bl, bctrl, blrl, beql, bdnzl; blr, ble, bnl, bnelr do not.
  powerpc*) calls='^b(dnzt|dnzf|dnz|dzt|dzf|dz|lt|le|eq|ge|gt|nl|ne|ng|so|ns|un|nu|c|t|f)?(lr|ctr|tar)?la?[+-]?$' ;;
  s390*) calls='^(bras|brasl|bas|basr|bal|balr|basm|bassm)$' ;;
  m68k*) calls='^(jsr|bsr|bsr[bswl])$' ;;
  # b,l and friends link unless the link register is r0 (a plain branch).
  hppa*) calls='^(b,l|bl|ble|be,l|blr|bve,l)(,n)?$' ;;
  alpha*) calls='^(jsr|bsr|jsr_coroutine)$' ;;
  avr*) calls='^(call|rcall|icall|eicall)$' ;;
  xtensa*) calls='^callx?(0|4|8|12)$' ;;  # call0 and the windowed call4, call8, call12
  *) calls=''; flag "no call rule for architecture '$arch'" ;;
esac
# objdump's comment after the operands: on x86 it gives the address that a
# RIP-relative operand reads, on Arm the literal a PC-relative load reads, on
# AVR the target of a relative branch, all addresses the instruction uses and
# checked like any other.  On SPARC (!) and RISC-V (#) it gives the number
# that a sethi/or or lui/addi pair builds, named after whatever symbol lies
# nearest (or  %g1, 1, %g1 ! 800001 <velkns_qv_find_white+0x7ffe21>): a
# constant, not an address, so it is left out.  A pair that builds a real
# address carries relocations, which the rule below refuses, unless the
# assembler resolved it: RISC-V's auipc with a jump, load or store through it
# (auipc t1, 0x0; jr 8(t1) # 20 <f>), whose comment is the address it uses.
jumps=''
case $arch in
  sparc*) values='[ \t]+! ' ;;
  riscv*) values='[ \t]+# '; jumps='^(c\.)?(jr|jalr|jal|l[bhwd]u?|s[bhwd]|fl[wd]|fs[wd])$' ;;
  *) values='' ;;
esac
case $arch in
  riscv*) relaxed='^R_RISCV_(BRANCH|JAL|RVC_BRANCH|RVC_JUMP|RELAX|ALIGN)$' ;;
  avr*) relaxed='^R_AVR_(7_PCREL|13_PCREL|CALL)$' ;;
  # MIPS release 6: the assembler keeps every PC-relative relocation, even
  # one to a label of the same function, for the linker to relax the branch;
  # in n64 each is a triple whose second and third parts are R_MIPS_NONE.
  mips*r6) relaxed='^R_MIPS_(PC16|PC21_S2|PC26_S2|NONE)$' ;;
  # Xtensa: on every branch and jump, and on every l32r, which loads a
  # constant from the literal pool (check_object_code.awk judges those).
  xtensa*) relaxed='^R_XTENSA_SLOT0_OP$' ;;
  *) relaxed='' ;;
esac
dump=$(mktemp) || exit 1
trap 'rm -f "$dump"' EXIT
"$objdump" -dr --no-show-raw-insn "$obj" >"$dump" || flag "$objdump cannot disassemble $obj"
bad=$(calls=$calls relaxed=$relaxed values=$values jumps=$jumps arch=$arch \
  awk -f "$(dirname "$0")/check_object_code.awk" "$dump" "$dump") || flag "check_object_code.awk failed"
[ -z "$bad" ] || flag "the code calls or refers outside itself:
$bad"

# 5. The identification string: in .comment, which the linker keeps but the
# loader never maps (ELF), or which the linker removes from the image
# (PE/COFF, a link-remove section: the object and the static library keep
# it); in Mach-O, __DWARF,__qv_ident, a DEBUG section, which the object and
# the static library keep and the linker leaves out of the image.
if [ "$format" = macho ]; then
  id_section=__DWARF,__qv_ident
  flags=$(printf '%s\n' "$macho_sections" | awk -v s="$id_section" '$1 == s {print $4 " " $5}')
  case $flags in
    "") flag "no $id_section section" ;;
    *DEBUG*) ;;
    *) flag "$id_section is loaded ($flags)" ;;
  esac
  ids=$(section_text "${id_section#*,}" | grep -o '\$Id: .* \$')
else
  id_section=.comment
  flags=$("$objdump" -h "$obj" | awk '$2 == ".comment" {getline; print}')
  case $flags in
    "") flag "no .comment section" ;;
    *ALLOC*) flag ".comment is loaded ($flags)" ;;
  esac
  ids=$(section_text .comment | grep -o '\$Id: .* \$')
fi
count=$(printf '%s\n' "$ids" | grep -c '\$Id: ')
[ "$count" -eq 1 ] || flag "$count identification strings in $id_section, not 1"

# The string must be the one the generator gives for the source now.
want=$(sh "$(dirname "$0")/expected_ident.sh" "$src") || flag "the generator failed"
[ "$ids" = "$want" ] || flag "identification string is
  $ids
not
  $want"

[ "$failed" -eq 0 ] && echo "object checks passed: $obj"
exit "$failed"
