# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Shared part of the bare-metal Cortex-M toolchain files beside it: Debian's
# arm-none-eabi compilers and newlib for qv_cortex_m_cpu, and QEMU's system
# emulator for qv_cortex_m_machine, which runs the test program as the board's
# firmware and passes on its exit status through semihosting.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# No operating system to link a test program for while CMake probes the compilers.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "-mcpu=${qv_cortex_m_cpu} -mthumb")
# The module needs nothing of a C++ runtime: no exceptions, no type information.
set(CMAKE_CXX_FLAGS_INIT "-mcpu=${qv_cortex_m_cpu} -mthumb -ffreestanding -fno-exceptions -fno-rtti")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-arm ${qv_cortex_m_machine}
    -semihosting-config enable=on,target=native -nographic -monitor none -kernel)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
