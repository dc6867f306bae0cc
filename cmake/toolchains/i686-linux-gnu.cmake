# SPDX-License-Identifier: MIT
# 32-bit x86: little-endian, signed char.
set(qv_cross_triple i686-linux-gnu)
set(qv_cross_processor i686)
# qemu-i386 7.2 hangs whenever a program starts a thread, so the tests run
# on the host processor in 32-bit mode, through the target's own loader.
set(qv_cross_emulator /usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
