# SPDX-License-Identifier: MIT
# 64-bit PowerPC (ELFv2): little-endian, unsigned char.
set(qv_cross_triple powerpc64le-linux-gnu)
set(qv_cross_processor ppc64le)
set(qv_cross_emulator qemu-ppc64le -L /usr/powerpc64le-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
