# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Xtensa lx106, the ESP8266's core, bare metal, on QEMU's sim board:
# 32-bit, little-endian, unsigned char, the call0 ABI (no register windows),
# no memory protection.  Debian's xtensa-lx106-elf compilers have no C
# library; the test programs bring their own start-up code and the little of
# a C library they need (tests/platforms: xtensa_sim_start.c, xtensa_sim.ld,
# freestanding/).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR xtensa)
set(CMAKE_C_COMPILER xtensa-lx106-elf-gcc)
set(CMAKE_CXX_COMPILER xtensa-lx106-elf-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# The module needs nothing of a C++ runtime: no exceptions, no type information.
set(CMAKE_CXX_FLAGS_INIT "-ffreestanding -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -Wl,--no-warn-rwx-segments")
# The simulator's exit call ends QEMU with the program's exit status.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-xtensa -M sim -cpu lx106 -semihosting -nographic -monitor none -kernel)
set(QV_STRUTILS_TARGET_HARNESS xtensa-sim)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
