# SPDX-License-Identifier: MIT
# 32-bit Arm, hard float: little-endian, unsigned char.
set(qv_cross_triple arm-linux-gnueabihf)
set(qv_cross_processor arm)
set(qv_cross_emulator qemu-arm -L /usr/arm-linux-gnueabihf)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
