# SPDX-License-Identifier: MIT
# Shared part of the cross toolchain files beside it: Debian's cross
# compilers for qv_cross_triple, and qv_cross_emulator (qemu-user) to run what
# they build, so that CTest runs the tests on the target processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${qv_cross_processor}")
set(CMAKE_C_COMPILER "${qv_cross_triple}-gcc")
set(CMAKE_CXX_COMPILER "${qv_cross_triple}-g++")
set(CMAKE_CROSSCOMPILING_EMULATOR ${qv_cross_emulator})
set(CMAKE_FIND_ROOT_PATH "/usr/${qv_cross_triple}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
