# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# WebAssembly (wasm32-wasi): clang with Debian's wasi-libc and the wasm32
# compiler-rt builtins, run under Node.js's WASI.  32-bit, little-endian,
# signed char; the objects are WebAssembly modules, not ELF, and are checked
# with wabt's wasm-objdump (tests/check_wasm_object.sh).  CMake 3.25 has no
# WASI platform, so this is a Generic system with the processor wasm32.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti")
# Without optimisation clang keeps every local of a WebAssembly function in a
# shadow stack in linear memory, through a stack pointer that the object
# imports: the library's functions would store to memory and refer to a
# symbol outside themselves.  So a Debug build is optimised as far as clang's
# -Og, which keeps them in the engine's own locals.
set(CMAKE_C_FLAGS_DEBUG_INIT "-Og")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-Og")
# There is no C++ library for WASI here; C programs link, C++ ones need not.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CROSSCOMPILING_EMULATOR node --experimental-wasi-unstable-preview1 --no-warnings
    "${CMAKE_CURRENT_LIST_DIR}/../../tests/platforms/wasi_run.mjs")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
