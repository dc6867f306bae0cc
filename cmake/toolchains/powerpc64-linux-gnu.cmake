# SPDX-License-Identifier: MIT
# 64-bit PowerPC (ELFv1, function descriptors): big-endian, unsigned char.
set(qv_cross_triple powerpc64-linux-gnu)
set(qv_cross_processor ppc64)
set(qv_cross_emulator qemu-ppc64 -L /usr/powerpc64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
