#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Compiles the library with clang for every target below, at -O0, -O2 and
# -Os, as C++11 with the project's warnings as errors, and runs
# check_object.sh on each object.  Nothing is linked or run, so no target
# library is needed: only the target's binutils, which read the object.
#
#   clang_targets.sh CLANGXX SOURCE_DIR IDENT_DIR WORK_DIR
#
# IDENT_DIR holds the build's generated qv_strutils/ident.h.  CMAKE names the
# cmake that check_object.sh runs for the expected identification string.
# A target whose binutils are missing is reported and skipped (status 77
# when nothing failed); in CI (CI=true) it fails the test instead.
#
# Targets clang 14 compiles for that are not here, and why:
#  - Mach-O (Apple): check_object.sh reads ELF and PE/COFF only, and the
#    source places its identification string on those formats alone.
#  - WebAssembly: neither ELF nor PE/COFF.
#  - Hexagon, Lanai, MSP430, XCore, VE, BPF and the GPUs (NVPTX, AMDGPU):
#    Debian 12 has no GNU binutils that disassemble them (apart from the
#    catch-all binutils-multiarch), and the library is built for none of them.
set -u
clangxx=$1 src=$2 ident_dir=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1

# triple, binutils prefix, extra flags.  Linux targets build position-
# independent code, as for a shared library: what PIC can add (setting up a
# GOT or TOC pointer) is what the checks must see; code built without it
# meets the same rules, and the presets check g++'s.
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
'
# (32-bit SPARC: clang 14 hands its assembly to the GNU assembler unless told
# otherwise, and the host's knows no SPARC.)


printf '%s\n' "$targets" | while read -r triple tools flags; do
  [ -n "$triple" ] || continue
  if ! command -v "${tools}objdump" >/dev/null || ! command -v "${tools}readelf" >/dev/null; then
    echo "$triple: no ${tools}objdump or ${tools}readelf; not checked"
    echo "$triple" >>"$work/missing"
    continue
  fi
  for level in -O0 -O2 -Os; do
    obj=$work/$triple$level.o
    # shellcheck disable=SC2086
    if ! "$clangxx" --target="$triple" $flags $level -std=c++11 -fvisibility=hidden \
           -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror \
           -I"$src/src" -I"$ident_dir" -c "$src/src/qv_strutils.cpp" -o "$obj" >"$work/log" 2>&1; then
      echo "FAIL: $triple $level: clang++ failed"; cat "$work/log"
      echo "$triple$level" >>"$work/failed"
      continue
    fi
    if sh "$here/check_object.sh" "${tools}nm" "${tools}readelf" "$obj" "$src/src/qv_strutils.cpp" \
         "${tools}objdump" >"$work/log" 2>&1; then
      echo "$triple $level: passed"
    else
      echo "FAIL: $triple $level:"; cat "$work/log"
      echo "$triple$level" >>"$work/failed"
    fi
  done
done
if [ -s "$work/failed" ]; then
  echo "$(wc -l <"$work/failed") objects failed"
  exit 1
fi
if [ -s "$work/missing" ]; then
  [ "${CI:-}" = true ] && { echo "FAIL: binutils missing in CI"; exit 1; }
  exit 77
fi
echo "every target passed"
