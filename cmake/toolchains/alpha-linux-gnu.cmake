# SPDX-License-Identifier: MIT
# Alpha: 64-bit, little-endian, signed char, 8 KiB pages.
set(qv_cross_triple alpha-linux-gnu)
set(qv_cross_processor alpha)
set(qv_cross_emulator qemu-alpha -L /usr/alpha-linux-gnu)
# Byte loads (the BWX extension, from the 21164A, EV56, on): without them
# every byte is read through the aligned 8-byte word that holds it, up to 7
# bytes before the argument and after the stopping byte.
set(CMAKE_C_FLAGS_INIT "-mbwx")
set(CMAKE_CXX_FLAGS_INIT "-mbwx")
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
