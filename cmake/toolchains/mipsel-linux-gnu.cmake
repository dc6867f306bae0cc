# SPDX-License-Identifier: MIT
# 32-bit MIPS (o32): little-endian, signed char.
set(qv_cross_triple mipsel-linux-gnu)
set(qv_cross_processor mipsel)
set(qv_cross_emulator qemu-mipsel -L /usr/mipsel-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
