# SPDX-License-Identifier: MIT
# 64-bit Arm with memory tagging: qemu's "max" core emulates MTE, and glibc's
# malloc then tags every heap block and checks tags synchronously, so a read
# of one byte past a block that ends on a 16-byte granule faults at once.
set(qv_cross_triple aarch64-linux-gnu)
set(qv_cross_processor aarch64)
set(qv_cross_emulator env GLIBC_TUNABLES=glibc.mem.tagging=3 qemu-aarch64 -cpu max -L /usr/aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
