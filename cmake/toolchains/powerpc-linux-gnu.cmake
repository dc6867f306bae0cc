# SPDX-License-Identifier: MIT
# 32-bit PowerPC: big-endian, unsigned char.
set(qv_cross_triple powerpc-linux-gnu)
set(qv_cross_processor powerpc)
set(qv_cross_emulator qemu-ppc -L /usr/powerpc-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
