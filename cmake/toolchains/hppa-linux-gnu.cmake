# SPDX-License-Identifier: MIT
# PA-RISC: 32-bit, big-endian, signed char.
set(qv_cross_triple hppa-linux-gnu)
set(qv_cross_processor hppa)
set(qv_cross_emulator qemu-hppa -L /usr/hppa-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
