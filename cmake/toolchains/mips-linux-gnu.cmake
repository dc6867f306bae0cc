# SPDX-License-Identifier: MIT
# 32-bit MIPS (o32): big-endian, signed char.
set(qv_cross_triple mips-linux-gnu)
set(qv_cross_processor mips)
set(qv_cross_emulator qemu-mips -L /usr/mips-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
