#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Compiles the library with clang for every target below, at -O0, -O2 and
# -Os, as C++11 with the project's warnings as errors, and runs
# check_object.sh on each object.  Nothing is run, so no target library is
# needed: only the target's binutils, which read the object.
#
# Mach-O has no build of its own, so here its object check must also refuse
# the broken objects (broken_objects.c, at -O2, each with the line that names
# its fault; Mach-O has no small-data sections and no table of contents,
# the faults of .srodata, .sdata and .toc), and the library linked by
# ld64.lld into a dylib must export the two functions alone
# (check_dll_exports.sh), and one that exports a third be refused.
#
#   clang_targets.sh CLANGXX SOURCE_DIR IDENT_DIR WORK_DIR
#
# IDENT_DIR holds the build's generated qv_strutils/ident.h.  CMAKE names the
# cmake that check_object.sh runs for the expected identification string.
# A target whose binutils are missing is reported and skipped (status 77
# when nothing failed); in CI (CI=true) it fails the test instead.
#
# Targets clang 14 compiles for that are not here, and why:
#  - WebAssembly: neither ELF, PE/COFF nor Mach-O (check_wasm_object.sh, in
#    the wasm32 preset).
#  - Hexagon, Lanai, MSP430, XCore, VE, BPF and the GPUs (NVPTX, AMDGPU):
#    Debian 12 has no GNU binutils that disassemble them (apart from the
#    catch-all binutils-multiarch), and the library is built for none of them.
set -u
clangxx=$1 src=$2 ident_dir=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1

# triple, binutils prefix (llvm-14: LLVM's nm and objdump of version 14),
# extra flags.  Targets with an operating system build position-independent
# code, as for a shared library: what PIC can add (setting up a GOT or TOC
# pointer) is what the checks must see; code built without it meets the same
# rules, and the presets check g++'s.  The BSDs, Solaris, Haiku and
# DragonFly are ELF, read by the binutils of the Linux triple of their
# processor.  clang for 32-bit Arm FreeBSD makes unwind tables, which name
# a personality routine outside the object, unless told not to, as the
# library's build tells it for 32-bit Arm; this script compiles with flags
# of its own, not the build's, so it says so here.  Apple's compilers use
# libc++, whose headers are not here; the library includes none.
targets='
x86_64-linux-gnu        x86_64-linux-gnu-         -fPIC
x86_64-linux-gnux32     x86_64-linux-gnu-         -fPIC
i686-linux-gnu          i686-linux-gnu-           -fPIC
aarch64-linux-gnu       aarch64-linux-gnu-        -fPIC
aarch64_be-linux-gnu    aarch64-linux-gnu-        -fPIC
arm-linux-gnueabihf     arm-linux-gnueabihf-      -fPIC
armeb-linux-gnueabi     arm-linux-gnueabihf-      -fPIC
riscv64-linux-gnu       riscv64-linux-gnu-        -fPIC
riscv32-unknown-elf     riscv64-linux-gnu-
powerpc-linux-gnu       powerpc-linux-gnu-        -fPIC
powerpcle-linux-gnu     powerpc-linux-gnu-        -fPIC
powerpc64-linux-gnu     powerpc64-linux-gnu-      -fPIC
powerpc64le-linux-gnu   powerpc64le-linux-gnu-    -fPIC
s390x-linux-gnu         s390x-linux-gnu-          -fPIC
mips-linux-gnu          mips-linux-gnu-           -fPIC
mipsel-linux-gnu        mipsel-linux-gnu-         -fPIC
mips64-linux-gnuabi64   mips-linux-gnu-           -fPIC
mips64el-linux-gnuabi64 mips64el-linux-gnuabi64-  -fPIC
sparc64-linux-gnu       sparc64-linux-gnu-        -fPIC
sparc-linux-gnu         sparc64-linux-gnu-        -fPIC -fintegrated-as
m68k-linux-gnu          m68k-linux-gnu-           -fPIC
thumbv6m-none-eabi      arm-none-eabi-            -ffreestanding
thumbv7m-none-eabi      arm-none-eabi-            -ffreestanding
thumbv7em-none-eabihf   arm-none-eabi-            -ffreestanding
thumbv8m.main-none-eabi arm-none-eabi-            -ffreestanding
avr                     avr-                      -mmcu=atmega2560 -ffreestanding
x86_64-w64-mingw32      x86_64-w64-mingw32-
i686-w64-mingw32        x86_64-w64-mingw32-
x86_64-pc-windows-msvc  x86_64-w64-mingw32-
i686-pc-windows-msvc    x86_64-w64-mingw32-
aarch64-pc-windows-msvc aarch64-linux-gnu-
x86_64-unknown-freebsd13      x86_64-linux-gnu-      -fPIC
i386-unknown-freebsd13        i686-linux-gnu-        -fPIC
aarch64-unknown-freebsd13     aarch64-linux-gnu-     -fPIC
riscv64-unknown-freebsd13     riscv64-linux-gnu-     -fPIC
powerpc64-unknown-freebsd13   powerpc64-linux-gnu-   -fPIC
powerpc64le-unknown-freebsd13 powerpc64le-linux-gnu- -fPIC
armv7-unknown-freebsd13-gnueabihf arm-linux-gnueabihf- -fPIC -fno-asynchronous-unwind-tables -fno-unwind-tables
x86_64-unknown-netbsd         x86_64-linux-gnu-      -fPIC
x86_64-unknown-openbsd        x86_64-linux-gnu-      -fPIC
aarch64-unknown-openbsd       aarch64-linux-gnu-     -fPIC
x86_64-pc-solaris2.11         x86_64-linux-gnu-      -fPIC
sparcv9-sun-solaris2.11       sparc64-linux-gnu-     -fPIC
x86_64-unknown-haiku          x86_64-linux-gnu-      -fPIC
x86_64-unknown-dragonfly      x86_64-linux-gnu-      -fPIC
x86_64-apple-macos11          llvm-14                -stdlib=libc++
arm64-apple-ios14             llvm-14                -stdlib=libc++
'
# (32-bit SPARC: clang 14 hands its assembly to the GNU assembler unless told
# otherwise, and the host's knows no SPARC.)

# Mach-O's broken objects: fault, and the line of check_object.sh that names
# it.
macho_faults='
extra_function ^FAIL: symbols other than the two functions:$
stray_label    ^[0-9a-f]+ \(__TEXT,__text\) non-external ltmp99$
outside_symbol ^FAIL: refers to symbols outside itself: .*qv_broken_outside
data           ^FAIL: allocated sections other than code and unwind tables hold something:$
rodata         ^__TEXT,__const \(
rodata_named   ^__TEXT,__qv \(
data_rel_ro    ^__DATA,__const \(
lit4           ^__TEXT,__literal4 \(
lit8           ^__TEXT,__literal8 \(
call           ^FAIL: the code calls or refers outside itself:$
forward_branch ^(address outside its function|relocation in code): .*qv_broken_after
no_ident       ^FAIL: 0 identification strings in __DWARF,__qv_ident, not 1$
two_idents     ^FAIL: 2 identification strings in __DWARF,__qv_ident, not 1$
loaded_ident   ^FAIL: __DWARF,__qv_ident is loaded \(S_REGULAR \(none\)\)$
wrong_ident    ^FAIL: identification string is$
'
# lld 14's Mach-O linker (the one `ld.lld -flavor darwin` runs).
ld64=ld64.lld-14

# compile NAME OUTPUT ARGUMENT...: clang for $triple with its flags, the
# project's warnings as errors; a failure is counted under NAME.
compile() {
  name=$1 out=$2
  shift 2
  # shellcheck disable=SC2086
  "$clangxx" --target="$triple" $flags -fvisibility=hidden -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror \
    -I"$src/src" -I"$ident_dir" "$@" -o "$out" >"$work/log" 2>&1 && return 0
  echo "FAIL: $name: clang failed"; cat "$work/log"
  echo "$name" >>"$work/failed"
  return 1
}
# judge NAME CHECK [ARGUMENT]...: runs the check, and counts a failure.
judge() {
  name=$1
  shift
  if "$@" >"$work/log" 2>&1; then
    echo "$name: passed"
  else
    echo "FAIL: $name:"; cat "$work/log"
    echo "$name" >>"$work/failed"
  fi
}

printf '%s\n' "$targets" | while read -r triple tools flags; do
  [ -n "$triple" ] || continue
  case $tools in
    llvm-*) nm=llvm-nm-${tools#llvm-} objdump=llvm-objdump-${tools#llvm-} readelf=- ;;
    *) nm=${tools}nm objdump=${tools}objdump readelf=${tools}readelf ;;
  esac
  missing=
  for tool in "$nm" "$objdump" "$readelf"; do
    [ "$tool" = - ] || command -v "$tool" >/dev/null || missing="$missing $tool"
  done
  case $triple in
    *-apple-*) command -v "$ld64" >/dev/null || missing="$missing $ld64" ;;
  esac
  if [ -n "$missing" ]; then
    echo "$triple: no$missing; not checked"
    echo "$triple" >>"$work/missing"
    continue
  fi
  for level in -O0 -O2 -Os; do
    obj=$work/$triple$level.o
    compile "$triple $level" "$obj" $level -std=c++11 -c "$src/src/qv_strutils.cpp" || continue
    judge "$triple $level" sh "$here/check_object.sh" "$nm" "$readelf" "$obj" "$src/src/qv_strutils.cpp" "$objdump"
  done
  case $triple in
    *-apple-*) ;;
    *) continue ;;
  esac
  printf '%s\n' "$macho_faults" | while read -r fault message; do
    [ -n "$fault" ] || continue
    obj=$work/$triple-broken-$fault.o
    define=QV_BROKEN_$(printf '%s' "$fault" | tr '[:lower:]' '[:upper:]')
    compile "$triple broken $fault" "$obj" -O2 -x c -std=c99 -D"$define" -c "$here/broken_objects.c" || continue
    judge "$triple broken $fault" sh "$here/expect_refusal.sh" "$message" \
      sh "$here/check_object.sh" "$nm" - "$obj" "$src/src/qv_strutils.cpp" "$objdump"
  done
  # The dylib: the library as its shared build compiles it, linked alone,
  # for the processor and the system of the triple (macos11: macos 11.0).
  arch=${triple%%-*} system=${triple##*-}
  version=${system##*[a-z]}
  system=${system%"$version"}
  for object in library broken_extra_function; do
    case $object in
      library) set -- -std=c++11 "$src/src/qv_strutils.cpp" ;;
      *) set -- -x c -std=c99 -DQV_BROKEN_EXTRA_FUNCTION "$here/broken_objects.c" ;;
    esac
    obj=$work/$triple-dylib-$object.o dylib=$work/$triple-$object.dylib
    compile "$triple dylib $object" "$obj" -O2 -DQV_STRUTILS_SHARED -DQV_STRUTILS_BUILDING -c "$@" || continue
    if ! "$ld64" -dylib -arch "$arch" -platform_version "$system" "$version.0" "$version.0" \
           -o "$dylib" "$obj" >"$work/log" 2>&1; then
      echo "FAIL: $triple dylib $object: $ld64 failed"; cat "$work/log"
      echo "$triple dylib $object" >>"$work/failed"
      continue
    fi
    case $object in
      library) judge "$triple dylib" sh "$here/check_dll_exports.sh" "$objdump" "$dylib" ;;
      *) judge "$triple dylib $object" sh "$here/expect_refusal.sh" "^FAIL: .* exports$" \
           sh "$here/check_dll_exports.sh" "$objdump" "$dylib" ;;
    esac
  done
done
if [ -s "$work/failed" ]; then
  echo "$(wc -l <"$work/failed") checks failed"
  exit 1
fi
if [ -s "$work/missing" ]; then
  [ "${CI:-}" = true ] && { echo "FAIL: binutils missing in CI"; exit 1; }
  exit 77
fi
echo "every target passed"
