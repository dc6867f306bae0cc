# SPDX-License-Identifier: MIT
# 64-bit MIPS (n64): little-endian, signed char.
set(qv_cross_triple mips64el-linux-gnuabi64)
set(qv_cross_processor mips64el)
set(qv_cross_emulator qemu-mips64el -L /usr/mips64el-linux-gnuabi64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
