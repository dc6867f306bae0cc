# SPDX-License-Identifier: MIT
# Alpha: 64-bit, little-endian, signed char, 8 KiB pages.
set(qv_cross_triple alpha-linux-gnu)
set(qv_cross_processor alpha)
set(qv_cross_emulator qemu-alpha -L /usr/alpha-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
