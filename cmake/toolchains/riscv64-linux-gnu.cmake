# SPDX-License-Identifier: MIT
# 64-bit RISC-V: little-endian, unsigned char.
set(qv_cross_triple riscv64-linux-gnu)
set(qv_cross_processor riscv64)
set(qv_cross_emulator qemu-riscv64 -L /usr/riscv64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
