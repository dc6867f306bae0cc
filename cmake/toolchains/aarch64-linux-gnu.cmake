# SPDX-License-Identifier: MIT
# 64-bit Arm: little-endian, unsigned char.
set(qv_cross_triple aarch64-linux-gnu)
set(qv_cross_processor aarch64)
set(qv_cross_emulator qemu-aarch64 -L /usr/aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
