# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# 32-bit RISC-V (RV32IMAC, ilp32), bare metal, in machine mode on QEMU's virt
# board: little-endian, unsigned char, with PMP for guard regions.  Debian's
# riscv64-unknown-elf compilers carry the rv32imac/ilp32 libraries; the test
# programs bring their own start-up code and the little of a C library they
# need (tests/platforms: riscv32_virt_start.c, riscv32_virt.ld, freestanding/),
# so no C library package is needed.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR riscv32)
set(CMAKE_C_COMPILER riscv64-unknown-elf-gcc)
set(CMAKE_CXX_COMPILER riscv64-unknown-elf-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "-march=rv32imac -mabi=ilp32 -mcmodel=medany")
# The module needs nothing of a C++ runtime: no exceptions, no type information.
set(CMAKE_CXX_FLAGS_INIT "-march=rv32imac -mabi=ilp32 -mcmodel=medany -ffreestanding -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -Wl,--no-warn-rwx-segments")
# The board's test device ends QEMU with the program's exit status.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-riscv32 -M virt -bios none -nographic -monitor none -kernel)
set(QV_STRUTILS_TARGET_HARNESS riscv32-virt)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
