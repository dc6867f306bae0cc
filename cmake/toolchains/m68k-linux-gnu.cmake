# SPDX-License-Identifier: MIT
# Motorola 68000 family: 32-bit, big-endian, signed char.
set(qv_cross_triple m68k-linux-gnu)
set(qv_cross_processor m68k)
set(qv_cross_emulator qemu-m68k -L /usr/m68k-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
