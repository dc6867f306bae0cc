# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Linux targets that Debian has a compiler and qemu-user for but no C library:
# clang builds for QV_CROSS_TRIPLE, and the test programs bring their own
# start-up code and the little of a C library they need (tests/platforms:
# linux_start.c and freestanding/), linked statically with no system library.
# The target preset (cmake/presets/targets.json) gives
#   QV_CROSS_TRIPLE     clang's target triple, e.g. aarch64_be-linux-gnu;
#   QV_CROSS_PROCESSOR  the name of its qemu-user emulator (qemu-aarch64_be);
#   QV_CROSS_FLAGS      processor and ABI options, if any;
#   QV_CROSS_LINKER     the linker clang drives (default ld.lld);
#   QV_CROSS_BINUTILS   the prefix of the GNU binutils that read its objects
#                       for the object check, e.g. aarch64-linux-gnu-.
if(NOT QV_CROSS_TRIPLE OR NOT QV_CROSS_PROCESSOR)
  message(FATAL_ERROR "clang-linux-freestanding.cmake needs QV_CROSS_TRIPLE and QV_CROSS_PROCESSOR "
    "(e.g. -DQV_CROSS_TRIPLE=aarch64_be-linux-gnu -DQV_CROSS_PROCESSOR=aarch64_be)")
endif()
if(NOT QV_CROSS_LINKER)
  set(QV_CROSS_LINKER ld.lld)
endif()
# The compiler checks build projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  QV_CROSS_TRIPLE QV_CROSS_PROCESSOR QV_CROSS_FLAGS QV_CROSS_LINKER QV_CROSS_BINUTILS)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${QV_CROSS_PROCESSOR}")
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET "${QV_CROSS_TRIPLE}")
set(CMAKE_CXX_COMPILER_TARGET "${QV_CROSS_TRIPLE}")
# No C library to link a program against while CMake probes the compilers.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "${QV_CROSS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QV_CROSS_FLAGS} -fno-exceptions -fno-rtti")
# -nostdlibinc keeps the build machine's headers out; clang's own (limits.h,
# stddef.h, stdint.h, stdarg.h) stay.  It is a compile option: in the flags,
# which reach every link too, clang warns at each link that it went unused.
add_compile_options(-nostdlibinc)
find_program(qv_cross_linker_path "${QV_CROSS_LINKER}" REQUIRED)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static --ld-path=${qv_cross_linker_path}")
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
if(QV_CROSS_BINUTILS)
  set(CMAKE_NM "${QV_CROSS_BINUTILS}nm" CACHE FILEPATH "")
  set(CMAKE_OBJDUMP "${QV_CROSS_BINUTILS}objdump" CACHE FILEPATH "")
  set(CMAKE_READELF "${QV_CROSS_BINUTILS}readelf" CACHE FILEPATH "")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${QV_CROSS_PROCESSOR}")
# The tests build their C library from tests/platforms/freestanding.
set(QV_STRUTILS_TARGET_HARNESS linux-freestanding)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
