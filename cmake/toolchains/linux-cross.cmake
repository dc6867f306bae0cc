# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Every Linux cross target: Debian's cross compilers for one GNU triple, and
# qemu-user to run what they build, so that CTest runs the tests on the target
# processor.  The target preset (cmake/presets/targets.json) gives
#   QV_CROSS_TRIPLE     the compilers' triple, e.g. s390x-linux-gnu;
#   QV_CROSS_PROCESSOR  the target's uname -m, e.g. s390x, which is also the
#                       name of its qemu-user emulator (qemu-s390x);
# and, where qemu-<processor> on the target's libraries is not how the tests
# run, CMAKE_CROSSCOMPILING_EMULATOR itself.
if(NOT QV_CROSS_TRIPLE OR NOT QV_CROSS_PROCESSOR)
  message(FATAL_ERROR "linux-cross.cmake needs QV_CROSS_TRIPLE and QV_CROSS_PROCESSOR "
    "(e.g. -DQV_CROSS_TRIPLE=s390x-linux-gnu -DQV_CROSS_PROCESSOR=s390x)")
endif()
# The compiler checks build projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_CROSS_TRIPLE QV_CROSS_PROCESSOR)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${QV_CROSS_PROCESSOR}")
set(CMAKE_C_COMPILER "${QV_CROSS_TRIPLE}-gcc")
set(CMAKE_CXX_COMPILER "${QV_CROSS_TRIPLE}-g++")
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${QV_CROSS_PROCESSOR}" -L "/usr/${QV_CROSS_TRIPLE}")
endif()
set(CMAKE_FIND_ROOT_PATH "/usr/${QV_CROSS_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
