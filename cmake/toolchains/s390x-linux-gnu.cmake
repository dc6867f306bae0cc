# SPDX-License-Identifier: MIT
# IBM Z: 64-bit, big-endian, unsigned char.
set(qv_cross_triple s390x-linux-gnu)
set(qv_cross_processor s390x)
set(qv_cross_emulator qemu-s390x -L /usr/s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
