# SPDX-License-Identifier: MIT
# 64-bit SPARC: big-endian, signed char, 8 KiB pages.
set(qv_cross_triple sparc64-linux-gnu)
set(qv_cross_processor sparc64)
set(qv_cross_emulator qemu-sparc64 -L /usr/sparc64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
