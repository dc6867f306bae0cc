# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# 8-bit AVR, bare metal: an ATmega2560 under simavr, with avr-libc.  Pointers
# and int are 16 bits, char is signed, byte order little-endian.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)
set(CMAKE_C_COMPILER avr-gcc)
set(CMAKE_CXX_COMPILER avr-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "-mmcu=atmega2560")
set(CMAKE_CXX_FLAGS_INIT "-mmcu=atmega2560")
set(CMAKE_CROSSCOMPILING_EMULATOR simavr -m atmega2560 -f 16000000)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
